// The battle controls over a battle built headless: the portrait row, the automatic-fighting gate, the
// portraits' clickable, queued and fallen looks, the transformation tutorial, the wave bar and the
// round label, the cut-ins that pace the battle, and the way out of a battle whose result was refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fight/fixture.h"
#include "game/base/player.h"
#include "game/define/layerIds.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fight/UIFightMenuLayer.h"
#include "game/ui/Fight/fightMenuView.h"
#include "host/Sprite.h"
#include "host/SpriteFrameCache.h"
#include "support/GameHarness.h"

namespace {

namespace view = fightMenuView;
// Width handed to the row layout. Expected x values are written as offsets from its half, 568.
constexpr float kW = 1136;

// Neighbouring centres lie 110 apart, and position p of n sits (n + 1) / 2 - p steps right of the
// middle. For four fighters, position 1 gives 2.5 - 1 = 1.5 steps, or 165. The height of 51 is
// half the 102 frame.
TEST(FightMenuView, PortraitRowCentresTheTeamWithPositionOneRightmost) {
    struct Case {
        int n, p;
        float x;
    } cases[] = {
        {5, 3, kW / 2},      {5, 1, kW / 2 + 220}, {5, 2, kW / 2 + 110}, {5, 5, kW / 2 - 220}, {4, 2, kW / 2 + 55},
        {4, 3, kW / 2 - 55}, {4, 1, kW / 2 + 165}, {1, 1, kW / 2},       {6, 6, kW / 2 - 275},
    };
    for (const auto& c : cases) {
        auto at = view::portraitCentre(c.p, c.n, 102, 102, kW);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.n << " fighters, position " << c.p;
        EXPECT_FLOAT_EQ(at.y, 51);
    }
    // Stars overlap leftwards from the frame's bottom right corner.
    EXPECT_EQ(view::starCorner(1, {102, 102}), host::Vec2(100, 5));
    // Each further star moves 10 to the left at the same height, so star 3 lies 20 left of star
    // 1's 100.
    EXPECT_EQ(view::starCorner(3, {102, 102}), host::Vec2(80, 5));
}

// The bar spans -105 to 105 around its middle. Dots and marker are computed apart, yet they have
// to agree wherever a wave has a dot.
TEST(FightMenuView, WaveBarDotsAndMarkerStaysInRange) {
    using V = std::vector<float>;
    // The 210 of the bar is split evenly and the last dot falls on the right end. Three waves step
    // by 70, giving -105 + 70 = -35, then 35 and 105; two waves step by 105, giving 0 and 105.
    EXPECT_EQ(view::waveDotOffsets(3), (V{-35, 35, 105}));
    EXPECT_EQ(view::waveDotOffsets(2), (V{0, 105}));
    EXPECT_EQ(view::waveDotOffsets(1), (V{105}));
    EXPECT_EQ(view::waveDotOffsets(0), V{});
    EXPECT_EQ(view::waveDotOffsets(5), (V{-35, 35, 105})) << "more waves than the bar holds";
    // With two or three waves, entrance e puts the marker on the e-th dot, and before any entrance
    // it waits at -105. A single wave is the exception: its marker stays at -105 although its dot
    // is at 105.
    struct Case {
        int waves, entrances;
        float x;
    } cases[] = {
        {3, 1, -35},  {3, 2, 35},   {3, 3, 105}, {2, 1, 0},
        {2, 2, 105},  {1, 1, -105}, {0, 1, 0},  // the opening battle steps once
        {5, 5, 105},                            // never beyond the last dot
        {3, 0, -105},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(view::markerOffset(c.waves, c.entrances), c.x) << c.waves << " waves, entrance " << c.entrances;
    EXPECT_EQ(view::roundText(7), "7/10");
}

// A portrait looks queued both while its transformation waits and while it plays. From the attack
// on it is idle again, and death has no look of its own: the gray of a fallen fighter is applied
// separately.
TEST(FightMenuView, PortraitLookFollowsTheFightersState) {
    struct Case {
        int state, look;
    } cases[] = {{g_State_Normal, view::kIdle},          {g_State_Can_Transform, view::kClickable},
                 {g_State_Transform_Pre, view::kQueued}, {g_State_Transform_Ing, view::kQueued},
                 {g_State_Transform_Atk, view::kIdle},   {g_State_Death, view::kIdle}};
    for (const auto& c : cases) EXPECT_EQ(view::lookForState(c.state), c.look) << c.state;
    // Either condition is enough by itself: level 12 without VIP is refused, while level 1 with
    // VIP 1 is admitted.
    EXPECT_FALSE(view::autoFightAllowed(12, 0));
    EXPECT_TRUE(view::autoFightAllowed(13, 0));
    EXPECT_TRUE(view::autoFightAllowed(1, 1));
}

// Fixture that runs a scene, installs a recording presenter and lets each test put a battle and
// its menu together with build(). Tests then drive the menu by raising events or touching
// portraits, and read the outcome from widgets, fighter states and the transform queue.
class ControlsTest : public testsupport::GameTest {
protected:
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<UIFightMenu> menu;
    // The address of each counter is also the key its listener is registered under, so
    // unregistering needs that same address.
    int events[3] = {};  // 10008, 10012, 10013 raised

    void SetUp() override {
        GameTest::SetUp();
        h.runScene();
        smgr::enterGame();
        presenter->holdPlays = true;
        fightMgr::setPresenter(presenter);
        // Automatic fighting and the scheduler's time scale are global, and switching the first on
        // sets the second to 2. Both are put back here so that no test inherits them from the one
        // before.
        fightMgr::setGlobalAutoFight(false);
        host::Director::getInstance().getScheduler().setTimeScale(1);
    }
    // Takes things down from the outside in: the menu reference, the scene manager, the presenter,
    // then the battle data. The base class comes last because its SetUp ran first.
    void TearDown() override {
        menu.reset();
        smgr::reset();
        fightMgr::setPresenter(nullptr);
        fightMgr::ReleaseFightInfo();
        GameTest::TearDown();
    }
    // Left fighters on the given positions (a transformer on each, of alternating factions unless of
    // one), two enemies.
    void build(const std::vector<int>& positions, int kind = g_Dungeon_Type_Friend, bool oneFaction = false) {
        // Position p is stored at index p - 1. Positions not listed stay empty, which is how a
        // test makes a hole in the row.
        std::vector<std::optional<FighterDesc>> left(6);
        for (int p : positions) {
            auto d = hero(101, 20);
            d.skills = kTransformerSkills;
            // The condition groups as (oneFaction || p % 2) ? 1 : 2, so odd positions get faction
            // 1 and even ones faction 2, unless oneFaction puts everyone in faction 1.
            d.careerType = oneFaction || p % 2 ? 1 : 2;
            left[std::size_t(p - 1)] = d;
        }
        auto setup = duel(left, {fighter(2, 1000, 10, 10), fighter(2, 1000, 10, 10)});
        setup.fightKind = kind;
        // The kind goes into the setup and into the dungeon manager, and both are set before the
        // menu is created, since the menu's controls differ by kind: the opening battle has no
        // automatic-fighting toggle.
        dungeonMgr::setDungeonType(kind);
        ASSERT_TRUE(fightMgr::InitFightInfo(setup));
        menu = std::make_shared<UIFightMenu>();
        // The menu is added under its layer id, the one checkLayerExist() is asked for in the last
        // test.
        smgr::getCurScenePtr()->addChild(menu, g_fight_menu_layer, g_fight_menu_layer);
        h.step();
    }
    // Starts counting the three events. A test that builds several battles has to unregister these
    // listeners and clear the counters it raised before calling this again.
    void count() {
        // The order has to match the indexes of events: 0 is the entrance, 1 the start of the
        // fight, 2 the close-up.
        int ids[] = {g_Event_FightRole_Enter, g_Event_Start_Fight, g_Event_RoomIn_Camera};
        for (int i = 0; i < 3; ++i)
            eventmgr::registerEvent(ids[i], &events[i], [this, i](const EventArgs&) { ++events[i]; });
    }
    // Positions 1 to 6 are the own side and 7 is the first enemy. An empty position yields no
    // fighter.
    static RolePtr at(int pos) { return fightMgr::GetFightRoleByRolePos(pos); }
    host::ui::ImageView* portrait(int pos) const { return menu->portrait(pos); }
    // The queued marker hangs on the root widget, not on its portrait, so hiding or changing a
    // portrait does not carry the marker along.
    bool marked(int pos) const {
        return menu->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kMarkerBase + pos) != nullptr;
    }
    bool clickEffect(int pos) const { return portrait(pos)->getChildByTag(UIFightMenu::kClickEffectTag) != nullptr; }
    // Touches the screen at the portrait's centre instead of calling the widget, so whether the
    // portrait reacts is decided by the menu and not by the test.
    void touchDown(int pos) {
        h.touchBegan(portrait(pos)->getWorldCenter());
        h.touchEnded(portrait(pos)->getWorldCenter());
    }
    // Frames of 1/24 s on the scheduler.
    void frames(float n) { h.stepSeconds(n / 24, 1.0f / 240); }
    // Looks for any tag from first to last, both included. A false result therefore means that
    // every piece of the cut-in is gone, not just one.
    bool effectHas(int first, int last) const {
        for (int t = first; t <= last; ++t)
            if (menu->effectLayer()->getChildByTag(t)) return true;
        return false;
    }
};

TEST_F(ControlsTest, PortraitsStandForEveryOwnPositionSoAHoleHidesNoLaterOne) {
    build({1, 3});
    // An assertion, not an expectation, because the portrait is dereferenced below.
    ASSERT_TRUE(portrait(1));
    EXPECT_FALSE(portrait(2));
    ASSERT_TRUE(portrait(3));
    // Two fighters: the row's rule by position, frames of 102, two stars each, the evolution's frame.
    EXPECT_EQ(portrait(1)->getPosition(), view::portraitCentre(1, 2, 102, 102, kW));
    // The row is centred for two fighters but the place follows the position: 1 lands 55 right of
    // the middle, and 3 lands 165 left of it, with the gap of position 2 between them.
    EXPECT_EQ(portrait(3)->getPosition(), view::portraitCentre(3, 2, 102, 102, kW));
    EXPECT_EQ(portrait(1)->getSize(), host::Size(102, 102));
    EXPECT_EQ(portrait(1)->getTextureFile(), "ui_txk_2.png");
    // Star tags count from kStarBase + 1, so two stars means that + 2 exists and + 3 does not.
    EXPECT_TRUE(portrait(1)->getChildByTag(UIFightMenu::kStarBase + 2));
    EXPECT_FALSE(portrait(1)->getChildByTag(UIFightMenu::kStarBase + 3));
    EXPECT_FALSE(portrait(1)->isTouchEnabled()) << "portraits start idle";
    // The toggle, and none in the opening battle.
    EXPECT_TRUE(h.findWidget(UIFightMenu::kAutoTag)->isVisible());
    EXPECT_FALSE(h.findWidget(UIFightMenu::kManualTag)->isVisible());
    // The first menu has to leave the scene before the second battle, or its toggle would still be
    // found by tag and the check for none would fail.
    menu->removeFromParent();
    fightMgr::ReleaseFightInfo();
    build({1, 2}, g_Dungeon_Type_Drama);
    EXPECT_FALSE(h.findWidget(UIFightMenu::kAutoTag));
}

TEST_F(ControlsTest, AutomaticFightingOpensAtLevel13OrVip1) {
    struct Case {
        int level, vip;
        bool on;
    } cases[] = {{12, 0, false}, {13, 0, true}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " vip " << c.vip);
        player::setLevel(c.level);
        player::setVipLvl(c.vip);
        build({1});
        // The tap lands in the locked case too. The button is shown below the required level and
        // answers with a toast instead of switching.
        ASSERT_TRUE(h.tap(UIFightMenu::kAutoTag));
        EXPECT_EQ(fightMgr::getIsAutoFight(), c.on);
        EXPECT_EQ(toastShows(view::kAutoFightLocked), !c.on);
        EXPECT_EQ(h.findWidget(UIFightMenu::kManualTag)->isVisible(), c.on);
        EXPECT_EQ(h.findWidget(UIFightMenu::kAutoTag)->isVisible(), !c.on);
        if (c.on) {
            // Automatic fighting also runs the battle at double speed.
            EXPECT_FLOAT_EQ(host::Director::getInstance().getScheduler().getTimeScale(), 2);
            // Switching back is checked here and also leaves the next case to start from manual
            // fighting.
            ASSERT_TRUE(h.tap(UIFightMenu::kManualTag));
            EXPECT_FALSE(fightMgr::getIsAutoFight());
            EXPECT_TRUE(h.findWidget(UIFightMenu::kAutoTag)->isVisible());
        }
        // Removes the pop-up layer so that the toast of the locked case cannot be seen by the next
        // case, which expects none.
        smgr::removeLayerByTag(g_common_ui_popbar);
        menu->removeFromParent();
        fightMgr::ReleaseFightInfo();
    }
}

TEST_F(ControlsTest, ClickablePortraitQueuesItsTransformationAndAFallTurnsItGray) {
    build({1, 2, 3});
    // The test sets the states itself and then raises the notice. The notice lists positions,
    // while the events for a fallen or transformed fighter carry the fighter's id.
    at(1)->setCurRoleState(g_State_Can_Transform);
    at(2)->setCurRoleState(g_State_Can_Transform);
    eventmgr::dispatchEvent(g_Event_ActiveTransform, 0, std::vector<int>{1, 2});
    EXPECT_EQ(menu->iconState(1), view::kClickable);
    EXPECT_TRUE(portrait(1)->isTouchEnabled());
    EXPECT_TRUE(clickEffect(1));
    EXPECT_EQ(menu->iconState(3), view::kIdle);

    touchDown(1);
    EXPECT_EQ(at(1)->getCurRoleState(), g_State_Transform_Pre);
    // The queue holds fighter ids, not positions.
    EXPECT_EQ(fightMgr::getTransformQueue(), std::vector<int>{at(1)->getID()});
    EXPECT_EQ(menu->iconState(1), view::kQueued);
    EXPECT_FALSE(portrait(1)->isTouchEnabled());
    EXPECT_FALSE(clickEffect(1));
    EXPECT_TRUE(marked(1));
    EXPECT_EQ(menu->iconState(2), view::kClickable) << "the other one still may transform";

    // A listed queued portrait stays queued; a clickable one whose fighter went back does nothing.
    eventmgr::dispatchEvent(g_Event_ActiveTransform, 0, std::vector<int>{1});
    EXPECT_EQ(menu->iconState(1), view::kQueued);
    // The state goes back without any notice, so the portrait still looks clickable. The touch has
    // to check the fighter and not the look, and it leaves the look as it was.
    at(2)->setCurRoleState(g_State_Normal);
    touchDown(2);
    EXPECT_EQ(at(2)->getCurRoleState(), g_State_Normal);
    EXPECT_EQ(menu->iconState(2), view::kClickable);

    // A queued fighter falls: no marker, gray, untouchable; an idle one only turns gray.
    eventmgr::dispatchEvent(g_Event_Cancel_Active_State_UI, 0, at(1)->getID());
    EXPECT_FALSE(marked(1));
    // Gray lands on the frame here, and the check for portrait 3 below finds it on the character
    // picture inside the frame.
    EXPECT_TRUE(dynamic_cast<host::Sprite*>(portrait(1)->getRenderer())->isGray());
    eventmgr::dispatchEvent(g_Event_Cancel_Active_State_UI, 0, at(3)->getID());
    auto* character = portrait(3)->getChildByTag(UIFightMenu::kCharacterTag).get();
    EXPECT_TRUE(dynamic_cast<host::Sprite*>(static_cast<host::ui::ImageView*>(character)->getRenderer())->isGray());
    EXPECT_EQ(menu->iconState(3), view::kIdle);

    // Automatic fighting clears every portrait; back to manual rebuilds them from the states.
    player::setLevel(13);
    ASSERT_TRUE(h.tap(UIFightMenu::kAutoTag));
    // Portrait 2 was still clickable from the stale look above, so this shows a real change.
    EXPECT_EQ(menu->iconState(2), view::kIdle);
    EXPECT_FALSE(clickEffect(2));
    // A tap under automatic fighting queues nothing, even on a portrait a late notice made clickable.
    at(2)->setCurRoleState(g_State_Can_Transform);
    eventmgr::dispatchEvent(g_Event_ActiveTransform, 0, std::vector<int>{2});
    const auto& live = fightMgr::getTransformQueue();
    // A copy is needed because live may refer to the manager's own list, and comparing that list
    // with itself after the tap would prove nothing.
    const std::vector<int> queue(live.begin(), live.end());  // as it stands before the tap
    touchDown(2);
    EXPECT_EQ(at(2)->getCurRoleState(), g_State_Can_Transform);
    EXPECT_EQ(fightMgr::getTransformQueue(), queue);
    EXPECT_FALSE(marked(2));
    ASSERT_TRUE(h.tap(UIFightMenu::kManualTag));
    // Fighter 2 may still transform, so the rebuild brings its portrait back as clickable with its
    // touch enabled.
    EXPECT_EQ(menu->iconState(2), view::kClickable);
    EXPECT_TRUE(portrait(2)->isTouchEnabled());
}

// One fallen enemy lets one fighter of the other faction transform: a tap on one of six clickable
// portraits sends the other five back, each of them on its own portrait.
TEST_F(ControlsTest, AQueuedTransformationRefreshesEveryOwnPortraitItSendsBack) {
    // First, middle and last positions are tapped, so that a mistake tied to the order of the row
    // or to its ends shows up.
    for (int tapped : {1, 4, 6}) {
        SCOPED_TRACE(tapped);
        // All six share one faction, so they compete for the same fallen enemy.
        build({1, 2, 3, 4, 5, 6}, g_Dungeon_Type_Friend, true);
        fightMgr::startWave();  // the round's order, which the queue walks
        // Position 7 is the first enemy; its death is the single opening the six fighters compete
        // for.
        at(7)->setCurRoleState(g_State_Death);
        for (int p = 1; p <= 6; ++p) at(p)->setCurRoleState(g_State_Can_Transform);
        eventmgr::dispatchEvent(g_Event_ActiveTransform, 0, std::vector<int>{1, 2, 3, 4, 5, 6});
        // All six must be clickable first, or finding five of them idle afterwards would mean
        // nothing.
        for (int p = 1; p <= 6; ++p) ASSERT_EQ(menu->iconState(p), view::kClickable) << p;
        touchDown(tapped);
        EXPECT_EQ(fightMgr::getTransformQueue(), std::vector<int>{at(tapped)->getID()});
        for (int p = 1; p <= 6; ++p) {
            if (p == tapped) continue;
            SCOPED_TRACE(p);
            // State, look, touch and effect are checked separately because each could be left
            // behind on its own.
            EXPECT_EQ(at(p)->getCurRoleState(), g_State_Normal);
            EXPECT_EQ(menu->iconState(p), view::kIdle);
            EXPECT_FALSE(portrait(p)->isTouchEnabled());
            EXPECT_FALSE(clickEffect(p));
        }
        menu->removeFromParent();
        menu.reset();
        fightMgr::ReleaseFightInfo();
    }
}

// Once means once per battle: the pass for step 112 builds a new menu and expects the mask again.
TEST_F(ControlsTest, TransformationTutorialPausesTheBattleOnceUnderAMask) {
    for (int step : {92, 112}) {
        SCOPED_TRACE(step);
        guideMgr::setCurGuideId(step);
        build({1, 2});
        // The sequence has to be playing first, so that the stopped state found below is the
        // tutorial's doing.
        fightMgr::ContinueFightSeq();
        at(1)->setCurRoleState(g_State_Can_Transform);
        eventmgr::dispatchEvent(g_Event_ActiveTransform, 0, std::vector<int>{1});
        ASSERT_TRUE(smgr::checkGuiderLayerExist());
        EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Stopped);
        h.tapAt({20, 600});  // outside the portrait: swallowed
        EXPECT_TRUE(smgr::checkGuiderLayerExist());
        EXPECT_EQ(at(1)->getCurRoleState(), g_State_Can_Transform);
        // One touch on the portrait does three things: it removes the mask, resumes the sequence
        // and queues the transformation.
        touchDown(1);
        EXPECT_FALSE(smgr::checkGuiderLayerExist());
        EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Playing);
        EXPECT_EQ(at(1)->getCurRoleState(), g_State_Transform_Pre);
        // A second clickable portrait in the same battle gets no mask.
        at(2)->setCurRoleState(g_State_Can_Transform);
        eventmgr::dispatchEvent(g_Event_ActiveTransform, 0, std::vector<int>{2});
        EXPECT_FALSE(smgr::checkGuiderLayerExist());
        EXPECT_EQ(menu->iconState(2), view::kClickable);
        menu->removeFromParent();
        fightMgr::ReleaseFightInfo();
    }
    // Any other step: no mask.
    guideMgr::setCurGuideId(93);
    build({1});
    at(1)->setCurRoleState(g_State_Can_Transform);
    eventmgr::dispatchEvent(g_Event_ActiveTransform, 0, std::vector<int>{1});
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
}

TEST_F(ControlsTest, RoundLabelAndWaveMarkerFollowTheBattle) {
    build({1});
    EXPECT_EQ(h.textOf(UIFightMenu::kRoundLabelTag), "0/10");
    // The event carries the round number that the label shows in front of the fixed total of ten.
    eventmgr::dispatchEvent(g_Event_Modify_Next_RoundUI, 0, 4);
    EXPECT_EQ(h.textOf(UIFightMenu::kRoundLabelTag), "4/10");
    auto bar = menu->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kBarTag);
    auto marker = bar->getChildByTag(UIFightMenu::kWaveMarkerTag);
    float middle = bar->getContentSize().width / 2;
    // The marker starts at the left end of the bar, 105 left of its middle.
    EXPECT_FLOAT_EQ(marker->getPositionX(), middle - 105);
    // A friend battle has one wave: one dot, and the marker stays where it starts.
    EXPECT_TRUE(bar->getChildByTag(UIFightMenu::kDotBase));
    EXPECT_FALSE(bar->getChildByTag(UIFightMenu::kDotBase + 1));
    // An entrance starts the round count over and moves the marker on. With a single wave the move
    // leads to -105, where it already is.
    eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    EXPECT_EQ(h.textOf(UIFightMenu::kRoundLabelTag), "0/10");
    // Gives a wrongly started move time to show, since checking at once would pass even if the
    // marker were about to leave.
    h.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(marker->getPositionX(), middle - 105);
}

TEST_F(ControlsTest, ThreeWaveMarkerRestsOnEachWavesDot) {
    // build() makes a battle of one wave, so this test sets up a story stage of three by hand, in
    // the same order: dungeon type, battle, menu.
    BattleSetup s = storyStage(701);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    ASSERT_TRUE(fightMgr::InitFightInfo(s));
    ASSERT_EQ(fightMgr::GetCurTotalWave(), 3);
    menu = std::make_shared<UIFightMenu>();
    smgr::getCurScenePtr()->addChild(menu, g_fight_menu_layer, g_fight_menu_layer);
    h.step();
    auto bar = menu->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kBarTag);
    auto marker = bar->getChildByTag(UIFightMenu::kWaveMarkerTag);
    // Entrance wave + 1 should reach dot wave, counted from the left: -35, 35 and 105 from the
    // middle.
    for (int wave = 0; wave < 3; ++wave) {
        eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
        // The marker travels to its dot, so the position is read only after the move has had a
        // little over a second.
        h.stepSeconds(1.05f);
        EXPECT_FLOAT_EQ(marker->getPositionX(), bar->getChildByTag(UIFightMenu::kDotBase + wave)->getPositionX());
    }
}

TEST_F(ControlsTest, StartBannerFinishesAtFortyFramesAndStartsTheFightHalfASecondLater) {
    // At double speed the banner needs half the stepped time, so the frame counts below are
    // divided by the scale: 39.5 frames become 19.75.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        build({1});
        count();
        host::Director::getInstance().getScheduler().setTimeScale(scale);
        eventmgr::dispatchEvent(g_Event_Play_Fight_Start_Ani, 0);
        EXPECT_TRUE(effectHas(fightCutIns::kBannerFirst, fightCutIns::kBannerLast));
        // Stops half a frame before the end at frame 40. The single frame that follows crosses it
        // to 40.5, which pins the end to within one frame.
        frames(39.5f / scale);
        EXPECT_TRUE(effectHas(fightCutIns::kBannerFirst, fightCutIns::kBannerLast));
        EXPECT_TRUE(menu->effectLayer()->isScheduled(fightCutIns::kBannerStreakKey));
        frames(1.0f / scale);
        EXPECT_FALSE(effectHas(fightCutIns::kBannerFirst, fightCutIns::kBannerLast));
        EXPECT_FALSE(menu->effectLayer()->isScheduled(fightCutIns::kBannerStreakKey));
        // The start waits half a second on the event bus's clock, whatever the time scale.
        EXPECT_EQ(events[1], 0);
        // 0.45 s is still short of the half second, and 0.1 s more makes 0.55. The clock is moved
        // by hand, and the update only lets the bus notice what has come due.
        clock.advance(0.45);
        eventmgr::update(0);
        EXPECT_EQ(events[1], 0);
        clock.advance(0.1);
        eventmgr::update(0);
        EXPECT_EQ(events[1], 1);
        // Listeners are keyed by the counters' addresses, so they are dropped and the raised
        // counter cleared before the next pass registers them again.
        for (int& e : events) eventmgr::unregisterEvent(g_Event_FightRole_Enter, &e);
        eventmgr::unregisterEvent(g_Event_Start_Fight, &events[1]);
        eventmgr::unregisterEvent(g_Event_RoomIn_Camera, &events[2]);
        events[1] = 0;
        menu->removeFromParent();
        fightMgr::ReleaseFightInfo();
    }
}

// The entrance needs two things, the animation played and the next wave built. The test brings
// them about in both orders and expects one entrance from each pair.
TEST_F(ControlsTest, ChangeOfWaveRaisesTheEntranceOnceWhicheverEndsLast) {
    build({1});
    count();
    int sessions = 0;
    eventmgr::registerEvent(g_Event_Next_Fight_Session, &sessions, [&](const EventArgs&) { ++sessions; });
    // The next wave is built while the animation plays.
    eventmgr::dispatchEvent(g_Event_Board_Enter_Ani, 0);
    // Asking for the animation requests the next wave at once, without waiting for the animation
    // to end.
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(menu->effectLayer()->getChildByTag(fightCutIns::kWaveCover));
    eventmgr::dispatchEvent(g_Event_Remove_Enter_Ani, 0);
    EXPECT_EQ(events[0], 0) << "not before the animation has played";
    // Three seconds outlast the animation. The entrance then follows by itself, because the wave
    // had already been reported as built.
    h.stepSeconds(3);
    EXPECT_EQ(events[0], 1);
    EXPECT_FALSE(menu->effectLayer()->getChildByTag(fightCutIns::kWaveCover));
    // A second report without a new animation has nothing left to finish.
    eventmgr::dispatchEvent(g_Event_Remove_Enter_Ani, 0);
    EXPECT_EQ(events[0], 1) << "exactly once";
    // The next wave is built after the animation: the entrance follows at once.
    eventmgr::dispatchEvent(g_Event_Board_Enter_Ani, 0);
    h.stepSeconds(3);
    // The animation is over but the wave is not built yet, so the count still stands at the first
    // entrance.
    EXPECT_EQ(events[0], 1);
    eventmgr::dispatchEvent(g_Event_Remove_Enter_Ani, 0);
    EXPECT_EQ(events[0], 2);
}

TEST_F(ControlsTest, CutInWithoutItsAnimationStillFinishes) {
    // The change of wave's animation and the banner's streak point at frames that are not there.
    for (int id : {fightCutIns::kWaveAnimationId, fightCutIns::kBannerStreakAnimation}) {
        // The configuration goes into the writable directory, under the animation's own id.
        auto path = h.writableDir() + "qmCache/Ani/effect/effect" + std::to_string(id) + "_config.plist";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << R"({"effect)" << id << R"(": ["0.1", "Ani/effect/none/missing_01.png"]})";
    }
    // Drops the animations already loaded, so that the files just written are the ones looked up.
    animgr::reset();
    // Confirms that the animation really is missing; otherwise the test would pass for the wrong
    // reason.
    ASSERT_FALSE(animgr::getAnimationById(fightCutIns::kWaveAnimationId));
    build({1});
    count();
    eventmgr::dispatchEvent(g_Event_Board_Enter_Ani, 0);
    eventmgr::dispatchEvent(g_Event_Remove_Enter_Ani, 0);
    // No time has been stepped: without an animation there is nothing to wait for, and the
    // entrance follows the report directly.
    EXPECT_EQ(events[0], 1);
    eventmgr::dispatchEvent(g_Event_Play_Fight_Start_Ani, 0);
    // One frame past the banner's normal end at 40, so a missing streak neither stops nor prolongs
    // it.
    frames(41);
    EXPECT_FALSE(effectHas(fightCutIns::kBannerFirst, fightCutIns::kBannerLast));
}

TEST_F(ControlsTest, TransformationCutInsHandTheCloseUpOnceAndHideThePortraitsUntilTheReset) {
    struct Case {
        int pos, faction;
        // Counted in frames of 1/24 s. Faction 1 takes 0.05 s longer, which is 1.2 frames and
        // makes 28.2; faction 2 ends at 27.
        float lastFrame;  // the close-up comes after it
    } cases[] = {{1, 1, 27 + 0.05f * 24}, {2, 2, 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faction);
        build({1, 2});
        count();
        int at2 = 0;
        // The plain counter is replaced under the same key by one that also checks the arguments:
        // a true flag first, then the position.
        eventmgr::unregisterEvent(g_Event_RoomIn_Camera, &events[2]);
        eventmgr::registerEvent(g_Event_RoomIn_Camera, &events[2], [&](const EventArgs& a) {
            ++events[2];
            EXPECT_TRUE(eventArg<bool>(a, 0));
            at2 = eventArg<int>(a, 1);
        });
        // Ties the case to the alternating factions that build() hands out; a change there would
        // otherwise test the wrong cut-in.
        ASSERT_EQ(at(c.pos)->fightData.nCareerType, c.faction);
        at(2)->setCurRoleState(g_State_Transform_Pre);
        // Puts a marker on portrait 2 directly, without a touch, so there is one to hide when the
        // close-up comes.
        menu->addPreTransformView(*portrait(2), 2);
        eventmgr::dispatchEvent(g_Event_PlayTransform_Ani, 0, c.pos);
        EXPECT_TRUE(effectHas(fightCutIns::kCutInFirst, fightCutIns::kCutInLast));
        // Half a frame early, nothing has been handed over and the portraits still show. The next
        // frame crosses the end.
        frames(c.lastFrame - 0.5f);
        EXPECT_EQ(events[2], 0);
        EXPECT_TRUE(portrait(1)->isVisible());
        frames(1);
        EXPECT_EQ(events[2], 1);
        EXPECT_EQ(at2, c.pos);
        EXPECT_FALSE(effectHas(fightCutIns::kCutInFirst, fightCutIns::kCutInLast));
        EXPECT_TRUE(UIFightMenu::portraitsHidden());
        EXPECT_FALSE(portrait(1)->isVisible());
        // The marker is not a child of the portrait and has to be hidden along with it.
        EXPECT_FALSE(menu->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kMarkerBase + 2)->isVisible());
        frames(24);
        EXPECT_EQ(events[2], 1) << "the close-up is asked for once";
        // A marker made while the portraits are hidden stays hidden until the reset shows them all.
        menu->addPreTransformView(*portrait(1), 1);
        EXPECT_FALSE(menu->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kMarkerBase + 1)->isVisible());
        eventmgr::dispatchEvent(g_Event_Reset_After_Transform_UI, 0);
        // The hidden flag is asked of the class, not of one menu, so it has to be cleared before
        // another battle builds its portraits.
        EXPECT_FALSE(UIFightMenu::portraitsHidden());
        EXPECT_TRUE(portrait(1)->isVisible());
        EXPECT_TRUE(menu->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kMarkerBase + 1)->isVisible());
        for (int& e : events) eventmgr::unregisterEvent(g_Event_FightRole_Enter, &e);
        eventmgr::unregisterEvent(g_Event_Start_Fight, &events[1]);
        eventmgr::unregisterEvent(g_Event_RoomIn_Camera, &events[2]);
        events[2] = 0;
        menu->removeFromParent();
        fightMgr::ReleaseFightInfo();
    }
    // No fighter at the position: nothing plays.
    build({1});
    // Only position 1 is filled, so the lookup for position 4 finds no fighter and the request is
    // dropped.
    eventmgr::dispatchEvent(g_Event_PlayTransform_Ani, 0, 4);
    EXPECT_FALSE(effectHas(fightCutIns::kCutInFirst, fightCutIns::kCutInLast));
}

TEST_F(ControlsTest, TransformedPortraitAndTheNextWaveRestoreTheLooks) {
    ASSERT_TRUE(
        host::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Image/Icon/Icon/OutputIconHead_02.plist"));
    build({1});
    // The pointer is taken once and used to the end, so the checks follow one widget whose picture
    // is exchanged rather than a new widget.
    auto* character = static_cast<host::ui::ImageView*>(portrait(1)->getChildByTag(UIFightMenu::kCharacterTag).get());
    EXPECT_EQ(character->getTextureFile(), "card_101.png");
    menu->addPreTransformView(*portrait(1), 1);
    // Finishing the transformation swaps the picture and also takes the queued marker away.
    eventmgr::dispatchEvent(g_Event_Add_Transform_Avater_UI, 0, at(1)->getID());
    EXPECT_EQ(character->getTextureFile(), "card_101_t.png");
    EXPECT_FALSE(marked(1));
    eventmgr::dispatchEvent(g_Event_Cancel_Active_State_UI, 0, at(1)->getID());
    // The next wave gives the portrait its original picture back but does not undo the gray of a
    // fallen fighter.
    eventmgr::dispatchEvent(g_Event_Review_Fight, 0);
    EXPECT_EQ(character->getTextureFile(), "card_101.png");
    EXPECT_TRUE(dynamic_cast<host::Sprite*>(character->getRenderer())->isGray()) << "gray stays for the battle";
}

TEST_F(ControlsTest, RefusedResultLeavesTheBattleThroughTheWayOut) {
    build({1});
    // build() adds only the menu, so an empty layer takes the background's place; leaving the
    // battle has to remove both.
    smgr::getCurScenePtr()->addChild(host::Layer::create(), g_fight_bg_layer, g_fight_bg_layer);
    eventmgr::dispatchEvent(g_Event_Fight_Result_Refused, 0);
    EXPECT_EQ(h.textOf(UIFightMenu::kWayOutTextTag), UIFightMenu::kWayOutText);
    EXPECT_FALSE(portrait(1)->isVisible());
    // The way out must be reachable by an ordinary tap, since the portraits are hidden by now.
    ASSERT_TRUE(h.tap(UIFightMenu::kWayOutButtonTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_menu_layer));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_bg_layer));
}

}  // namespace
