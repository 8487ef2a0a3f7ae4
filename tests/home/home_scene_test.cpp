// The home scene: its entrances, the cup, the NPC dots, the idle beat and the tutorial hook.
#include <map>
#include <set>
#include <tuple>

#include "game/define/funcIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/guideManager.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/Home/HomeView.h"
#include "home/fixture.h"
#include "host/SkeletonAnimation.h"
#include "host/ui/Widget.h"

namespace {

using homeView::Dot;
using homeView::GuideThen;
using homeView::Release;

// The first tests call the home view's rules directly, with no scene: which action an entrance
// triggers, what a dot signal does, when a figure moves and where a tutorial tap leads. The scene
// tests then build the real layer, find its widgets by tag and drive it with taps, signals and
// frames. There the layer must be attached to the scene and stepped before signals count, since
// those sent while it is detached are lost. The last test needs no layer and checks only the
// signal raised after an unlock.
TEST(HomeRules, EachEntranceOpensItsScreenBehindItsFunctionWithItsSound) {
    struct Case {
        int tag;
        const char* sound;
        int funcId;
        Release::What what;
        int layerId;
    };
    // A funcId of 0 means the entrance has no unlock to pass. A layerId of 0 goes with the two
    // actions that name no screen: the coffee claim and the family, which opens by what the server
    // answers.
    const Case cases[] = {
        {g_DUNGEON_TAG, "ui_open.mp3", 0, Release::OpenScreen, g_common_ui_dungeon},
        {g_ACTIVITY_TAG, "ui_open.mp3", 0, Release::OpenScreen, g_common_ui_activity},
        {g_SPECIAL_DUNGEON_TAG, "ui_open.mp3", 0, Release::OpenScreen, g_common_ui_sdungeon_entry},
        {g_SUMMON_TAG, "ui_open.mp3", g_Func_Summon_Id, Release::OpenScreen, g_common_ui_summon_something},
        {g_COFFEE_TAG, "ui_click.mp3", 0, Release::ClaimCoffee, 0},
        {g_RANK_TAG, "ui_click.mp3", g_Func_Rank_Id, Release::OpenScreen, g_common_ui_rank},
        {g_FAMILY_TAG, "ui_click.mp3", g_Func_Family_Id, Release::OpenFamily, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto r = homeView::onRelease(c.tag);
        ASSERT_TRUE(r);
        EXPECT_STREQ(r->sound, c.sound);
        EXPECT_EQ(r->funcId, c.funcId);
        EXPECT_EQ(r->what, c.what);
        EXPECT_EQ(r->layerId, c.layerId);
    }
    // A tag outside the table gives an empty result, not a default action.
    EXPECT_FALSE(homeView::onRelease(107));
}

TEST(HomeRules, DotSignals) {
    struct Case {
        int tag;
        int count;
        bool built, summonUnlocked;
        Dot effect;
    };
    // The summon flag matters for the summon tag alone: the dungeon, rank and family rows pass
    // false and still take effect. Positive counts above 1 act like 1, and -1 hides a dot just as
    // 0 does.
    const Case cases[] = {
        {g_DUNGEON_TAG, 1, false, true, Dot::Nothing},  // before the widgets exist
        {g_SUMMON_TAG, 1, true, false, Dot::Nothing},   // summons still locked
        {g_SUMMON_TAG, 1, true, true, Dot::ShowDot},       {g_COFFEE_TAG, 0, true, false, Dot::CupUnavailable},
        {g_COFFEE_TAG, 2, true, false, Dot::CupAvailable}, {g_DUNGEON_TAG, 1, true, false, Dot::ShowDot},
        {g_RANK_TAG, 3, true, false, Dot::ShowDot},        {g_FAMILY_TAG, 0, true, false, Dot::HideDot},
        {g_ACTIVITY_TAG, -1, true, false, Dot::HideDot},
    };
    for (const Case& c : cases)
        EXPECT_EQ(homeView::dotEffect(c.tag, c.count, c.built, c.summonUnlocked), c.effect) << c.tag << " " << c.count;
}

TEST(HomeRules, TheIdleBeatStartsAtTwoSecondsThenWaitsOneToThreeAndPicksEveryFigure) {
    homeView::IdleTimer idle(7);
    EXPECT_FALSE(idle.step(1.9f));
    // 1.9 + 0.2 is 2.1, just past the first threshold of 2.
    auto first = idle.step(0.2f);
    ASSERT_TRUE(first);
    std::set<int> picked;
    std::set<float> waits;
    // With 300 rounds, a missing wait or figure points to the picking and not to chance.
    for (int i = 0; i < 300; ++i) {
        float wait = idle.threshold();
        waits.insert(wait);
        // Also shows that the timer restarts from zero after a beat. If the 0.1 left over from the
        // first beat were carried on, a wait of 1 would already stand at 1.09 here and fire too
        // early.
        EXPECT_FALSE(idle.step(wait - 0.01f)) << "not before the threshold";
        // Brings the total to 0.01 past the threshold, enough to fire despite rounding.
        auto tag = idle.step(0.02f);
        ASSERT_TRUE(tag);
        picked.insert(*tag);
    }
    EXPECT_EQ(picked, (std::set<int>{g_ACTIVITY_TAG, g_SPECIAL_DUNGEON_TAG, g_SUMMON_TAG}));
    EXPECT_EQ(waits, (std::set<float>{1, 2, 3}));
}

TEST(HomeRules, TutorialTapsLeadOnByTheStepBefore) {
    struct Case {
        int step;
        GuideThen then;
    };
    // The key is the step that was tapped, not the one that follows. Step 3 opens the dungeon
    // while step 4 does nothing, so passing the number after it has advanced would lose the
    // action.
    for (Case c : {Case{1, GuideThen::GuideAgain}, Case{62, GuideThen::GuideAgain}, Case{3, GuideThen::OpenDungeon},
                   Case{200, GuideThen::OpenDungeon}, Case{12, GuideThen::LayerGuide}, Case{187, GuideThen::LayerGuide},
                   Case{41, GuideThen::OpenSummon}, Case{140, GuideThen::OpenRank}, Case{262, GuideThen::RemoveOverlay},
                   Case{210, GuideThen::OpenSpecialDungeon}, Case{230, GuideThen::OpenSpecialDungeon},
                   Case{4, GuideThen::Nothing}})
        EXPECT_EQ(homeView::guideThen(c.step), c.then) << c.step;
}

class HomeScene : public HomeTest {
protected:
    // The layer is built first and then attached. The closing step runs a frame, so tests start
    // from a scene that is already running.
    void SetUp() override {
        HomeTest::SetUp();
        homeLayer::initLayer();
        homeLayer::addRoleView();
        scene()->addChild(homeLayer::getForeLayer(), g_main_ui_homeLayer, g_main_ui_homeLayer);
        step();
    }
    // The home layer is released before the base fixture takes down what it was built on.
    void TearDown() override {
        homeLayer::release();
        familyMgr::init();
        HomeTest::TearDown();
    }
    static host::ui::WidgetPtr w(int tag) { return host::ui::seekWidgetByTag(homeLayer::getForeLayer(), tag); }
    // The plate is found by an offset tag, and the dot on it carries the entrance's own tag. A
    // missing plate or dot reads as false, so a false result does not tell a hidden dot from one
    // never created.
    static bool plateDot(int tag) {
        auto plate = w(homeView::kTitleTagBase + tag);
        auto dot = plate ? plate->getChildByTag(tag) : nullptr;
        return dot && dot->isVisible();
    }
    // Requires the cup widget to exist; there is no null check on it.
    static host::NodePtr cupPart(int tag) { return w(g_COFFEE_TAG)->getChildByTag(tag); }
    // Goes through the manager instead of calling the layer, so the layer's own listening is
    // tested too.
    void npcSignal(int tag, int count) { mainLayerMgr::setMainMenuNotify(tag, count, g_Tips_Type_Npc); }
};

TEST_F(HomeScene, BuildsEveryEntranceOfTheTableWithItsPlateAndPlaysTheHomeMusic) {
    EXPECT_EQ(amgr::curMusic().value_or(""), homeLayer::kMainMusic);
    // The cup is left out because it starts without touch, which is checked separately below.
    for (int tag : {g_DUNGEON_TAG, g_ACTIVITY_TAG, g_SPECIAL_DUNGEON_TAG, g_SUMMON_TAG, g_RANK_TAG, g_FAMILY_TAG}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(w(tag));
        EXPECT_TRUE(w(tag)->isTouchEnabled());
        EXPECT_TRUE(w(homeView::kTitleTagBase + tag));
    }
    for (int tag : {g_ACTIVITY_TAG, g_SPECIAL_DUNGEON_TAG, g_SUMMON_TAG}) {
        EXPECT_EQ(w(tag)->getOpacity(), 0) << "an animated figure's touch image takes touches unseen";
        // The pressed picture exists from the start and is only hidden, so a press has just to
        // show it.
        EXPECT_FALSE(w(homeView::kPressedTagBase + tag)->isVisible());
    }
    EXPECT_EQ(w(g_DUNGEON_TAG)->getOpacity(), 255) << "a picture's touch image shows";
    EXPECT_FALSE(w(g_COFFEE_TAG)->isTouchEnabled()) << "the cup waits for its first signal";
    EXPECT_TRUE(cupPart(homeView::kCoffeeImageTag)->isVisible());
}

TEST_F(HomeScene, PressingAFigureSwapsItForItsPressedPictureUntilTheTouchEnds) {
    auto touch = w(g_SPECIAL_DUNGEON_TAG);
    // The centre of the widget in world coordinates, which is what the touch helpers take.
    host::Vec2 at = touch->convertToWorldSpace({touch->getContentSize().width / 2, touch->getContentSize().height / 2});
    // Began and ended are sent separately because a whole tap would leave no moment to check the
    // held state.
    h.touchBegan(at);
    EXPECT_TRUE(w(homeView::kPressedTagBase + g_SPECIAL_DUNGEON_TAG)->isVisible());
    EXPECT_EQ(touch->getOpacity(), 255);
    h.touchEnded(at);
    EXPECT_FALSE(w(homeView::kPressedTagBase + g_SPECIAL_DUNGEON_TAG)->isVisible());
    EXPECT_EQ(touch->getOpacity(), 0);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_sdungeon_entry));
}

TEST_F(HomeScene, LockedEntrancesToastTheirLevelAndOpenNothingOthersAlwaysOpen) {
    player::setLevel(1);
    // The tap itself succeeds on a locked entrance, since the widget still takes touches. The lock
    // is checked on release and answers with the toast.
    ASSERT_TRUE(h.tap(w(g_SUMMON_TAG)));
    EXPECT_TRUE(toastShows("3级解锁"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_summon_something));
    ASSERT_TRUE(h.tap(w(g_FAMILY_TAG)));
    EXPECT_TRUE(toastShows("25级解锁"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_familyList));
    // Has no function id, so it opens even at level 1.
    ASSERT_TRUE(h.tap(w(g_ACTIVITY_TAG)));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_activity));
    smgr::closeAllUILayer();
    player::setLevel(30);
    ASSERT_TRUE(h.tap(w(g_FAMILY_TAG)));
    // The family tap only sends a request, and which screen opens depends on the reply. Level 30
    // is past the 25 needed, so the request does go out.
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, nlohmann::json{{"result", 500}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_familyList)) << "no family yet: the family list";
}

TEST_F(HomeScene, TheCupFollowsItsSignalAndClaimsOnceWhileTheClaimIsOut) {
    npcSignal(g_COFFEE_TAG, 0);
    EXPECT_FALSE(w(g_COFFEE_TAG)->isTouchEnabled());
    EXPECT_FALSE(cupPart(homeView::kCoffeeImageTag)->isVisible());
    // The smoke is taken away by moving it far off the screen, not by hiding it, so its position
    // is what has to be checked.
    EXPECT_EQ(cupPart(homeView::kCoffeeSmokeTag)->getPosition(), (host::Vec2{-9999, -9999}));
    npcSignal(g_COFFEE_TAG, 2);
    EXPECT_TRUE(w(g_COFFEE_TAG)->isTouchEnabled());
    EXPECT_TRUE(cupPart(homeView::kCoffeeImageTag)->isVisible());
    EXPECT_NE(cupPart(homeView::kCoffeeSmokeTag)->getPosition(), (host::Vec2{-9999, -9999}));
    ASSERT_TRUE(h.tap(w(g_COFFEE_TAG)));
    EXPECT_FALSE(w(g_COFFEE_TAG)->isTouchEnabled()) << "the claim takes the cup's touches while it is out";
    // Gives the cup its touches back while the claim is still unanswered. The next tap therefore
    // reaches the claim code, and only the check for an open claim can stop a second request.
    npcSignal(g_COFFEE_TAG, 1);
    ASSERT_TRUE(h.tap(w(g_COFFEE_TAG)));
    EXPECT_EQ(sentCount(g_C2G_REQ_COFFEE_TO_MONEY), 1) << "a second tap while the claim is out sends nothing";
}

TEST_F(HomeScene, NpcDotsSitOnTheTitlePlatesAndSummonsWaitForTheirUnlock) {
    // Below the level 3 that summons need, so the signal is dropped. The same signal is sent again
    // after the level rises.
    player::setLevel(1);
    npcSignal(g_SUMMON_TAG, 1);
    EXPECT_FALSE(plateDot(g_SUMMON_TAG));
    player::setLevel(3);
    npcSignal(g_SUMMON_TAG, 1);
    EXPECT_TRUE(plateDot(g_SUMMON_TAG));
    for (int tag : {g_DUNGEON_TAG, g_RANK_TAG}) {
        npcSignal(tag, 1);
        EXPECT_TRUE(plateDot(tag)) << tag;
        npcSignal(tag, 0);
        EXPECT_FALSE(plateDot(tag)) << tag;
    }
    auto plate = w(homeView::kTitleTagBase + g_RANK_TAG);
    auto dot = plate->getChildByTag(g_RANK_TAG);
    // The dot sits 10 units short of the plate's width and height: a plate of 120 by 40 would have
    // it at (110, 30).
    EXPECT_EQ(dot->getPosition(),
              (host::Vec2{plate->getContentSize().width - 10, plate->getContentSize().height - 10}));
}

TEST_F(HomeScene, OffTheSceneTheDotsAreLostAndTheIdleBeatStops) {
    // Fetched before the removal, because the same node is attached again below.
    auto root = homeLayer::getForeLayer();
    root->removeFromParent();
    npcSignal(g_DUNGEON_TAG, 1);
    // The lookup starts at the layer and not at the scene, so it still works while detached. False
    // here means that the signal had no effect.
    EXPECT_FALSE(plateDot(g_DUNGEON_TAG));
    scene()->addChild(root, g_main_ui_homeLayer, g_main_ui_homeLayer);
    step();
    npcSignal(g_DUNGEON_TAG, 1);
    EXPECT_TRUE(plateDot(g_DUNGEON_TAG));
}

TEST_F(HomeScene, TheIdleBeatReplaysAFigureFromTheStart) {
    std::map<int, int> starts;
    for (auto& child : w(0)->getChildren())
        if (auto s = std::dynamic_pointer_cast<host::SkeletonAnimation>(child)) {
            // The listener captures the tag and not the animation pointer, so the animation does
            // not end up holding a reference to itself.
            int tag = s->getTag();
            s->setStartListener([&starts, tag](const host::TrackEntry&) { ++starts[tag]; });
        }
    // Twelve seconds at 60 frames each.
    step(60 * 12);
    int total = 0;
    for (auto [tag, n] : starts) total += n;
    // The slowest run starts figures at 2, 5, 8 and 11 seconds, which is exactly four. A shorter
    // run or a longer wait would break this bound.
    EXPECT_GE(total, 4) << "at least one start every three seconds";
}

TEST_F(HomeScene, TutorialStepThreeOnTheDoorOpensTheDungeonMapAndAStepWithoutAWidgetShowsNothing) {
    guideMgr::setCurGuideId(3);
    homeLayer::doGuide();
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    step();
    // A point away from the door. It must neither open the map nor use up the step, or the tap
    // below would not find step 3 waiting.
    h.tapAt({5, 635});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon)) << "a tap outside the door does nothing";
    ASSERT_TRUE(h.tap(w(g_DUNGEON_TAG)));
    // The step moves on to 4, yet the dungeon opens by the rule for step 3.
    EXPECT_EQ(guideMgr::getCurGuideId(), 4);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon));

    // Takes away the opened screen and the tutorial overlay before the fixture releases the home
    // layer.
    smgr::closeAllUILayer();
    smgr::removeGuideLayer();
}

}  // namespace

namespace {

// After the summon unlock its dot follows both summon modules, as the tips reply lights it.
TEST_F(HomeTest, TheSummonUnlockLightsTheDotFromEitherSummonModule) {
    // The level at which summons unlock; below it the dot would stay off whatever the counts.
    player::setLevel(3);
    // Either count is enough to light the dot. With both at 0 a signal of 0 must still be sent,
    // since no signal at all would compare as empty and fail.
    for (auto [normal, nice, lit] : {std::tuple{1, 0, 1}, {0, 1, 1}, {0, 0, 0}}) {
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(
            tips(nlohmann::json::array({{g_MODULE_NORMAL_SUMMON, normal}, {g_MOUDLE_SUMMON, nice}}))));
        // The tips reply can raise the same signal, so it is cleared to leave only what the
        // refresh sends.
        signals.clear();
        // Takes the id of the unlocked function, not one of the two module numbers, and has to
        // look up both counts itself.
        mainLayerMgr::refreshTipsView(g_Func_Summon_Id);
        EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_SUMMON_TAG), lit) << normal << nice;
    }
}

}  // namespace
