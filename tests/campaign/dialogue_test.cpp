// The story's screens: the stage dialogue line by line, the opening battle's dialogue as its script
// advances (talk, run, arrow, end, skip) and the opening cut-scene's timelines and skip.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/common/cookie.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/ui/Drama/DungeonDramaLayer.h"
#include "game/ui/Drama/StartDramaLayer.h"
#include "game/ui/Guide/DramaLayer.h"
#include "game/ui/kit/Screen.h"
#include "host/LayerColor.h"
#include "host/actions/Actions.h"

namespace {

// Drives the story screens as a player would: a screen is opened through the scene manager, frames
// are stepped, taps are sent at coordinates, and the resulting labels, widgets and events are read
// back. The opening battle's script keeps its place in one shared index in fightMgr, so its tests
// set that index and then show or judge the matching row, standing in for the battle engine.
// Cookies written on a first showing decide whether a later one has a skip button.
class Dialogue : public CampaignTest {
protected:
    // Whether the line's area lies inside the box across the screen.
    static bool lineInsideBox(const talkBox::TalkBox& t) {
        // Both edges go through world space and are then sorted, because a mirrored node turns its
        // left edge into its right one. With scale -1, a width of 100 and an origin that lands at
        // 300, the edges come out as 300 and 200 and are returned as 200 to 300.
        auto xs = [](const host::Node& n) {
            host::Size cs = n.getContentSize();
            float a = n.convertToWorldSpace({0, 0}).x, b = n.convertToWorldSpace({cs.width, 0}).x;
            return std::pair{std::min(a, b), std::max(a, b)};
        };
        auto [lineLeft, lineRight] = xs(*t.lineLabel());
        auto [boxLeft, boxRight] = xs(*t.box());
        // The first condition rejects a label of zero width, which would otherwise count as inside
        // wherever it stood in the box.
        return lineRight > lineLeft && lineLeft >= boxLeft && lineRight <= boxRight;
    }
    std::shared_ptr<dungeonDramaLayer> openStage(int id, bool before) {
        smgr::openScreen(g_common_ui_dungeonDrama, id, before);
        step();
        return layer<dungeonDramaLayer>(g_common_ui_dungeonDrama);
    }
    // The drama state is set up before the screen opens, because the script is expected to stand
    // at index 1 when the layer first shows.
    std::shared_ptr<dramaLayer> openOpening() {
        fightMgr::initDramInfo();
        smgr::openScreen(g_common_ui_drama);
        step();
        return layer<dramaLayer>(g_common_ui_drama);
    }
};

TEST_F(Dialogue, StageDialogueShowsItsLinesInOrderThenLetsTheFightersIn) {
    int entered = 0;
    // The handler writes to a local by reference, so it is unregistered under the same key before
    // the local goes out of scope.
    eventmgr::registerEvent(g_Event_FightRole_Enter, this, [&](const EventArgs&) { ++entered; });
    auto d = openStage(2, true);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->lineCount(), 3);
    // Line 1: hero 113 on the right: the box is mirrored, its line reads normally.
    EXPECT_EQ(d->talk().lineLabel()->getString(), "这股气味是从下水道里传出来的。");
    EXPECT_EQ(d->talk().box()->getScaleX(), -1);
    EXPECT_EQ(d->talk().lineLabel()->getScaleX(), -1);
    EXPECT_TRUE(lineInsideBox(d->talk())) << "mirrored";
    EXPECT_EQ(d->talk().nameLabel()->getString(),
              (*DB_career_resouse::getDataById(113))[DB_career_resouse::col::name].toText());
    ASSERT_TRUE(d->talk().portrait());
    h.tapAt({500, 300});
    // Line 2: a narrator: no portrait, no plate, a blank name, on the left.
    EXPECT_EQ(d->position(), 2);
    EXPECT_FALSE(d->talk().portrait());
    EXPECT_FALSE(d->talk().plate()->isVisible());
    EXPECT_EQ(d->talk().nameLabel()->getString(), "");
    EXPECT_EQ(d->talk().box()->getScaleX(), 1);
    EXPECT_TRUE(lineInsideBox(d->talk()));
    h.tapAt({500, 300});
    EXPECT_EQ(entered, 0);
    h.tapAt({500, 300});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeonDrama));
    EXPECT_EQ(entered, 1);
    eventmgr::unregisterEvent(g_Event_FightRole_Enter, this);
}

TEST_F(Dialogue, StageDialogueWithoutRowsEndsAtTheFirstTap) {
    int entered = 0;
    eventmgr::registerEvent(g_Event_FightRole_Enter, this, [&](const EventArgs&) { ++entered; });
    // Stage 9999 yields no lines, yet the layer still opens, and a single tap must raise the same
    // enter event as a finished dialogue.
    auto d = openStage(9999, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lineCount(), 0);
    EXPECT_FALSE(d->talk().isVisible()) << "only the dim backdrop";
    h.tapAt({500, 300});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeonDrama));
    EXPECT_EQ(entered, 1);
    eventmgr::unregisterEvent(g_Event_FightRole_Enter, this);
}

TEST_F(Dialogue, ArrowCentresFollowTheFightersOnThePlayersSide) {
    struct Case {
        int row, fighters;
        float dx;
    };
    // Icons stand 110 apart, centred on x 568 and counted from the right, so the offset is
    // ((fighters + 1) / 2 - icon) * 110. Row 7 points at icon 2: with five fighters (3 - 2) * 110
    // = 110, with four (2.5 - 2) * 110 = 55. Offsets of -110 and -220 among five are icons 4 and
    // 5.
    for (auto c : {Case{7, 5, 110}, Case{22, 5, -110}, Case{25, 5, -220}, Case{7, 4, 55}}) {
        int icon = dramaLayer::arrowIcon(c.row);
        EXPECT_FLOAT_EQ(dramaLayer::iconCentre(icon, c.fighters).x - 568, c.dx) << c.row << " " << c.fighters;
        EXPECT_FLOAT_EQ(dramaLayer::iconCentre(icon, c.fighters).y, 51);
    }
    EXPECT_EQ(dramaLayer::arrowIcon(8), 0);
}

TEST_F(Dialogue, OpeningDialogueTalksRunsAndPointsAsTheScriptSays) {
    auto d = openOpening();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->acceptsTaps()) << "nothing before the first attack ends";
    h.tapAt({500, 300});
    EXPECT_EQ(fightMgr::GetDramaIndex(), 1);
    // The first attack has ended: the engine shows row 2.
    fightMgr::SetDramaIndex(2);
    d->resetTalkView(DB_story::getDataById(2));
    EXPECT_TRUE(d->talk().isVisible());
    EXPECT_EQ(d->talk().lineLabel()->getString(), "又是这些怪物，今晚别想安宁了。");
    // A tap: row 3 runs the right side in; the battlefield answers when they have arrived.
    int runs = 0;
    eventmgr::registerEvent(g_Event_Drama_Right_Role_Enter, this, [&](const EventArgs&) { ++runs; });
    h.tapAt({500, 300});
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(d->talk().isVisible());
    EXPECT_FALSE(d->acceptsTaps());
    EXPECT_EQ(fightMgr::GetDramaIndex(), 3);
    // The argument names the row that has finished. It matches the index 3, so the script moves to
    // 4; the same call repeated below no longer matches and is dropped, otherwise a duplicate
    // answer would skip row 4 unread.
    d->jumpToNextDrama(3);
    EXPECT_EQ(fightMgr::GetDramaIndex(), 4);
    EXPECT_EQ(d->currentRow(), 4);
    EXPECT_EQ(d->talk().box()->getScaleX(), -1) << "row 4 speaks from the right";
    d->jumpToNextDrama(3);
    EXPECT_EQ(fightMgr::GetDramaIndex(), 4) << "a late call for a row already left changes nothing";
    eventmgr::unregisterEvent(g_Event_Drama_Right_Role_Enter, this);

    // Row 7: the arrow over icon 2; a tap outside its square does nothing, inside it goes on.
    fightMgr::SetDramaIndex(6);
    d->judgeNextDrama(6);
    ASSERT_TRUE(d->arrowShown());
    ASSERT_TRUE(d->arrowTarget());
    host::Rect target = *d->arrowTarget();
    EXPECT_FLOAT_EQ(target.size.width, 102);
    EXPECT_FLOAT_EQ(target.origin.x + 51, dramaLayer::iconCentre(2, fightMgr::GetLeftOrRightRoleCount(true)).x);
    // Only x is outside, 20 left of the edge; the height is the square's middle, since 51 is half
    // of 102.
    h.tapAt({target.origin.x - 20, target.origin.y + 51});
    EXPECT_TRUE(d->arrowShown());
    EXPECT_EQ(fightMgr::GetDramaIndex(), 7);
    h.tapAt({target.origin.x + 51, target.origin.y + 51});
    EXPECT_FALSE(d->arrowShown());
    EXPECT_FALSE(d->acceptsTaps()) << "the transform of row 8 plays";
    EXPECT_EQ(fightMgr::GetDramaIndex(), 7);
}

// In the test above a registered handler takes the run, and the script holds at its row until
// jumpToNextDrama answers. Here no handler is registered, so row 11 is passed within the same call
// and the index goes from 10 to 12.
TEST_F(Dialogue, RunsWithoutABattlefieldGoOnAtOnce) {
    auto d = openOpening();
    fightMgr::SetDramaIndex(10);
    d->judgeNextDrama(10);  // row 11: nobody moves the fighters here
    EXPECT_EQ(fightMgr::GetDramaIndex(), 12);
    EXPECT_TRUE(d->talk().isVisible());
}

TEST_F(Dialogue, TheScriptsEndOrTheSkipEntersTheMainSceneOnce) {
    // The cookie has to be there before the layer opens, because the skip button is expected as
    // soon as it shows.
    tool::writeCookie("Drama_Flag", "new_account", "1");
    auto d = openOpening();
    ASSERT_TRUE(d);
    auto skip = host::ui::seekWidgetByTag(d.get(), dramaLayer::kSkipButtonTag);
    ASSERT_TRUE(skip) << "shown from the second opening battle on";
    fightMgr::SetDramaIndex(28);
    d->resetTalkView(DB_story::getDataById(28));
    h.tapAt({500, 300});
    EXPECT_TRUE(d->ended());
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Over);
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_main);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_loading));
    // Taking the loading layer away makes a second scene change visible: if the skip still worked
    // after the script's end, the layer would come back.
    smgr::removeLoadingLayer();
    h.tap(skip);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_loading)) << "once";
}

TEST_F(Dialogue, FirstOpeningBattleOnADeviceHasNoSkipAndRemembersIt) {
    auto d = openOpening();
    ASSERT_TRUE(d);
    EXPECT_FALSE(host::ui::seekWidgetByTag(d.get(), dramaLayer::kSkipButtonTag));
    EXPECT_EQ(tool::readCookie("Drama_Flag", "new_account"), "1");
}

TEST_F(Dialogue, CutSceneTimelinesPanTheFirstPictureAndColourTheirLayers) {
    // Picture 1's single move pans by its height less the visible height over 21.25 seconds.
    tables::DramaTimeline steps = {{{1, 5, 0, -1000, 1, 255, 1}}};
    host::Vec2 pan{0, -300};
    auto node = host::Node::create();
    auto scene = smgr::getCurScenePtr();
    scene->addChild(node);
    // The given pan replaces both the distance and the five seconds of the entry: the node ends at
    // -300, not -1000, after 21.25 seconds. That is 1275 steps at 60 a second, with five more to
    // let the action finish.
    node->runAction(startDramaLayer::timeline(steps, &pan));
    step(int(21.25 * 60) + 5);
    EXPECT_NEAR(node->getPosition().y, -300, 0.5);
    // Any other entry moves as it says; unknown action types make nothing.
    auto other = host::Node::create();
    scene->addChild(other);
    other->runAction(startDramaLayer::timeline(steps));
    step(5 * 60 + 5);
    EXPECT_NEAR(other->getPosition().y, -1000, 0.5);
    EXPECT_FALSE(startDramaLayer::timeline({{{9, 1, 0, 0, 1, 255, 1}}}));

    smgr::openScreen(g_common_ui_startDrama);
    step();
    auto cut = layer<startDramaLayer>(g_common_ui_startDrama);
    ASSERT_TRUE(cut);
    // Entry 3 has no picture and type 1: a black layer of its opacity.
    auto black = std::dynamic_pointer_cast<host::LayerColor>(cut->getChildByTag(startDramaLayer::kPictureBase + 3));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->getColor().r, 0);
    auto info = DB_drama::getDramaInfoWithId(3);
    EXPECT_EQ(black->getOpacity(), std::uint8_t(info->nOpacity));
    EXPECT_TRUE(cut->getChildByTag(startDramaLayer::kTopBarTag));
    EXPECT_TRUE(cut->getChildByTag(startDramaLayer::kBottomBarTag));
    // Every caption stands centred on the screen's middle line, however long its text.
    float middle = kit::visibleArea().centre().x;
    int captions = 0;
    for (int i = 1; i <= int(DB_drama::getDramaTextCount()); ++i) {
        auto caption = cut->getChildByTag(startDramaLayer::kCaptionBase + i);
        // A text without a caption node is passed over, so the count below is needed to show that
        // at least one was really measured.
        if (!caption) continue;
        ++captions;
        EXPECT_NEAR(caption->getBoundingBox().getMidX(), middle, 0.5f) << i;
    }
    EXPECT_GT(captions, 0);
}

TEST_F(Dialogue, CutSceneSkipStopsEveryTimelineSoNoBattleStartsAfterwards) {
    EXPECT_FALSE(tool::readCookie("StartDrama_Flag", "new_account"));
    smgr::openScreen(g_common_ui_startDrama);
    step();
    auto first = layer<startDramaLayer>(g_common_ui_startDrama);
    ASSERT_TRUE(first);
    EXPECT_FALSE(host::ui::seekWidgetByTag(first.get(), startDramaLayer::kSkipButtonTag));
    EXPECT_EQ(tool::readCookie("StartDrama_Flag", "new_account"), "1");
    h.tapAt({300, 300});  // elsewhere: nothing
    smgr::removeLayerByTag(g_common_ui_startDrama);

    smgr::openScreen(g_common_ui_startDrama);
    step();
    auto cut = layer<startDramaLayer>(g_common_ui_startDrama);
    ASSERT_TRUE(cut);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(cut.get(), startDramaLayer::kSkipButtonTag)));
    EXPECT_TRUE(cut->skipped());
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_main);
    // Counted after the skip, so a later rise would come from a timeline still running. The loop
    // plays 60 times 60 steps, a full minute, as long as the 45 and 15 seconds the next test
    // allows the cut-scene to end by itself.
    int built = fightMgr::battlesBuilt();
    smgr::removeLoadingLayer();  // the main scene would replace this one; here the scene stays
    for (int i = 0; i < 60; ++i) step(60);
    EXPECT_EQ(fightMgr::battlesBuilt(), built) << "the captions' end started no battle";
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_drama));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_startDrama)) << "nor did the pictures' end take it half away";
}

TEST_F(Dialogue, CutSceneEndsInTheOpeningBattle) {
    smgr::openScreen(g_common_ui_startDrama);
    step();
    auto cut = layer<startDramaLayer>(g_common_ui_startDrama);
    ASSERT_TRUE(cut);
    int captions = cut->captionsLeft();
    EXPECT_EQ(captions, int(DB_drama::getDramaTextCount()));
    // Waits at most 45 seconds and stops as soon as the battle's dialogue appears. The pictures
    // may run on after that, so their end gets up to 15 seconds more.
    for (int i = 0; i < 45 && !smgr::checkLayerExist(g_common_ui_drama); ++i) step(60);
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Drama);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_drama));
    for (int i = 0; i < 15; ++i) step(60);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_startDrama)) << "gone when its pictures end";
}

}  // namespace
