// Raising skills on the skills tab: by position, one level at the press and one more on every 11th
// frame while held, paid at once and sent as one batch; the reply sets the server's level and
// banknotes, and a refusal takes the levels and the banknotes back.
#include <gtest/gtest.h>

#include "fellow/fixture.h"

namespace {

constexpr int kButton1 = fellowLayer::kSkillButtonBase;

class SkillTest : public FellowTest {
protected:
    std::int64_t costOf(int from, int levels) {
        std::int64_t sum = 0;
        for (int l = from; l < from + levels; ++l) sum += *fellowView::skillCost(l);
        return sum;
    }
};

TEST_F(SkillTest, AHoldRaisesLevelsUntilReleaseTheHerosLevelOrTheMoneyStopsIt) {
    struct Case {
        const char* name;
        int heroLevel, skillLevel;
        std::int64_t coin;
        int holdFrames;
        int levels;         // levels in the batch
        bool exchange;      // the money ran out: the exchange pop-up and the batch sent while held
        const char* toast;  // at the press
    };
    const Case cases[] = {
        {"a tap raises one level", 20, 3, 100000, 0, 1, false, nullptr},
        {"33 frames: the press and three steps", 20, 3, 100000, 33, 4, false, nullptr},
        {"the hero's level stops the hold silently", 6, 3, 100000, 60, 3, false, nullptr},
        {"the skill at the hero's level takes nothing", 5, 5, 100000, 20, 0, false, fellowView::kSkillCapToast},
        {"money for two levels", 20, 3, 20 + 25 + 5, 40, 2, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player::release();
        smgr::closeAllUILayer();
        smgr::removeLayerByTag(g_common_ui_exchange);
        settleAll();
        int before = sentCount("120006");
        player::setLevel(30);
        player::getPlayerData().virtual_coin = c.coin;
        auto hero = ownHero(101, 1, c.heroLevel, 1, {{1, c.skillLevel}, {2, 1}});
        openHeroes(1, fellowLayer::kSkillTab);
        press(kButton1);
        step(c.holdFrames);
        EXPECT_EQ(smgr::checkLayerExist(g_common_ui_exchange), c.exchange);
        EXPECT_EQ(sentCount("120006") - before, c.exchange ? 1 : 0);
        release(kButton1);
        EXPECT_EQ(sentCount("120006") - before, c.levels ? 1 : 0);
        EXPECT_EQ(hero->getSkillDataByPos(1)->level, c.skillLevel + c.levels);
        EXPECT_EQ(player::getCoin(), c.coin - (c.levels ? costOf(c.skillLevel, c.levels) : 0)) << "paid at once";
        EXPECT_EQ(label(fellowLayer::kSkillLevelBase), "Lv" + std::to_string(c.skillLevel + c.levels));
        if (c.toast) {
            EXPECT_TRUE(toastShows(c.toast));
        }
        if (c.levels) {
            auto body = lastBody("120006");
            EXPECT_EQ(body["skill_id"], 1);
            EXPECT_EQ(body["level_count"], c.levels);
            EXPECT_EQ(body["money"], costOf(c.skillLevel, c.levels));
        }
    }
}

TEST_F(SkillTest, RowsAndBatchesGoByPositionWhateverTheOrderOfTheRecords) {
    // The records arrive position 2 first: row 1 still shows and raises the skill at position 1.
    auto hero = ownHero(101, 1, 20, 1, {{2, 7}, {1, 3}});
    openHeroes(1, fellowLayer::kSkillTab);
    EXPECT_EQ(label(fellowLayer::kSkillLevelBase), "Lv3");
    EXPECT_EQ(label(fellowLayer::kSkillLevelBase + 1), "Lv7");
    EXPECT_EQ(label(fellowLayer::kSkillCostBase), std::to_string(*fellowView::skillCost(3)));
    tapWidget(kButton1);
    EXPECT_EQ(hero->getSkillDataByPos(1)->level, 4);
    EXPECT_EQ(hero->getSkillDataByPos(2)->level, 7);
    EXPECT_EQ(lastBody("120006")["skill_id"], 1);
    // Position 3 is locked: no button, and the row names the grade that unlocks it.
    EXPECT_FALSE(widget(g_common_ui_fellow, kButton1 + 2));
}

TEST_F(SkillTest, TheReplySetsTheServersValuesAndARefusalTakesTheBatchBack) {
    auto hero = ownHero(101, 1, 20, 1, {{1, 3}});
    player::getPlayerData().virtual_coin = 1000;
    openHeroes(1, fellowLayer::kSkillTab);
    press(kButton1);
    step(11);
    release(kButton1);
    ASSERT_EQ(hero->getSkillDataByPos(1)->level, 5);
    ASSERT_EQ(player::getCoin(), 1000 - 20 - 25);
    ASSERT_TRUE(answer("120006", {{"result", 0}, {"data", {{"skill_level", 6}, {"money_left", 900}}}}));
    EXPECT_EQ(hero->getSkillDataByPos(1)->level, 6) << "the server's level";
    EXPECT_EQ(player::getCoin(), 900) << "the server's banknotes";
    EXPECT_EQ(label(fellowLayer::kSkillLevelBase), "Lv6");
    EXPECT_TRUE(toastShows(fellowView::kSkillDoneToast));
    EXPECT_FALSE(spinner());

    // A refused batch of three levels is taken back whole, with the whole of its cost.
    press(kButton1);
    step(22);
    release(kButton1);
    ASSERT_EQ(hero->getSkillDataByPos(1)->level, 9);
    ASSERT_EQ(player::getCoin(), 900 - costOf(6, 3));
    ASSERT_EQ(lastBody("120006")["level_count"], 3);
    ASSERT_TRUE(answer("120006", {{"result", 181}}));
    EXPECT_EQ(hero->getSkillDataByPos(1)->level, 6);
    EXPECT_EQ(player::getCoin(), 900);
    EXPECT_EQ(label(fellowLayer::kSkillLevelBase), "Lv6");
    EXPECT_TRUE(toastShows(smgr::errorText(181)));
}

TEST_F(SkillTest, A103LeavesTheBatchAndTheReconnectSpinnerStanding) {
    auto hero = ownHero(101, 1, 20, 1, {{1, 3}});
    openHeroes(1, fellowLayer::kSkillTab);
    tapWidget(kButton1);
    ASSERT_TRUE(answer("120006", {{"result", 103}}));
    EXPECT_TRUE(spinner()) << "the reconnect's spinner stays until the reconnect ends";
    EXPECT_EQ(hero->getSkillDataByPos(1)->level, 4) << "the request goes again; its reply settles the batch";
}

TEST_F(SkillTest, ASkillAtTheLastLevelShowsNoCost) {
    ownHero(101, 1, 80, 1, {{1, 80}});
    openHeroes(1, fellowLayer::kSkillTab);
    auto cost = widget(g_common_ui_fellow, fellowLayer::kSkillCostBase);
    ASSERT_TRUE(cost);
    EXPECT_FALSE(cost->isVisible());
}

}  // namespace
