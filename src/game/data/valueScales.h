// The value scales that several tables share, and the cumulative level lookup of the two
// experience tables (DB_exp_ranks for the account, DB_exp_career for heroes).
#pragma once

#include <cstdint>

#include "game/data/ConfigTable.h"

namespace tables {

inline constexpr int kMaxLevel = 80;  // g_Max_Player_Level, g_Max_Fellow_Level

// Per mille: hero attribute factors, equipment enhancement growth.
inline double perMille(double v) { return v / 1000.0; }
// Hundredths: star, evolution, equipment-evolution, buff and skill values.
inline double hundredths(double v) { return v / 100.0; }
// Percent as a fraction: fate bonuses, activity ratios, hit shares.
inline double percent(double v) { return v / 100.0; }
// Recharge prices in fen, as yuan.
inline double centsToYuan(double v) { return v / 100.0; }

// Star value of a hero at a level: (init + grow x level) / 100.
inline double starValue(double init, double grow, double heroLevel) { return (init + grow * heroLevel) / 100.0; }
// Buff change at the casting skill's level: init / 100 + grow / 100 x level.
inline double buffChange(double init, double grow, double skillLevel) {
    return init / 100.0 + grow / 100.0 * skillLevel;
}
// Enhancement bonus at enhance level L: grow x L x (L + 1) / 2 / 1000.
inline double enhanceBonus(double grow, double level) { return grow * level * (level + 1) / 2.0 / 1000.0; }

// The exp of a level's row in a cumulative table; 0 when the row is missing.
std::int64_t levelExp(ConfigTable& table, std::int64_t level);

// The level for a cumulative experience: the first row id from 1 to 80 whose exp is at least the
// experience (capped first at the exp of capLevel's row). The level never goes down: when no row
// qualifies or the found level is lower than currentLevel, currentLevel stays.
int levelForExperience(ConfigTable& table, std::int64_t experience, int currentLevel, int capLevel = kMaxLevel);

// Account level for an experience (capped at level 80).
int accountLevelForExperience(std::int64_t experience, int currentLevel);
// Hero level for an experience, capped at the owner's account level.
int heroLevelForExperience(std::int64_t experience, int currentLevel, int accountLevel);

// Progress within a level: experience minus the exp of the row below (the experience itself at
// level 1), against the level's per_exp.
struct LevelProgress {
    std::int64_t current = 0;
    std::int64_t span = 0;
};
LevelProgress levelProgress(ConfigTable& table, int level, std::int64_t experience);

}  // namespace tables
