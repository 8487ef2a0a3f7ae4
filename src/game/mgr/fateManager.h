// fateMgr: fate bonds and their bonuses.
#pragma once

namespace fateMgr {

void init();
// Recomputes the fate bonuses of the heroes of the current formation.
void resetMyBattleListEncourage();

}  // namespace fateMgr
