// Stand-in: only what the frame calls; to come: family guilds, their tables and the cached family.
#include "game/mgr/familyManager.h"

namespace familyMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void Release() {}

}  // namespace familyMgr
