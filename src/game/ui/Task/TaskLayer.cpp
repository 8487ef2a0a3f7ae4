/*
 * Builds the task screen as a placeholder named taskLayer, adding nothing more.
 */
#include "game/ui/Task/TaskLayer.h"

taskLayer::taskLayer() : PlaceholderLayer("taskLayer", {}) {}
