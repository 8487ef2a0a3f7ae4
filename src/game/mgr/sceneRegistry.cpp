#include "game/mgr/sceneRegistry.h"
namespace smgr::registry {
bool has(int) { return false; }
host::NodePtr build(int, const EventArgs&) { return nullptr; }
}  // namespace smgr::registry
