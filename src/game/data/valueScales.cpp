/*
 * Converts between total experience and level using a table whose rows, keyed by level, hold the
 * running total in one column and the level's own span in another.
 */
#include "game/data/valueScales.h"

#include <algorithm>

#include "game/data/DBModules.h"

namespace tables {

namespace {
// The account and hero level tables name their experience columns alike.
constexpr auto kExp = DB_exp_ranks::col::exp;
constexpr auto kPerExp = DB_exp_ranks::col::per_exp;
}  // namespace

std::int64_t levelExp(ConfigTable& table, std::int64_t level) {
    auto row = table.getDataById(level);
    return row ? (*row)[kExp].integer() : 0;
}

int levelForExperience(ConfigTable& table, std::int64_t experience, int currentLevel, int capLevel) {
    // With totals 100, 250 and 450, experience 250 gives level 2 and 251 gives level 3. A cap of 2
    // cuts 400 down to 250, so the search stops at 2.
    if (auto capRow = table.getDataById(std::clamp(capLevel, 1, kMaxLevel)))
        experience = std::min(experience, (*capRow)[kExp].integer());
    for (int level = 1; level <= kMaxLevel; ++level) {
        auto row = table.getDataById(level);
        // A level already reached is never lowered, even when it lies above the cap.
        if (row && (*row)[kExp].integer() >= experience) return std::max(level, currentLevel);
    }
    return currentLevel;
}

int accountLevelForExperience(std::int64_t experience, int currentLevel) {
    return levelForExperience(DB_exp_ranks::module(), experience, currentLevel, kMaxLevel);
}

int heroLevelForExperience(std::int64_t experience, int currentLevel, int accountLevel) {
    return levelForExperience(DB_exp_career::module(), experience, currentLevel, accountLevel);
}

LevelProgress levelProgress(ConfigTable& table, int level, std::int64_t experience) {
    LevelProgress p;
    // With those totals, 300 at level 3 shows 300 - 250 = 50.
    p.current = level <= 1 ? experience : experience - levelExp(table, level - 1);
    if (auto row = table.getDataById(level)) p.span = (*row)[kPerExp].integer();
    return p;
}

}  // namespace tables
