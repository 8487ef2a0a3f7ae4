// The victory and defeat screens as a battle's end opens them: the stars and their flashes, the
// entrance that gates the continue button, the follow-up events, the tutorial steps the victory screen
// serves (and only those), the player's bar, and the defeat screen's button that works at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fight/fixture.h"
#include "game/base/fellow.h"
#include "game/base/player.h"
#include "game/common/toolNode.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/WinOrLose/LoseUI.h"
#include "game/ui/WinOrLose/WinUI.h"
#include "game/ui/WinOrLose/resultView.h"
#include "host/ui/LoadingBar.h"
#include "support/GameHarness.h"

namespace {

namespace view = resultView;

TEST(ResultView, PlayerBarIsTheShareOfTheLevelsExperienceAndNeverDividesByNothing) {
    struct Case {
        std::int64_t exp;
        int level;
        std::optional<std::int64_t> before;
        // Divides the experience earned beyond the level before. With 12 held, 10 before and 5
        // needed, (12 - 10) / 5 gives 40; with 40 held the share would be 600 percent and is held
        // at 100. Zero or less gives no value at all, which is different from an empty bar.
        std::int64_t perExp;
        std::optional<float> percent;
    } cases[] = {
        {3, 1, std::nullopt, 5, 60},   // level 1: all of it
        {12, 3, 10, 5, 40},            // the part beyond the level before
        {12, 3, std::nullopt, 5, 0},   // no row before: none counted
        {12, 3, 10, 0, std::nullopt},  // no experience to the next level: the bar keeps its value
        {12, 3, 10, -4, std::nullopt},
        {40, 3, 10, 5, 100},  // never past full
    };
    for (const auto& c : cases) EXPECT_EQ(view::expPercent(c.exp, c.level, c.before, c.perExp), c.percent) << c.exp;
    // The same figures as the second case, now looked up by level: this holds only while the level
    // table gives level 3 the share of that case. A level without a row gives no value.
    EXPECT_EQ(view::playerExpPercent(12, 3), 40.0f) << "from the level table";
    EXPECT_EQ(view::playerExpPercent(12, 100000), std::nullopt);
}

TEST(ResultView, VictoryServesOnlyItsOwnTutorialStepsAndTheirTaps) {
    EXPECT_TRUE(view::servesGuideRow(guideMgr::getGuideInfoById(7)));
    EXPECT_TRUE(view::servesGuideRow(guideMgr::getGuideInfoById(233)));
    EXPECT_FALSE(view::servesGuideRow(guideMgr::getGuideInfoById(6))) << "a step of the stage screen";
    EXPECT_FALSE(view::servesGuideRow(guideMgr::getGuideInfoById(232)));
    // A step id without a row yields a null row, so null must be answered with false and not read.
    EXPECT_FALSE(view::servesGuideRow(nullptr));
    for (int step : {7, 24, 28, 66, 93, 113, 207, 220, 233})
        EXPECT_EQ(view::guideTap(step), view::GuideTap::LeaveAndJump);
    for (int step : {37, 56}) EXPECT_EQ(view::guideTap(step), view::GuideTap::Advance);
    for (int step : {0, 6, 12, 92}) EXPECT_EQ(view::guideTap(step), view::GuideTap::Nothing);
    // The two rectangles differ in origin and size, so each answer below shows which one was
    // chosen: the button when there is one, otherwise the whole visible area.
    host::Rect visible{0, 0, 1136, 640}, button{468, 64, 200, 64};
    EXPECT_EQ(view::guideTapArea(101, button, visible), button);
    EXPECT_EQ(view::guideTapArea(101, std::nullopt, visible), visible);
    // Layout 104 ignores the button that is passed in and puts the area far off the screen, where
    // no touch can land.
    EXPECT_EQ(view::guideTapArea(104, button, visible).origin, host::Vec2(-99999, -99999));
}

// Counts the events a result screen raises when it is left, so that a test can tell which
// follow-ups came and when. The address of each counter is also the key its listener is registered
// under, which keeps the three registrations apart.
class ResultsTest : public testsupport::GameTest {
protected:
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    int scrolls = 0, unlocks = 0, closes = 0;
    std::pair<int, int> unlocked;

    void SetUp() override {
        GameTest::SetUp();
        h.runScene();
        smgr::enterGame();
        fightMgr::setPresenter(presenter);
        eventmgr::registerEvent(g_Event_Dungeon_AutoScrollSection, &scrolls, [this](const EventArgs&) { ++scrolls; });
        eventmgr::registerEvent(g_Event_Detention_Unlock, &unlocks, [this](const EventArgs& a) {
            ++unlocks;
            unlocked = {eventArg<int>(a, 0), eventArg<int>(a, 1)};
        });
        eventmgr::registerEvent(g_Event_CloseFightLayer, &closes, [this](const EventArgs&) { ++closes; });
    }
    void TearDown() override {
        smgr::reset();
        fightMgr::setPresenter(nullptr);
        fightMgr::ReleaseFightInfo();
        GameTest::TearDown();
    }
    // A friend battle of three on the battlefield, ended with the fallen given: its result screen opens
    // at once.
    void endBattle(bool won, int fallen) {
        // One set of figures serves all four fighters, since only who has fallen matters here. A
        // failed ASSERT in this helper leaves the helper alone, and the calling test runs on.
        auto f = fighter(1, 1000, 10, 10);
        ASSERT_TRUE(fightMgr::InitFightInfo(duel({f, f, f}, {f})));
        dungeonMgr::setDungeonType(g_Dungeon_Type_Friend);
        // Stands for the battlefield, so that the tests of the continue and close buttons can see
        // that leaving removes it along with the result screen.
        smgr::getCurScenePtr()->addChild(host::Layer::create(), g_fight_bg_layer, g_fight_bg_layer);
        // The deaths must be in place before the result is set, because the screen opens from that
        // call and shows the stars: none fallen gives 3, one gives 2, two give 1.
        for (int pos = 1; pos <= fallen; ++pos) fightMgr::GetFightRoleByRolePos(pos)->setCurRoleState(g_State_Death);
        fightMgr::SetFightResult(won);
        h.step();
    }
    static std::shared_ptr<winLayer> victory() { return layer<winLayer>(g_fight_resultWin_layer); }
    // Moves the clock and pumps the event queue once, without stepping the scene, so animations
    // stand still. Waits add up over calls: 0.2 and then 0.35 reach an event due at 0.5.
    void waitDelayed(double seconds) {
        clock.advance(seconds);
        eventmgr::update(0);
    }
};

TEST_F(ResultsTest, VictoryShowsTheBattlesStarsAndTheirFlashesEndTheEntrance) {
    struct Case {
        int fallen, stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        endBattle(true, c.fallen);
        ASSERT_EQ(fightMgr::GetFightStar(), c.stars);
        auto win = victory();
        ASSERT_TRUE(win);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.findWidget(winLayer::kStarBase + i)->isVisible());
        h.stepSeconds(0.3f);
        EXPECT_FALSE(h.findWidget(winLayer::kStarBase)->isVisible()) << "star 1 stamps in at 0.33 s";
        // Now about 0.75 s after the opening, by which time the last earned star has stamped in.
        h.stepSeconds(0.45f);
        // With two stars the indexes 0 and 1 are visible and 2 stays hidden, so an unearned star
        // must never appear, however long the wait.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h.findWidget(winLayer::kStarBase + i)->isVisible(), i < c.stars) << "star " << i + 1;
        EXPECT_EQ(h.findWidget(winLayer::kStarBase)->getScale(), 1);
        h.stepSeconds(3);
        EXPECT_EQ(win->starFlashesStarted(), c.stars);
        EXPECT_TRUE(win->entranceEnded());
        // Clears the screens before the next case. A result screen that is still showing is kept
        // when another is asked for, and the next case would then be checked against the old
        // stars.
        smgr::removeFightLayer();
    }
}

TEST_F(ResultsTest, EntranceEndsEvenWhenTheStarFlashCannotBeBuilt) {
    auto path = h.writableDir() + "qmCache/Ani/effect/effect1031_config.plist";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The configuration is well formed but its only frame names an image that does not exist, so
    // the failure comes when the flash is built.
    std::ofstream(path) << R"({"effect1031": ["0.1", "Ani/effect/none/missing_01.png"]})";
    // Must follow the writing of the file and precede the battle, so that the flash is looked up
    // afresh and not taken from what was loaded earlier.
    animgr::reset();
    endBattle(true, 0);
    // No flash can report its end here, so the entrance has to finish without one; otherwise the
    // continue button would stay dead.
    h.stepSeconds(1);
    EXPECT_TRUE(victory()->entranceEnded());
    ASSERT_TRUE(h.tap(winLayer::kContinueTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_resultWin_layer));
}

TEST_F(ResultsTest, ContinueActsOnlyAfterTheEntranceThenLeavesTheBattleAndRaisesTheFollowUps) {
    endBattle(true, 0);
    h.stepSeconds(0.1f);
    ASSERT_TRUE(h.tap(winLayer::kContinueTag));
    EXPECT_TRUE(smgr::checkLayerExist(g_fight_resultWin_layer)) << "during the entrance only the click sound";
    h.stepSeconds(4);
    ASSERT_TRUE(victory()->entranceEnded());
    ASSERT_TRUE(h.tap(winLayer::kContinueTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_resultWin_layer));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_bg_layer));
    EXPECT_EQ(closes, 1);
    // The battle closes within the tap itself, but the scroll is a delayed event: still zero here,
    // and raised once the clock has moved 0.11 s.
    EXPECT_EQ(scrolls, 0);
    waitDelayed(0.11);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(unlocks, 0) << "only after a detention-house fight";

    // After a detention-house fight the room unlocks half a second later.
    detentionHouseMgr::setCurRoomInfo(3, 2);
    // The type and the room are set before the screen is opened again and left, as the unlock
    // depends on the one and carries the other as its two arguments.
    dungeonMgr::setDungeonType(g_Dungeon_Type_Detention);
    smgr::openScreen(g_fight_resultWin_layer);
    h.stepSeconds(4);
    ASSERT_TRUE(h.tap(winLayer::kContinueTag));
    waitDelayed(0.2);
    EXPECT_EQ(unlocks, 0);
    waitDelayed(0.35);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(unlocked, std::make_pair(3, 2));
}

TEST_F(ResultsTest, GuidedWinPointsAtContinueAfterThePanelAndItsTapMovesTheTutorialOn) {
    // Set before the battle ends, because the guide overlay is expected as soon as the result
    // screen opens.
    guideMgr::setCurGuideId(7);
    endBattle(true, 0);
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    auto overlay = smgr::getUILayerByLayerId(g_common_ui_guide);
    EXPECT_EQ(overlay->getPositionY(), -9999) << "out of sight while the panel fades in";
    h.stepSeconds(0.35f);
    EXPECT_EQ(overlay->getPositionY(), 0);
    auto button = h.findWidget(winLayer::kContinueTag);
    EXPECT_EQ(guideMgr::getTapRect(), tool::getBoundingBoxInScreen(button.get(), false));
    // Taps a point on the screen and not the widget by its tag, so the touch has to pass through
    // the overlay lying over the button.
    h.tapAt(button->getWorldCenter());
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_resultWin_layer));
    EXPECT_EQ(guideMgr::getCurGuideId(), 12);
    // One second is longer than both delays, 0.11 s for the scroll and half a second for the
    // unlock, so a follow-up merely on its way would be caught.
    waitDelayed(1);
    EXPECT_EQ(scrolls + unlocks, 0) << "the tutorial tap raises neither follow-up";
}

TEST_F(ResultsTest, WinDuringAnUnrelatedTutorialStepIsNotLocked) {
    guideMgr::setCurGuideId(232);  // a step of the arena screen
    endBattle(true, 0);
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    // Looks again after the entrance, since an overlay that came late would lock the button just
    // as well.
    h.stepSeconds(4);
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    ASSERT_TRUE(h.tap(winLayer::kContinueTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_resultWin_layer));
}

TEST_F(ResultsTest, VictoryShowsThePlayersLevelAndBarAndOpensTheOwedLevelUpAfterTheEntrance) {
    player::setLevel(3);
    player::setExp(12, true);
    // The level-up is owed before the battle ends; the screen must hold it back until its entrance
    // is over.
    player::setLevelUpStart(true);
    endBattle(true, 0);
    EXPECT_EQ(h.textOf(winLayer::kLevelTag), "3");
    EXPECT_FLOAT_EQ(h.findWidget<host::ui::LoadingBar>(winLayer::kPlayerBarTag)->getPercent(), 40);
    EXPECT_EQ(h.textOf(winLayer::kExpTag), "0") << "a friend battle gains nothing";
    EXPECT_EQ(h.textOf(winLayer::kCoinTag), "0");
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));
    // A level-up confirmed while the screen shows refreshes the level and the bar.
    player::setLevel(4);
    player::setExp(20, true);
    eventmgr::dispatchEvent(g_Event_MainMenu_PlayerLvl, 0);
    EXPECT_EQ(h.textOf(winLayer::kLevelTag), "4");
    EXPECT_FLOAT_EQ(h.findWidget<host::ui::LoadingBar>(winLayer::kPlayerBarTag)->getPercent(),
                    *view::playerExpPercent(20, 4));
    // Guards the check above: if level 4 also came to 40 percent, a bar that was never refreshed
    // would pass.
    EXPECT_NE(*view::playerExpPercent(20, 4), 40);
    h.stepSeconds(4);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_levelUp));
    // Opening the level-up screen settles the debt, so it is not owed a second time.
    EXPECT_FALSE(player::getLevelUpStart());
}

TEST_F(ResultsTest, StoryWinShowsATileForEachHeroOfTheBattleListAndTheItemsWon) {
    // Each hero is owned, taken off the rest list and then put on the battle list, from which the
    // screen builds its tiles in order.
    for (std::int64_t career : {101, 102}) {
        auto hero = fellow::make(career);
        hero->setLevel(5);
        player::addFellow(career, hero);
        player::removeFellowIdFromRestFellowIdList(career);
        player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(career);
    }
    endBattle(true, 0);
    // The removal has to come first: asking for a screen that is already showing keeps the old
    // one, with the friend battle's zeros.
    smgr::removeLayerByTag(g_fight_resultWin_layer);  // opened as a friend battle's; a story stage's now
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    // The stage's reply: 30 coin, 8 experience, 6 for each hero, two kinds of item.
    ASSERT_TRUE(
        dungeonMgr::processDungeonFightResult(R"({"result":0,"data_list":[20,30,8,6,[[1,1001,2],[2,2001,1]]]})"));
    smgr::openScreen(g_fight_resultWin_layer);
    EXPECT_EQ(h.textOf(winLayer::kExpTag), "8");
    EXPECT_EQ(h.textOf(winLayer::kCoinTag), "30");
    auto heroes = h.findWidget(winLayer::kHeroPanelTag);
    ASSERT_TRUE(heroes);
    auto first = heroes->getChildByTag(winLayer::kHeroTileBase),
         second = heroes->getChildByTag(winLayer::kHeroTileBase + 1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(heroes->getChildByTag(winLayer::kHeroTileBase + 2)) << "the battle list has no third hero";
    EXPECT_FLOAT_EQ(second->getPositionX() - first->getPositionX(), winLayer::kHeroSpacing);
    // Read before any time passes, while the tile is still at its starting height; it comes to
    // rest 60 lower.
    float raised = first->getPositionY();
    h.stepSeconds(0.35f);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(first->getPositionY(), raised - 60);
    auto rewards = h.findWidget(winLayer::kRewardPanelTag);
    auto item1 = rewards->getChildByTag(winLayer::kItemTileBase),
         item2 = rewards->getChildByTag(winLayer::kItemTileBase + 1);
    ASSERT_TRUE(item1 && item2);
    EXPECT_FLOAT_EQ(item2->getPositionX() - item1->getPositionX(), winLayer::kItemSpacing);
    // The count is the last number of the first item in the reply, [1,1001,2].
    EXPECT_EQ(testsupport::Harness::textOf(static_cast<bagGrid*>(item1.get())->countLabel()), "2");
    h.stepSeconds(4);
    EXPECT_TRUE(victory()->entranceEnded());
}

TEST_F(ResultsTest, DefeatButtonLeavesTheBattleAtOnceAndRaisesNoFollowUp) {
    // All three of the player's fighters fall, which makes it a full defeat.
    endBattle(false, 3);
    ASSERT_TRUE(layer<loseLayer>(g_fight_resultLose_layer));
    EXPECT_FALSE(h.findWidget(loseLayer::kLowerPanels[0])->isVisible());
    h.stepSeconds(0.3f);
    EXPECT_TRUE(h.findWidget(loseLayer::kLowerPanels[0])->isVisible()) << "the first lower panel at 0.25 s";
    EXPECT_FALSE(h.findWidget(loseLayer::kLowerPanels[1])->isVisible()) << "the second at 0.35 s";
    // Tapped while the second panel is still hidden, which shows that this button does not wait
    // for an entrance as the victory screen's does.
    ASSERT_TRUE(h.tap(loseLayer::kCloseTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_resultLose_layer));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_bg_layer));
    EXPECT_EQ(closes, 1);
    waitDelayed(1);
    EXPECT_EQ(scrolls + unlocks, 0);
}

TEST_F(ResultsTest, AResultScreenOpensOnceWhileItShows) {
    endBattle(true, 0);
    // Holding the pointer keeps the first screen alive, so a newly made one could not take its
    // address and pass as the same.
    auto first = victory();
    smgr::openScreen(g_fight_resultWin_layer);
    EXPECT_EQ(victory(), first);
}

}  // namespace
