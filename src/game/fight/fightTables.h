// The table rows a battle reads, checked and converted once per battle: a skill with its share list
// and its two presentation rows, a buff, a star grade. A missing or damaged row reads as absent, so
// the engine can fall back instead of halting.
#pragma once

#include <cstdint>
#include <vector>

namespace fightTables {

struct SkillInfo {
    bool hasRow = false;         // the DB_skill row exists and its share list holds a number
    std::vector<double> shares;  // sub-hit shares as fractions (30 -> 0.3)
    double percentPar = 0, growPar = 0, damageInit = 0;
    std::int64_t buff = 0, relationId = 0;
    bool hasAttackShow = false;  // DB_attackShowEffect row
    int attackRange = 1;
    double attackOffsetX = 0, attackOffsetY = 0;
    bool hasSkillShow = false;  // DB_skillShowEffect row
    int skillRange = 1, skillAttackPos = 1;
    double skillOffsetX = 0, skillOffsetY = 0;
    std::vector<int> effectAniIds;  // aniId of every entry of the skill presentation's effect list
};

struct BuffInfo {
    int buffType = 0, isDebuff = 0, timing = 0, survivalTime = 0;
    int code1 = 0, code2 = 0;
    double init1 = 0, grow1 = 0, init2 = 0, grow2 = 0;
};

struct StarInfo {
    double skillGrow1 = 0, skillGrow2 = 0;  // skilldamage1_grow, skilldamage2_grow
};

// The skill's checked rows; an unknown id gives an info with every part absent.
const SkillInfo& skill(std::int64_t id);
// The buff row, or null.
const BuffInfo* buff(std::int64_t id);
// The DB_rising_star row of a star level, or null.
const StarInfo* risingStar(int starLevel);

// Called when a battle is built: forgets the converted rows when a table has been read again since,
// and then reports as data errors the rows aimed at the attacker's own side (range 6, the weakest
// own fighter) that deal damage: plain attacks, and skills with a positive damage coefficient.
void refresh();

}  // namespace fightTables
