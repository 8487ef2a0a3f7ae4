// The formulas of the hero model against worked numbers.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/dungeonManager.h"

namespace {

// Compares the hero model's arithmetic with fixed numbers: levels from experience, gain lists,
// attribute totals, fight values, costs and seats. Most tests walk a table of cases and build a
// new hero or reset the player for each, because levels do not fall back. For attributes the order
// matters: star, equipment, fates and skills are set first, countFellowAttr then writes baseAttr,
// and CountFightValue rates what was last written. The numbers depend on the game tables, so a
// change of table data shows up here.
class Formulas : public HeroTest {};

TEST_F(Formulas, AccountLevelFromCumulativeExperience) {
    struct Case {
        std::int64_t exp;
        int level;
        std::int64_t stored;
    };
    // Cases sit on both sides of a limit: 5 is still level 1 and 6 is level 2; 29 is level 4 and
    // 30 is level 5. Above 149364, the last amount, the stored experience is cut.
    const Case cases[] = {
        {5, 1, 5},   {6, 2, 6},   {10, 2, 10}, {11, 3, 11},          {15, 3, 15},          {16, 4, 16},
        {29, 4, 29}, {30, 5, 30}, {35, 5, 35}, {149364, 80, 149364}, {149365, 80, 149364}, {999999, 80, 149364}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        // Clears the level-up target left by the previous case, which would otherwise hold back a
        // new one.
        player::release();
        player::setLevel(1);
        player::setExp(c.exp, true);
        EXPECT_EQ(player::getExp(), c.stored);
        // setExp does not raise the account level itself. It notes the level to ask for, going
        // from 1 straight to 80 if need be, and 0 means nothing is asked.
        EXPECT_EQ(player::getLevelUpTargetInFlight(), c.level > 1 ? c.level : 0);
    }
}

TEST_F(Formulas, HeroLevelFromExperienceCappedByTheAccountLevel) {
    struct Case {
        int accountLevel;
        std::int64_t exp;
        int level;
        std::int64_t stored;
    };
    const Case cases[] = {
        {80, 0, 1, 0},     {80, 10, 1, 10}, {80, 11, 2, 11}, {80, 25, 2, 25},
        {80, 26, 3, 26},   {2, 500, 2, 25},  // the cap is the account level's row: 25 experience, level 2
        {0, 500, 13, 500},                   // no account level known: no row, no cap (row 13 fills at 514)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        player::setLevel(c.accountLevel);
        // A new hero per case, since a used one would keep the higher level it had reached.
        auto h = fellow::make(101);
        h->setExp(c.exp);
        EXPECT_EQ(h->level, c.level);
        EXPECT_EQ(h->exp, c.stored);
    }
    // Another player's hero is not capped by the local account.
    player::setLevel(2);
    auto remote = fellow::make(101);
    // The flag has to be off before setExp, where the cap is applied. With the cap, account level
    // 2 would cut 500 to 25.
    remote->cappedByAccount = false;
    remote->setExp(500);
    EXPECT_EQ(remote->exp, 500);
    EXPECT_EQ(remote->level, 13);
}

TEST_F(Formulas, ModifyExpRecordsTheGapAndTheLevelNeverFalls) {
    player::setLevel(80);
    auto h = fellow::make(101);
    h->setExp(20);     // level 2
    h->modifyExp(30);  // 50: level 4
    // The gap holds the level and experience from before the change, not the differences.
    EXPECT_EQ(h->getLevelGap(), (std::pair<int, std::int64_t>{2, 20}));
    h->setExp(5);
    EXPECT_EQ(h->level, 4) << "less experience keeps the level";
}

TEST_F(Formulas, StarEvolutionAndLevelGains) {
    // Hero 101 has the attack ratio 1.175.
    auto h = hero(101, 2, 10);
    auto two = h->risingStarAttrImprove();
    ASSERT_TRUE(two);
    // Index 1 holds attack, as the pair of attribute number 2 and the gain.
    EXPECT_EQ((*two)[1], (AttrGain{2, 191}));
    h->setStarLevel(3);
    EXPECT_EQ((*h->risingStarAttrImprove())[1], (AttrGain{2, 255}));
    // The model shares one list of the last computed gains, and it stays filled until
    // releaseWaveTxtTable empties it.
    EXPECT_EQ(fellow::currentGainList(), h->risingStarAttrImprove());
    fellow::releaseWaveTxtTable();
    EXPECT_FALSE(fellow::currentGainList());

    h->setStarLevel(5);
    EXPECT_FALSE(h->risingStarAttrImprove()) << "no star above 5";
    h->setEvoLevel(15, false);
    EXPECT_FALSE(h->evolutionAttrImprove()) << "no grade above 15";

    // Level 9 to 10 at star 3: attack grows by 6013 / 100 x 1.175 = 70.65.
    h->setStarLevel(3);
    // The argument is the level being left, and the fraction is dropped: 70.65 gives 70.
    EXPECT_EQ((*h->levelUpAttrImprove(9))[1], (AttrGain{2, 70}));

    // Evolution 1 to 2 adds (12000 - 4000) / 100 attack x 1.175 = 94: seven pairs.
    h->setEvoLevel(1, false);
    auto evo = h->evolutionAttrImprove();
    ASSERT_TRUE(evo);
    EXPECT_EQ(evo->size(), 7u);
    EXPECT_EQ((*evo)[1], (AttrGain{2, 94}));
}

TEST_F(Formulas, EnhancementAndEquipmentEvolutionGains) {
    auto h = hero(101);
    h->addEquipmentWithPos(1, 1, 1);
    auto weapon = h->getEquipmentByPos(1);
    // Enhancement gains round up, unlike the hero's level gains: 1.218 gives 2.
    EXPECT_EQ(*weapon->enhanceAttrImprove(*h), (AttrGainList{{2, 2}}));  // 1037 x 1 / 1000 x 1.175 = 1.218
    weapon->SetEnhanceLevel(10);
    EXPECT_EQ(*weapon->enhanceAttrImprove(*h), (AttrGainList{{2, 13}}));  // 12.185 rounded up

    auto gains = weapon->evolutionAttrImprove(*h);
    ASSERT_TRUE(gains);
    EXPECT_EQ(gains->size(), 2u);
    EXPECT_EQ((*gains)[0][0], 2);
    EXPECT_EQ((*gains)[1][0], 7);
    weapon->SetEvolutionLevel(9);
    EXPECT_FALSE(weapon->evolutionAttrImprove(*h));
    // Level 9 is the last with a row. Setting 10 must leave the old row in place, so the pointer
    // or value taken here is compared afterwards.
    auto top = weapon->evolutionData;
    weapon->SetEvolutionLevel(10);
    EXPECT_EQ(weapon->evolutionData, top) << "no row for 10: the level-9 row stays";
}

TEST_F(Formulas, AttributePipelineAndFightValue) {
    struct Case {
        const char* what;
        int star, level, evo, track;
        std::vector<fellow::EquipRow> equips;
        FateBonusList fates;
        std::vector<fellow::SkillRow> skills;
        AttrValues attrs;
        int fightValue;
    };
    // The last two cases differ only in a 50% defence fate. The star part is 30.97 x 0.89 = 27.56,
    // so about 14 is added: 90 becomes 104. Applied to the whole 90 it would give 135.
    const Case cases[] = {
        {"bare star 1", 1, 1, 0, 0, {}, {}, {}, {151, 72, 27, 1, 0, 0, 0}, 128},
        {"no rows at all", 0, 1, 0, 0, {}, {}, {}, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"everything",
         3,
         10,
         2,
         1,
         {{1, 3, 1}, {3, 0, 2}},
         {{2, 10}, {2, 20}, {3, 15}},
         {{1, 1}, {2, 2}},
         {1889, 1260, 593, 27, 25, 15, 40},
         2559},
        {"fate on defence reaches the star part only",
         1,
         1,
         0,
         0,
         {{1, 0, 1}, {3, 0, 1}},
         {{3, 50}},
         {},
         {151, 189, 104, 1, 0, 0, 14},
         0},
        {"the same without the fate", 1, 1, 0, 0, {{1, 0, 1}, {3, 0, 1}}, {}, {}, {151, 189, 90, 1, 0, 0, 14}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = hero(101, c.star, c.level, c.evo);
        h->setDungeonStar(c.track);
        h->initFellowEquip(c.equips);
        h->setEncourageList(c.fates);
        h->initSkillList(c.skills);
        attrMgr::countFellowAttr(h);
        EXPECT_EQ(h->baseAttr, c.attrs);
        // A fight value of 0 in the table means the rating is not checked for that case.
        if (c.fightValue) {
            EXPECT_EQ(attrMgr::CountFightValue(h), c.fightValue);
            EXPECT_EQ(attrMgr::getFormerFightValue(), c.fightValue);
            EXPECT_EQ(attrMgr::getFightValueByFellow(h), c.fightValue);
        }
    }
}

TEST_F(Formulas, TrackValuesComeAfterTheFloorAndFightValueRatesTheLastCount) {
    auto h = hero(101);
    attrMgr::countFellowAttr(h);
    auto without = h->baseAttr;
    h->setDungeonStar(1);  // +17 defence, as it stands
    attrMgr::countFellowAttr(h);
    // The 17 is added after ratio and floor, so the difference is exact. Index 2 is defence.
    EXPECT_EQ(h->baseAttr[2], without[2] + 17);

    h->addEquipmentWithPos(3, 3, 0);  // slot 3 at no evolution row: enhancement still counts, 6 x 741 / 1000
    int before = attrMgr::CountFightValue(h);
    EXPECT_EQ(attrMgr::CountFightValue(h), before) << "no recount without countFellowAttr";
    attrMgr::countFellowAttr(h);
    // (30.97 + 4.446) x 0.89 = 31.52, floored to 31, plus 17 makes 48.
    EXPECT_EQ(h->baseAttr[2], std::floor((30.97 + 6 * 0.741) * 0.89) + 17);
}

TEST_F(Formulas, MonsterFightValue) {
    EXPECT_EQ(attrMgr::getFightValueByMonsterID(10001), 532);
    EXPECT_EQ(attrMgr::getFightValueByMonsterID(1), 0);
}

TEST_F(Formulas, SummonCostOpenSeatsAndMaterialText) {
    // Initial star grades 1, 2, 3 cost 10, 30, 80 soul stones.
    std::map<std::int64_t, std::int64_t> byStar;
    // Careers of the same grade overwrite one another, so the map shows the cost of the highest id
    // of each grade, and that no fourth grade occurs.
    for (std::int64_t id = 101; id <= 134; ++id)
        if (auto row = DB_career::getDataById(id))
            byStar[(*row)[DB_career::col::init_star].integer()] = player::getCallFellowCost(id);
    EXPECT_EQ(byStar, (std::map<std::int64_t, std::int64_t>{{1, 10}, {2, 30}, {3, 80}}));

    // Pairs of account level and open seats. Levels 8 and 24 stand just below a step, at 9 and 25.
    const std::pair<int, int> seats[] = {{1, 1}, {2, 2}, {3, 3}, {8, 3}, {9, 4}, {16, 5}, {24, 5}, {25, 6}, {80, 6}};
    for (auto [level, open] : seats) {
        player::setLevel(level);
        EXPECT_EQ(dungeonMgr::getCurTeamconfigEmptySeatCount(), open) << level;
    }

    bagOf(R"([[4, 2001, 3], [9, 2005, 1]])"_json);
    // The request lists id|count parts joined by *, and the answer turns them into
    // position,id,count parts joined by |.
    EXPECT_EQ(player::getItemUseList("2001|3*2005|1"), "4,2001,3|9,2005,1");
    EXPECT_EQ(player::getItemUseList("2005|1"), "9,2005,1");
    // One short item voids the whole answer: 3 of 2001 are held and 4 are asked, so 2005 is not
    // returned alone.
    EXPECT_EQ(player::getItemUseList("2001|4*2005|1"), std::nullopt) << "short of 2001";
}

}  // namespace
