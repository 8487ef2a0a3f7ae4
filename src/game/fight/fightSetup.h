// What a battle is built from in the running game: the fight kind and stage of the game modes, the
// player's formation and the heroes' numbers.
#pragma once

#include "game/base/fellow.h"
#include "game/fight/fightManager.h"

namespace fightSetup {

// The set-up of the current fight kind.
BattleSetup currentBattleSetup();
// A stage's monster waves from its MonsterWaveList cell: waves joined by "*", six ids joined by "|".
std::vector<std::vector<std::int64_t>> parseMonsterWaves(const std::string& cell);
// A hero's fight descriptor.
// A hero's fight descriptor: its attributes as the attribute manager computes them now.
FighterDesc heroDescriptor(const FellowPtr& hero);

}  // namespace fightSetup
