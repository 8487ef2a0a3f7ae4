// Shared fixture of the frame tests: the game test harness (a fresh director, a temporary writable
// directory, a hand-driven clock, the fake transport, captured log lines, fresh managers).
#pragma once

#include "support/GameHarness.h"

class FrameTest : public testsupport::GameTest {};
