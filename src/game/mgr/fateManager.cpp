// Stand-in: only what the frame calls; to come: fate bonds and their bonuses.
#include "game/mgr/fateManager.h"

namespace fateMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void resetMyBattleListEncourage() {}

}  // namespace fateMgr
