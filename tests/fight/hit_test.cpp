// The sub-hit: chances and their caps, the draw's bands, plain damage, the skill formulas and the share.
#include <gtest/gtest.h>

#include "game/fight/battleRandom.h"
#include "game/fight/hitCalculation.h"

namespace {

using fightHit::Attrs;
using fightHit::SkillFormula;

// An attacker's or a target's numbers: attack, defence, hit, dodge, critical.
Attrs attrs(double attack, double defence, double hit = 0, double dodge = 0, double crit = 0) {
    Attrs a{};
    a[g_Attr_Life] = 1000;
    a[g_Attr_Attack] = attack;
    a[g_Attr_Defense] = defence;
    a[g_Attr_Accurate] = hit;
    a[g_Attr_Miss] = dodge;
    a[g_Attr_Crit] = crit;
    return a;
}
const Attrs kAttacker = attrs(1000, 0);
const Attrs kTarget = attrs(0, 500);

// Skill 10001 at star 1 (skilldamage1_grow 10100), level 10, K 1.
const SkillFormula kSkill{g_Fight_AttackType_SkillAtk, 103, 47, 0, 10100, 10, 1};
// Skill 10002 at star 1 (skilldamage2_grow 8100), level 10, K 1.
const SkillFormula kTransSkill{g_Fight_AttackType_TransSkillAtk, 0, 40, 30000, 8100, 10, 1};
// A skill whose coefficients make it heal.
const SkillFormula kHealing{g_Fight_AttackType_SkillAtk, -100, 0, 0, 10100, 1, 1};

struct Case {
    const char* name;
    Attrs A, T;
    const SkillFormula* formula;
    double share;
    int draw;
    std::int64_t nHp;
    int type;
};

TEST(HitTest, WorkedChecksAndBands) {
    const Attrs crit500 = attrs(1000, 0, 0, 0, 500), crit8000 = attrs(1000, 0, 0, 0, 8000);
    const Attrs dodge300 = attrs(0, 500, 0, 300), dodge9000 = attrs(0, 500, 0, 9000);
    const Case cases[] = {
        // Attack 1000 against defence 500; critical 0, so only a draw of 0 is critical.
        {"ordinary normal hit", kAttacker, kTarget, nullptr, 1, 60, -500, g_Blood_Down},
        {"critical normal hit", kAttacker, kTarget, nullptr, 1, 0, -750, g_Blood_Crit},
        {"ratio not above 1.05", kAttacker, attrs(0, 1050), nullptr, 1, 60, -52, g_Blood_Down},
        {"skill share 30", kAttacker, kTarget, &kSkill, 0.3, 60, -296, g_Blood_Down},
        {"skill share 40", kAttacker, kTarget, &kSkill, 0.4, 60, -395, g_Blood_Down},
        {"transform skill share 35", kAttacker, kTarget, &kTransSkill, 0.35, 60, -205, g_Blood_Down},
        {"transform skill share 65", kAttacker, kTarget, &kTransSkill, 0.65, 60, -381, g_Blood_Down},
        {"transform skill on a miss", kAttacker, dodge9000, &kTransSkill, 0.65, 30, -381, g_Blood_Down},
        {"skill on a miss keeps its fixed part", kAttacker, dodge9000, &kSkill, 1, 30, -474, g_Blood_Down},
        // Critical 500 gives C 5: draws 0..5 critical; dodge 300 above hit gives M 3, under C: no miss.
        {"critical band top", crit500, dodge300, nullptr, 1, 5, -750, g_Blood_Crit},
        {"above the critical band", crit500, dodge300, nullptr, 1, 6, -500, g_Blood_Down},
        // Dodge 9000 above hit caps M at 50; with critical 0 draws 1..50 miss.
        {"capped miss band", kAttacker, dodge9000, nullptr, 1, 50, 0, g_Blood_Down},
        {"above the capped miss band", kAttacker, dodge9000, nullptr, 1, 51, -500, g_Blood_Down},
        {"draw 0 beats the miss band", kAttacker, dodge9000, nullptr, 1, 0, -750, g_Blood_Crit},
        // Critical 8000 caps C at 50 as well: draws up to 50 critical, none misses.
        {"both capped: critical", crit8000, dodge9000, nullptr, 1, 50, -750, g_Blood_Crit},
        {"both capped: ordinary", crit8000, dodge9000, nullptr, 1, 51, -500, g_Blood_Down},
        {"a negative damage is a heal", kAttacker, kTarget, &kHealing, 1, 60, 500, g_Blood_Up},
        {"a heal stays a heal on a critical draw", kAttacker, kTarget, &kHealing, 1, 0, 750, g_Blood_Up},
        // Negative attributes (pushed down by debuffs) count as 0.
        {"negative attack counts as 0", attrs(-300, 0), kTarget, nullptr, 1, 60, -25, g_Blood_Down},
        {"negative defence counts as 0", kAttacker, attrs(0, -500), nullptr, 1, 60, -1000, g_Blood_Down},
        // A defence of 0 takes the whole attack, without a division.
        {"defence 0", kAttacker, attrs(0, 0), nullptr, 1, 60, -1000, g_Blood_Down},
        {"attack and defence 0", attrs(0, 0), attrs(0, 0), nullptr, 1, 60, 0, g_Blood_Down},
        {"floor towards minus infinity", kAttacker, kTarget, nullptr, 1.0 / 3, 60, -166, g_Blood_Down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hpInfo h = fightHit::subHit(9, c.A, c.T, c.formula, c.share, c.draw);
        EXPECT_EQ(h.nPos, 9);
        EXPECT_EQ(h.nHp, c.nHp);
        EXPECT_EQ(h.type, c.type);
    }
}

TEST(HitTest, ChancesAndPlainDamage) {
    EXPECT_EQ(fightHit::missChance(100, 100, 0.01), 0);  // equal hit and dodge
    EXPECT_EQ(fightHit::missChance(200, 100, 0.01), 0);
    EXPECT_DOUBLE_EQ(fightHit::missChance(0, 300, 0.01), 3);
    EXPECT_EQ(fightHit::missChance(0, 9000, 0.01), 50);
    EXPECT_EQ(fightHit::critChance(8000, 0.01), 50);
    EXPECT_EQ(fightHit::band(0, 0, 0), fightHit::Band::Critical);
    EXPECT_EQ(fightHit::band(3, 5, 3), fightHit::Band::Critical);
    EXPECT_EQ(fightHit::band(4, 3, 4), fightHit::Band::Miss);
    EXPECT_EQ(fightHit::plainDamage(1000, 0), 1000);
    EXPECT_EQ(fightHit::plainDamage(0, 0), 0);
    EXPECT_DOUBLE_EQ(fightHit::plainDamage(1050, 1000), 50);  // 1.05 is not above 1.05
}

TEST(BattleRandomTest, SameSeedSameDrawsAndTheDrawCoversItsRangeEvenly) {
    BattleRandom a(42), b(42), c(43);
    bool differ = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.draw100();
        EXPECT_EQ(x, b.draw100());
        differ |= x != c.draw100();
    }
    EXPECT_TRUE(differ);
    // Pinned: the mapping is ours, the same on every build.
    BattleRandom pinned(1);
    std::vector<int> first;
    first.reserve(5);
    for (int i = 0; i < 5; ++i) first.push_back(pinned.draw100());
    EXPECT_EQ(first, (std::vector<int>{59, 0, 3, 12, 23}));

    std::vector<int> counts(101);
    BattleRandom r(7);
    for (int i = 0; i < 101000; ++i) ++counts[std::size_t(r.draw100())];
    for (int n : counts) {
        EXPECT_GT(n, 800);
        EXPECT_LT(n, 1200);
    }
}

}  // namespace
