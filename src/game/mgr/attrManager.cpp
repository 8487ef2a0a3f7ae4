/*
 * Builds a hero's seven attributes in place in baseAttr and reduces them, with the skills, to one
 * fight value. countFellowAttr runs the steps in a fixed order, because the percent and ratio
 * steps act on whatever has been summed so far. Table rows name the attribute they raise by a code
 * from 1 to 7, and a missing row makes its step add nothing. Only the former fight value is kept
 * between calls.
 */
#include "game/mgr/attrManager.h"

#include <cmath>

#include "game/base/equipment.h"
#include "game/data/DBModules.h"
#include "game/data/attributeColumns.h"

namespace attrMgr {
namespace {
struct State {
    int formerFightValue = 0;
};
State g;

// Indexed by attribute code less 1. getFightValueByMonsterID writes the same numbers out by hand,
// so a change here must be made there too.
constexpr double kWeights[g_Fellow_Attr_Count] = {0.1, 1, 1.5, 0.5, 1.2, 1.2, 2.5};
constexpr int kSkillWeights[4] = {20, 20, 30, 65};

using namespace tables::attributeColumns;

// Adds v to the attribute of code c when c is a code 1..7.
void add(fellow& hero, std::int64_t c, double v) {
    // Other codes are ignored, which lets a row leave a code cell unused.
    if (c >= 1 && c <= g_Fellow_Attr_Count) hero.baseAttr[std::size_t(c - 1)] += v;
}

int weighted(const AttrValues& a) {
    double sum = 0;
    for (int c = 0; c < g_Fellow_Attr_Count; ++c) sum += kWeights[c] * a[std::size_t(c)];
    // Rounds down once, after summing: 105, 20 and 10 in the first three attributes give 10.5 + 20
    // + 15 = 45.5, so 45.
    return int(std::floor(sum));
}
}  // namespace

void countStarAttr(fellow& hero) {
    auto row = DB_rising_star::getDataById(hero.starLevel);
    if (!row) return;
    // The table holds hundredths: a start of 500 and a growth of 20 at level 10 add (500 + 200) /
    // 100 = 7.
    for (int k = 1; k <= 4; ++k)
        add(hero, (*row)[kStarCode[k - 1]].integer(),
            ((*row)[kStarInit[k - 1]].number() + (*row)[kStarGrow[k - 1]].number() * hero.level) / 100.0);
}

void CountEncourageValue(fellow& hero) {
    // Percents for one attribute are summed before use, so 10 and 20 raise 100 to 130, not to 132.
    AttrValues percent{};
    for (const auto& [code, p] : hero.encourageList)
        if (code >= 1 && code <= g_Fellow_Attr_Count) percent[std::size_t(code - 1)] += p;
    for (int c = 0; c < g_Fellow_Attr_Count; ++c) {
        double& a = hero.baseAttr[std::size_t(c)];
        a = a * percent[std::size_t(c)] / 100.0 + a;
    }
}

void countEvolutionAttr(fellow& hero) {
    auto row = DB_evolution::getDataById(hero.evoLevel);
    if (!row) return;
    for (int k = 1; k <= g_Fellow_Attr_Count; ++k)
        add(hero, (*row)[kEvoCode[k - 1]].integer(), (*row)[kEvoValue[k - 1]].number() / 100.0);
}

void countEquipAttr(fellow& hero) {
    for (int slot = 1; slot <= 6; ++slot) {
        auto e = hero.getEquipmentByPos(slot);
        if (!e) continue;
        if (auto row = e->getEvolutionData(e->evoLevel)) {
            namespace eq = DB_equip_evolution::col;
            add(hero, (*row)[eq::attribute_1].integer(), (*row)[eq::attribute_1_value].number() / 100.0);
            add(hero, (*row)[eq::attribute_2].integer(), (*row)[eq::attribute_2_value].number() / 100.0);
        }
        // Looked up by the equipment's position, and independent of whether an evolution row was
        // found.
        if (auto s = DB_equip_strengthen::getDataById(e->pos)) {
            double n = e->enhanceLevel;
            // Level k adds k times the growth, so level 4 counts 1 + 2 + 3 + 4 = 10 times; a
            // growth of 200 gives 2000 / 1000 = 2.
            add(hero, (*s)[DB_equip_strengthen::col::attr_1].integer(),
                (*s)[DB_equip_strengthen::col::attr_1_grow].number() * ((1 + n) * n / 2) / 1000.0);
        }
    }
}

void CountDungeonStarValue(fellow& hero) {
    if (hero.dungeonStar <= 0) return;
    auto row = DB_star_track::getDataById(hero.dungeonStar);
    if (!row) return;
    // Goes to the first four attributes directly, with no code cell and no division by 100.
    for (int k = 1; k <= 4; ++k) hero.baseAttr[std::size_t(k - 1)] += (*row)[kTrack[k - 1]].number();
}

void countFellowAttr(const FellowPtr& hero) {
    if (!hero) return;
    fellow& h = *hero;
    // The steps only add or scale, so without this a second call would pile onto the first.
    h.baseAttr.fill(0);
    countStarAttr(h);
    CountEncourageValue(h);
    countEvolutionAttr(h);
    countEquipAttr(h);
    // Each attribute is floored by itself: 120.7 at a ratio of 1.1 is 132.77 and becomes 132. The
    // track values come afterwards and so escape the ratio.
    for (int c = 0; c < g_Fellow_Attr_Count; ++c)
        h.baseAttr[std::size_t(c)] = std::floor(h.baseAttr[std::size_t(c)] * h.attrPrmArr[std::size_t(c)]);
    CountDungeonStarValue(h);
}

int CountSkillFightValue(const fellow& hero) {
    const auto& ids = hero.skillIds();
    int sum = 0;
    // The weight goes by the position in skillIds, not by the order of skillList. Levels 2 and 1
    // in the first two positions give 40 + 20 = 60; a skill not learned gives 0.
    for (std::size_t p = 0; p < ids.size() && p < 4; ++p) {
        for (const auto& s : hero.skillList)
            if (s.id == ids[p]) {
                sum += kSkillWeights[p] * s.level;
                break;
            }
    }
    return sum;
}

int CountFightValue(const FellowPtr& hero) {
    // A null hero also overwrites the kept value, with 0.
    g.formerFightValue = hero ? weighted(hero->baseAttr) + CountSkillFightValue(*hero) : 0;
    return g.formerFightValue;
}

int getFormerFightValue() { return g.formerFightValue; }
void reset() { g = State{}; }

int getFightValueByFellow(const FellowPtr& hero) {
    if (!hero) return 0;
    // Overwrites the hero's baseAttr as a side effect.
    countFellowAttr(hero);
    return weighted(hero->baseAttr) + CountSkillFightValue(*hero);
}

int getFightValueByMonsterID(std::int64_t monsterId) {
    auto row = DB_monster_battle::getDataById(monsterId);
    if (!row) return 0;
    const auto& r = *row;
    return int(std::floor(
        0.1 * r[DB_monster_battle::col::life].number() + 1 * r[DB_monster_battle::col::attr_attack].number() +
        1.5 * r[DB_monster_battle::col::attr_defence].number() + 0.5 * r[DB_monster_battle::col::attr_speed].number() +
        1.2 * r[DB_monster_battle::col::attr_accurate].number() + 1.2 * r[DB_monster_battle::col::attr_miss].number() +
        2.5 * r[DB_monster_battle::col::attr_crit].number()));
}

}  // namespace attrMgr
