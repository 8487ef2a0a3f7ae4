// Stand-in: only what the frame calls; to come: the detention house's floors, rooms and resets.
#include "game/mgr/DetentionHouseManager.h"

namespace detentionHouseMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

}  // namespace detentionHouseMgr
