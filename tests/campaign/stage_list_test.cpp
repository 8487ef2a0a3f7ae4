// The stage list: the stage it selects, the sweep, fight, purchase and chest checks in their order,
// and the screen's answers to taps and replies.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/define/eventIds.h"
#include "game/ui/Dungeon/DungeonSecondary.h"
#include "game/ui/Dungeon/DungeonSecondaryView.h"
#include "game/ui/Dungeon/SweepResult.h"

namespace {

using nlohmann::json;
using stageList::Sweep;

// Tests the stage list at two levels: the rule functions are called directly on a prepared state,
// and the open screen is driven by taps and by server replies fed to it. State lives in shared
// managers, so a test feeds progress and selects difficulty, chapter and stage before it asks for
// a check. Progress rows read stage, stars, attempts used today and purchases made today, so 101,
// 3, 3, 2 is stage 1 of chapter 1 with three stars, three attempts used and two bought.
class StageList : public CampaignTest {
protected:
    // A character with heroes 101 and 102 in the normal team.
    void team() {
        own(hero(101), true);
        own(hero(102), true);
    }
    // The difficulty and chapter are selected before the screen opens, because the screen builds
    // itself from that selection. A stage passed here is a forced one; with 0 the argument is left
    // out and the screen picks the stage by rule.
    std::shared_ptr<dungeonSecondaryLayer> open(int chapter, int stage = 0,
                                                int difficulty = g_Dungeon_Difficulty_Normal) {
        select(difficulty, chapter);
        if (stage)
            smgr::openScreen(g_common_ui_dungeon_secondray, stage);
        else
            smgr::openScreen(g_common_ui_dungeon_secondray);
        step(2);
        return layer<dungeonSecondaryLayer>(g_common_ui_dungeon_secondray);
    }
    // The bag is reloaded before it is filled, so repeated calls in a table of cases each start
    // afresh. Slot 7 is the position the sweep tests expect to find again.
    void tickets(int n) {
        bagMgr::reload();
        bagOf(json::array({{7, g_Dungeon_Sweep_Card_Id, n}}));
    }
};

TEST_F(StageList, SelectsTheStageAfterTheHighestClearedOneOrTheLastOfAClearedChapter) {
    // Highest cleared normal stage 302: chapters 1 and 2 cleared, chapter 3 being cleared.
    json stages = cleared(1, 5);
    for (auto& s : cleared(2, 8)) stages.push_back(s);
    for (auto& s : cleared(3, 2)) stages.push_back(s);
    progress(json::array({{0, 302, stages, json::array()}}));
    struct Case {
        int chapter, forced, expected;
    };
    // The rule adds one to the highest cleared stage only in the chapter being cleared: 302 gives
    // chapter 3 stage 3. Finished chapters 1 and 2 give their last stages 5 and 8, the untouched
    // chapter 4 gives 1, and a forced 2 overrides the 3.
    for (auto c : {Case{1, 0, 5}, Case{2, 0, 8}, Case{3, 0, 3}, Case{4, 0, 1}, Case{3, 2, 2}}) {
        select(g_Dungeon_Difficulty_Normal, c.chapter);
        EXPECT_EQ(stageList::stageToSelect(c.forced), c.expected) << c.chapter << " " << c.forced;
    }
    // A chapter whose stages are all won, being the highest open one: its last stage.
    progress(json::array({{0, 105, cleared(1, 5), json::array()}}));
    // One past 105 would be a stage 6 that the chapter does not have, so the result stays at 5.
    select(g_Dungeon_Difficulty_Normal, 1);
    EXPECT_EQ(stageList::stageToSelect(0), 5);
}

TEST_F(StageList, SweepChecksStopAtTheFirstFailure) {
    player::setLevel(20);
    player::setStrength(100);
    // Stage 101 won with three stars, 102 with two; 103 not won.
    json stages = json::array({{101, 3, 0, 0}, {102, 2, 0, 0}});
    progress(json::array({{0, 102, stages, json::array()}, {1, 101, json::array({{101, 3, 0, 0}}), json::array()}}));
    struct Case {
        int difficulty, stage, ticketCount, usedToday, strength;
        bool many;
        Sweep::Outcome expected;
        int rounds;
    };
    // The refused rows cover a stage not won, too few stars, no attempts, too few tickets and too
    // little strength. A sweep of many asks for ten rounds but no more than the attempts left, so
    // the hard stage with 3 a day and 1 used gives 2. The strength rows sit on the border: ten
    // rounds at 6 need 60, so 59 fails and 60 is sent.
    const Case cases[] = {
        {0, 3, 20, 0, 100, false, Sweep::NotWon, 0},     {0, 2, 20, 0, 100, false, Sweep::NotThreeStars, 0},
        {1, 1, 20, 3, 100, false, Sweep::NoAttempts, 0},  // hard: 3 a day, all used
        {0, 1, 9, 0, 100, true, Sweep::NoTickets, 10},    // 999 a day: ten rounds, nine tickets
        {0, 1, 20, 0, 59, true, Sweep::NoStrength, 10},   // 10 x 6 strength
        {0, 1, 20, 0, 60, true, Sweep::Send, 10},        {1, 1, 20, 1, 100, true, Sweep::Send, 2},  // two attempts left
        {0, 1, 1, 0, 100, false, Sweep::Send, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.stage << " " << c.ticketCount);
        // Progress is fed again for each case because the attempts used today belong to it; only
        // the hard entry varies.
        progress(json::array(
            {{0, 102, stages, json::array()}, {1, 101, json::array({{101, 3, c.usedToday, 0}}), json::array()}}));
        select(c.difficulty, 1, c.stage);
        tickets(c.ticketCount);
        player::setStrength(c.strength);
        auto s = stageList::checkSweep(c.many);
        EXPECT_EQ(s.outcome, c.expected);
        // A 0 in the table means the rounds are left unchecked, not that zero is expected.
        if (c.rounds) {
            EXPECT_EQ(s.rounds, c.rounds);
        }
        if (c.expected == Sweep::Send) {
            EXPECT_EQ(s.ticketPos, 7);
        }
    }
    EXPECT_EQ(stageList::messageOf(Sweep::NotWon), "请先赢得此关卡");
    EXPECT_EQ(stageList::messageOf(Sweep::NotThreeStars), "必须赢得满星才可扫荡");
    EXPECT_EQ(stageList::messageOf(Sweep::NoAttempts), "挑战次数已用完");
    EXPECT_EQ(stageList::messageOf(Sweep::NoTickets), "扫荡券不足");
}

TEST_F(StageList, FightChecksLevelStrengthAttemptsThenTheTeam) {
    progress(json::array({{1, 0, json::array({{101, 0, 3, 0}}), json::array()}}));
    player::setLevel(5);
    player::setStrength(100);
    select(g_Dungeon_Difficulty_Hard, 1, 1);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    // The three attempts are used and no team is set, yet the answer is NoAttempts: the team is
    // looked at later. The next reply gives the attempts back, which lets the missing team come
    // through.
    EXPECT_EQ(stageList::checkFight(false), stageList::Fight::NoAttempts);
    progress(json::array({{1, 0, json::array({{101, 0, 0, 0}}), json::array()}}));
    EXPECT_EQ(stageList::checkFight(false), stageList::Fight::NoTeam) << "after level, strength and attempts";
    team();
    EXPECT_EQ(stageList::checkFight(false), stageList::Fight::Go);
    // A team and attempts are present now, so strength alone can refuse; the check brings up its
    // own toast and returns Refused rather than an outcome for the caller to word.
    player::setStrength(11);
    EXPECT_EQ(stageList::checkFight(false), stageList::Fight::Refused);
    // Too little strength: the exchange, which below its unlock level answers with its toast.
    EXPECT_TRUE(toastShows("体力不足"));
}

TEST_F(StageList, PurchaseCostsRiseAndNeedTheVipAllowanceAndTheDiamonds) {
    progress(json::array({{1, 0, json::array({{101, 0, 3, 2}}), json::array()}}));
    select(g_Dungeon_Difficulty_Hard, 1, 1);
    EXPECT_EQ(stageList::nextPurchaseCost(), 40) << "the third purchase of the day";
    // VIP 0 allows no purchase a day, VIP 2 two, VIP 5 five; two are bought today.
    const struct {
        int vip;
        std::int64_t diamonds;
        stageList::Purchase::Outcome outcome;
    } cases[] = {
        {0, 1000, stageList::Purchase::NoVipAllowance}, {1, 1000, stageList::Purchase::NoVipAllowance},
        {2, 1000, stageList::Purchase::NoVipAllowance}, {3, 1000, stageList::Purchase::Send},
        {5, 1000, stageList::Purchase::Send},           {5, 40, stageList::Purchase::Send},
        {5, 39, stageList::Purchase::NoDiamonds},       {2, 39, stageList::Purchase::NoVipAllowance},
    };
    // Two purchases are made, so a VIP level passes only if it allows a third. Exactly 40 diamonds
    // suffice and 39 do not; with VIP 2 and 39 diamonds both conditions fail and the allowance is
    // reported, since it is checked first.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "VIP " << c.vip << ", " << c.diamonds << " diamonds");
        player::setVipLvl(c.vip);
        player::setMoney(c.diamonds);
        EXPECT_EQ(stageList::checkPurchase().outcome, c.outcome);
    }
}

TEST_F(StageList, AtTheVipAllowanceTheBuyButtonSendsNoPurchase) {
    team();
    player::setVipLvl(2);  // two purchases a day, both made
    player::setMoney(500);
    progress(json::array({{1, 101, json::array({{101, 3, 3, 2}}), json::array()}}));
    auto screen = open(1, 1, g_Dungeon_Difficulty_Hard);
    ASSERT_TRUE(screen);
    // Tapping buy still opens the dialog although the allowance is spent; the refusal comes when
    // its confirm button, tag 100, is tapped, before any request goes out.
    ASSERT_TRUE(tapIn(screen, dungeonSecondaryLayer::kBuyTag));
    auto dialog = smgr::getUILayerByLayerId(g_common_ui_dialog);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(dialog.get(), 100)));
    EXPECT_EQ(sentCount("130005"), 0);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_consume_guide)) << "the VIP way to more purchases";
    EXPECT_EQ(player::getMoney(), 500);
    EXPECT_EQ(dungeonMgr::getCurSectionDungeonBuyTimes(), 2);
}

TEST_F(StageList, ScreenOpensOnTheRuleStageAndKeepsAForcedOneAfterAWin) {
    team();
    progress(json::array({{0, 102, cleared(1, 2), json::array()}}));
    auto screen = open(1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(dungeonMgr::getSectionId(), 3);
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Normal);
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Normal);
    // Cards: stages 1 to 3 open, 4 and 5 locked; a locked card keeps the selection.
    auto strip = host::ui::seekWidgetByTag(screen.get(), dungeonSecondaryLayer::kStripTag);
    ASSERT_TRUE(strip);
    auto card5 = host::ui::seekWidgetByTag(strip.get(), dungeonSecondaryLayer::kCardBase + 5);
    ASSERT_TRUE(card5);
    step(30);  // the strip has scrolled
    ASSERT_TRUE(h.tap(card5));
    EXPECT_TRUE(toastShows("关卡未开启"));
    EXPECT_EQ(dungeonMgr::getSectionId(), 3);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(strip.get(), dungeonSecondaryLayer::kCardBase + 1)));
    EXPECT_EQ(dungeonMgr::getSectionId(), 1);
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kAttemptsTag), "999/999");
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kSweepCountTag), "10");
    EXPECT_FALSE(host::ui::seekWidgetByTag(screen.get(), dungeonSecondaryLayer::kBuyTag)->isVisible());
    // The enemies and drops of the stage.
    EXPECT_TRUE(host::ui::seekWidgetByTag(screen.get(), dungeonSecondaryLayer::kEnemyBase + 1));

    // A win moves the selection to the next stage.
    dungeonMgr::processWinSection(g_Dungeon_Difficulty_Normal, 103, 3);
    // The tap above had moved the selection to stage 1, so going to 4 shows that the rule is
    // applied anew after a win, not that one is added to the current stage.
    EXPECT_EQ(dungeonMgr::getSectionId(), 4);
    smgr::closeAllUILayer();
    step();

    // Forced from a gain path: the stage stays after the win's refresh.
    screen = open(1, 2);
    EXPECT_EQ(dungeonMgr::getSectionId(), 2);
    // By the rule this win would select stage 5; the forced stage 2 holds.
    dungeonMgr::processWinSection(g_Dungeon_Difficulty_Normal, 104, 3);
    EXPECT_EQ(dungeonMgr::getSectionId(), 2);
}

TEST_F(StageList, FightButtonStartsTheBattleOrSaysWhatIsMissing) {
    progress(json::array({{0, 0, json::array(), json::array()}}));
    player::setLevel(1);
    player::setStrength(50);
    auto screen = open(1);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tapIn(screen, dungeonSecondaryLayer::kFightTag));
    EXPECT_TRUE(toastShows("请先设置上阵英雄"));
    // The team is added while the screen stays open, and the second tap succeeds without reopening
    // it, because the check reads the player's state at the tap.
    team();
    ASSERT_TRUE(tapIn(screen, dungeonSecondaryLayer::kFightTag));
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_fight);
    EXPECT_TRUE(smgr::checkLayerExist(g_fight_bg_layer));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon_secondray)) << "the list stays beneath the battle";
}

TEST_F(StageList, SweepSpendsTicketsAndAttemptsOnlyAfterTheServerAccepts) {
    team();
    player::setLevel(20);
    player::setStrength(100);
    progress(json::array({{0, 101, json::array({{101, 3, 0, 0}}), json::array()}}));
    tickets(12);
    auto screen = open(1, 1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kTicketTag), "12");
    ASSERT_TRUE(tapIn(screen, dungeonSecondaryLayer::kSweepManyTag));
    auto body = lastBody("130003");
    // Ten rounds fit because 12 tickets are in the bag and 100 strength covers the 60 needed; the
    // position sent is the bag slot of the tickets.
    EXPECT_EQ(body["count"], 10);
    EXPECT_EQ(body["item_pos"], 7);
    // A refusal touches nothing.
    ASSERT_TRUE(answer("130003", {{"result", 301}}));
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kTicketTag), "12");
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon_sweepresult));

    ASSERT_TRUE(tapIn(screen, dungeonSecondaryLayer::kSweepOnceTag));
    json rounds = json::array({json::array({{8, 1001, 1}})});
    ASSERT_TRUE(answer("130003", {{"result", 0}, {"data", {94, 100, 6, rounds, json::array()}}}));
    // One round costs one ticket and one attempt: 12 becomes 11 and 999 becomes 998. The sweep
    // refused above has left both untouched.
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kTicketTag), "11");
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kAttemptsTag), "998/999");
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon_sweepresult));
}

TEST_F(StageList, ChestClaimsOpenTheRewardOrSayWhy) {
    // Chapter 1: stars 3 with chest 1 (3 stars) not yet taken.
    progress(json::array({{0, 101, json::array({{101, 3, 0, 0}}), json::array()}}));
    auto screen = open(1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kChestProgressTag), "3/3");
    ASSERT_TRUE(tapIn(screen, dungeonSecondaryLayer::kChestTag));
    auto body = lastBody("130004");
    EXPECT_EQ(body["num"], 1);
    ASSERT_TRUE(answer("130004", {{"result", 0}, {"data", {{"item_list", json::array({{9, 1001, 5}})}}}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
    // With the first chest taken the goal moves from 3 stars to the next chest's 15, so the same
    // button now refuses: 3 stars are fewer than 15.
    EXPECT_EQ(textIn(screen, dungeonSecondaryLayer::kChestProgressTag), "3/15");
    smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_addNewFellow)) << "the chest holds a hero";
    smgr::removeLayerByTag(g_common_ui_addNewFellow);
    ASSERT_TRUE(tapIn(screen, dungeonSecondaryLayer::kChestTag));
    EXPECT_TRUE(toastShows("星星还没攒够哦"));
    EXPECT_EQ(stageList::messageOf(stageList::Chest::AllTaken), "本章宝箱奖励都领取完啦，到下一章去试试吧");
}

TEST_F(StageList, BuyButtonShowsOnlyWithNoAttemptsLeftAndChargesAfterAcceptance) {
    team();
    player::setVipLvl(5);
    player::setMoney(500);
    progress(json::array({{1, 101, json::array({{101, 3, 3, 2}}), json::array()}}));
    auto screen = open(1, 1, g_Dungeon_Difficulty_Hard);
    ASSERT_TRUE(screen);
    auto buy = host::ui::seekWidgetByTag(screen.get(), dungeonSecondaryLayer::kBuyTag);
    ASSERT_TRUE(buy->isVisible());
    ASSERT_TRUE(h.tap(buy));
    auto dialog = smgr::getUILayerByLayerId(g_common_ui_dialog);
    ASSERT_TRUE(dialog);
    EXPECT_NE(testsupport::Harness::textOf(host::ui::seekWidgetByTag(dialog.get(), 200).get()).find("40"),
              std::string::npos);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(dialog.get(), 100)));
    auto body = lastBody("130005");
    EXPECT_EQ(body["cost"], 40);
    EXPECT_EQ(player::getMoney(), 500) << "nothing charged before the reply";
    ASSERT_TRUE(answer("130005", {{"result", 0}}));
    EXPECT_EQ(player::getMoney(), 460);
    EXPECT_EQ(dungeonMgr::getCurSectionDungeonBuyTimes(), 3);
    EXPECT_TRUE(toastShows("购买成功！！挑战次数已重置。"));
    // The purchase gives the attempts back, so the button that was fetched before the reply hides
    // in place.
    EXPECT_FALSE(buy->isVisible());
}

TEST_F(StageList, LeavingSetsTheNormalTypeAndTellsTheGainPaths) {
    progress(json::array({{0, 0, json::array(), json::array()}}));
    int told = 0;
    eventmgr::registerEvent(g_Event_Refresh_ItemGainPath, this, [&](const EventArgs&) { ++told; });
    open(1);
    // Opening the screen sets the normal type already, so it is changed here to show that closing
    // sets it again.
    player::setFormationType(g_Formation_Type_Arena);
    smgr::closeCurUILayer();
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Normal);
    EXPECT_EQ(told, 1);
    eventmgr::unregisterEvent(g_Event_Refresh_ItemGainPath, this);
}

}  // namespace
