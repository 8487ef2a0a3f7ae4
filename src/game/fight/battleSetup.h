// What a battle is built from: the fight kind, the player's team by place and the enemy source.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/fight/fighterDesc.h"

struct BattleSetup {
    int fightKind = 0;
    // The player's heroes in formation order: place i stands on position i (at most six).
    std::vector<std::optional<FighterDesc>> left;
    // Monster enemies: one list of DB_monster_battle ids per wave, slot i on position 6 + i, 0 empty.
    std::vector<std::vector<std::int64_t>> monsterWaves;
    // Another player's heroes: the single wave, entry i on position 6 + i.
    std::vector<std::optional<FighterDesc>> remoteHeroes;
    bool remote = false;
};
