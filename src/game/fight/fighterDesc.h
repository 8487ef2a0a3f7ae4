// What the battle needs of a hero to build its fighter: the numbers the hero model and the attribute
// manager hand over, without the model itself.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/data/ConfigTableRow.h"

namespace fightTables {
struct SkillInfo;
}

// One skill of a fighter.
struct FighterSkill {
    int pos = 0;  // slot: 1 normal, 2 transform, 3 buff
    std::int64_t id = 0;
    int level = 0;
    // Its checked rows, bound when the fighter is built for a battle (null until then).
    const fightTables::SkillInfo* info = nullptr;
};

struct FighterDesc {
    std::int64_t careerId = 0;
    int careerType = 0;  // faction, from the career row
    int level = 0;
    int starLevel = 0;
    int evoLevel = 0;
    // Hit points, attack, defence, speed, hit, dodge, critical, as the attribute manager computed them.
    std::array<std::int64_t, 7> attrs{};
    // The career's per-attribute multipliers.
    std::array<double, 7> attrPrm{1, 1, 1, 1, 1, 1, 1};
    std::vector<FighterSkill> skills;
    tables::RowPtr resouseData;  // DB_career_resouse row
};
