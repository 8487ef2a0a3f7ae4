// What a battle is built from in the running game: the fight kind and stage of the game modes, the
// player's formation and the heroes' numbers.
#pragma once

#include "game/base/fellow.h"
#include "game/base/remoteFellow.h"
#include "game/fight/fightManager.h"

namespace fightSetup {

// The set-up of the current fight kind.
BattleSetup currentBattleSetup();
// A stage's monster waves from its MonsterWaveList cell: waves joined by "*", six ids joined by "|".
std::vector<std::vector<std::int64_t>> parseMonsterWaves(const std::string& cell);
// A hero's fight descriptor: its attributes as the attribute manager computes them now.
FighterDesc heroDescriptor(const FellowPtr& hero);
// Another player's heroes as fighters, seat by seat; a hero that cannot be rebuilt leaves its seat empty.
std::vector<std::optional<FighterDesc>> remoteDescriptors(const std::vector<RemoteFellowRecord>& heroes);
// The enemy side of a mode: one wave of a robot's monsters, or another player's heroes.
void setEnemyTeam(BattleSetup& s, const EnemyTeam& team);

}  // namespace fightSetup
