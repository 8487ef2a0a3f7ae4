// The layer registry: which screen each layer id builds, and with which of the caller's arguments.
#pragma once

#include "game/mgr/eventManager.h"
#include "host/Node.h"

namespace smgr::registry {

// Whether the id has a screen that OpenUILayer builds.
bool has(int layerId);
// Builds the id's screen from the caller's arguments; null for an id without an entry.
host::NodePtr build(int layerId, const EventArgs& args);

// Forgets every module layer (a screen module whose value is its one layer), so that the next use
// builds it afresh (the account switch).
void releaseModules();

}  // namespace smgr::registry
