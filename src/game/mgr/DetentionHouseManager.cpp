// Stand-in: only what the frame calls; to come: the detention house's floors, rooms and resets.
#include "game/mgr/DetentionHouseManager.h"

namespace detentionHouseMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }
// Stand-in: the floors' used-hero lists come with the detention house.
int checkCareerIdIsInList(long long) { return 3; }

}  // namespace detentionHouseMgr
