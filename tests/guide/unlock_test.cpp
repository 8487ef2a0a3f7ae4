// Function unlocks: the level gate, the unlocked list, the announcement and the unlock pop-up.
#include "fixture.h"

#include <algorithm>

#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/ui/PopEffect/UnlockPopLayer.h"
#include "host/FileUtils.h"
#include "host/LayerColor.h"

namespace {

using Funcs = std::vector<int>;

class GuideUnlock : public GuideTest {
protected:
    // Enters the game at one level and levels up to another.
    void enterAt(int level) {
        // The level must be set first, because the list is filled from the level at that moment. A
        // test that raises the level afterwards leaves the newly reached functions for
        // checkUnlock() to find.
        player::setLevel(level);
        guideMgr::IniteUnlockedIdList();
    }
    // The cast gives null both when no layer is there and when it has another type, so a truth
    // check on the result covers both.
    std::shared_ptr<unlockLayer> popup() const {
        return std::dynamic_pointer_cast<unlockLayer>(smgr::getUILayerByLayerId(g_common_ui_unlockFunc));
    }
    bool contains(const Funcs& list, int id) const { return std::find(list.begin(), list.end(), id) != list.end(); }
};

TEST_F(GuideUnlock, TheLevelGateAnswersAndShowsTheRequiredLevelUnlessSilent) {
    struct Case {
        int level;
        int func;
        bool silent;
        bool open;
        const char* toast;  // null: none
    };
    // The limit is inclusive: a function that needs level 15 is refused at 14 and open at 15. The
    // silent case gets the same answer as the loud one and differs only in the toast.
    const Case cases[] = {
        {14, g_Func_Rank_Id, false, false, "15级解锁"}, {14, g_Func_Rank_Id, true, false, nullptr},
        {15, g_Func_Rank_Id, false, true, nullptr},     {2, g_Func_Summon_Id, false, false, "3级解锁"},
        {1, g_Func_Role_Id, false, true, nullptr},      {1, 99, false, true, nullptr},  // no row: open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.func));
        // A toast left by the previous case would fail the cases that expect none.
        smgr::removeLayerByTag(g_common_ui_popbar);
        player::setLevel(c.level);
        EXPECT_EQ(guideMgr::checkIsUnlock(c.func, c.silent), c.open);
        if (c.toast)
            EXPECT_TRUE(toastShows(c.toast));
        else
            EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar));
    }
}

TEST_F(GuideUnlock, FunctionsOpenAtEntryAreUnlockedAndNeverAnnounced) {
    enterAt(12);
    const auto& list = guideMgr::getUnlockedIdList();
    // Ids 4 to 7 are in neither loop, so this test says nothing about them.
    for (int f : {1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 23, 25, 27}) EXPECT_TRUE(contains(list, f)) << f;
    for (int f : {16, 17, 18, 19, 20, 24, 26, 28}) EXPECT_FALSE(contains(list, f)) << f;
    guideMgr::checkUnlock();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_unlockFunc));
    EXPECT_EQ(guideMgr::getUnlockedIdList().size(), list.size());
}

TEST_F(GuideUnlock, ALevelUpAnnouncesTheHighestRowFirstThenOnePerCall) {
    enterAt(5);
    player::setLevel(8);  // reaches tasks (12, level 6), strengthening (22, 7), hard stages (13, 8)
    struct Step {
        int func;
        int guideStart;
    };
    // The order follows the row, not the level: 22 (level 7) comes before 13 (level 8), and 12
    // (level 6) is last.
    for (Step expected : {Step{22, 180}, Step{13, 200}, Step{12, 170}}) {
        SCOPED_TRACE(expected.func);
        guideMgr::checkUnlock();
        auto shown = popup();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->getFuncId(), expected.func);
        // Announcing a function adds it to the list, which is why the next call moves on to
        // another one.
        EXPECT_EQ(guideMgr::getUnlockedIdList().back(), expected.func);
        EXPECT_EQ(guideMgr::getCurGuideId(), expected.guideStart);
        // Clears the way for the next round, so popup() cannot return the previous announcement.
        smgr::removeLayerByTag(g_common_ui_unlockFunc);
    }
    guideMgr::checkUnlock();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_unlockFunc));
}

TEST_F(GuideUnlock, TheLevelUpReplyRecordsTheNewStartsAndTheClosingAnnounces) {
    enterAt(2);
    player::setLevel(3);
    // With true, the guide start of the new function (40) is only recorded. No pop-up opens and
    // the current step stays 0, so the function is still waiting for the plain call further down.
    guideMgr::checkUnlock(true);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_unlockFunc));
    EXPECT_EQ(guideMgr::getCurGuideId(), 0);
    pump();
    EXPECT_EQ(recordsSent(), std::vector<int>{40});

    // An open screen and a fight layer are put up so that their removal by the announcement can be
    // seen.
    smgr::openScreen(g_common_ui_bag);
    auto fight = host::Layer::create();
    scene()->addChild(fight, g_fight_bg_layer, g_fight_bg_layer);
    guideMgr::checkUnlock();
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_bg_layer));
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->getFuncId(), g_Func_Summon_Id);
    ASSERT_TRUE(popup()->getNextUnlockLabel());
    EXPECT_EQ(popup()->getNextUnlockLabel()->getString(), "技能升级将在4级开启");
    EXPECT_EQ(guideMgr::getCurGuideId(), 40);
    // The announcement has moved to step 40, whose value went out with the earlier call. Once that
    // is accepted, a further pump must still show a single record.
    net.reply(0, R"({"result":0})");
    pump();
    EXPECT_EQ(recordsSent(), std::vector<int>{40});  // already recorded by the reply
}

TEST_F(GuideUnlock, AnAnnouncementForAnUnlockedOrSilentFunctionDoesNothing) {
    enterAt(20);
    // A step other than the functions' usual result of an unlock makes a wrongly run doUnlock()
    // visible if it changes the current step.
    guideMgr::setCurGuideId(40);
    for (int f : {g_Func_Summon_Id, g_Func_Rank_Id, 99}) {
        guideMgr::doUnlock(f);
        EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_unlockFunc)) << f;
    }
    EXPECT_EQ(guideMgr::getCurGuideId(), 40);
}

TEST_F(GuideUnlock, TheNextUnlockLineNamesTheNearestHigherLevelLowestRowFirst) {
    struct Case {
        int func;
        const char* line;  // null: no line
    };
    // The search starts from the shown function's own level, not the player's, which stays the
    // same through the loop. Function 12 opens at level 6, so level 7 is next, and of rows 22 and
    // 27 the lower one supplies the name.
    const Case cases[] = {
        {g_Func_DungeonHard_Id, "试练副本将在10级开启"},  // rows 14 and 25 are both level 10
        {g_Func_Task_Id, "装备强化将在7级开启"},          // rows 22 and 27 are both level 7
        {g_Func_Summon_Id, "技能升级将在4级开启"},
        {g_Func_Detention_Id, nullptr},  // nothing opens above level 30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.func);
        auto layer = std::make_shared<unlockLayer>(c.func);
        if (c.line) {
            ASSERT_TRUE(layer->getNextUnlockLabel());
            EXPECT_EQ(layer->getNextUnlockLabel()->getString(), c.line);
            EXPECT_EQ(layer->getNextUnlockLabel()->getFontSize(), 30);
        } else {
            EXPECT_EQ(layer->getNextUnlockLabel(), nullptr);
        }
        EXPECT_TRUE(layer->getTitle());
    }
    EXPECT_EQ(std::make_shared<unlockLayer>(g_Func_Library_Id)->getTitle(), nullptr);  // "nil"
}

TEST_F(GuideUnlock, ThePopUpShadesGrowsAndClosesOnAnyTouchAboveTheGuide) {
    auto layer = std::make_shared<unlockLayer>(g_Func_Arena_Id);
    // The shade is the first child, so at equal z-order the children added later are drawn over
    // it.
    auto shade = std::dynamic_pointer_cast<host::LayerColor>(layer->getChildren().front());
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->getColor4B().a, 194);
    EXPECT_EQ(shade->getColor4B().r, 0);

    // This probe listens at the guide's priority. It should receive nothing, which shows that the
    // pop-up takes the touch first.
    auto below = std::make_shared<TouchProbe>(LayerPriority::GUIDE_PRIORITY);
    scene()->addChild(below, g_common_ui_guide, g_common_ui_guide);
    scene()->addChild(layer, g_common_ui_unlockFunc, g_common_ui_unlockFunc);
    EXPECT_EQ(layer->getTouchGroup()->getScale(), 0.5f);
    EXPECT_EQ(layer->getTouchGroup()->getTouchPriority(), LayerPriority::NOMAL_POPUI_PRIORITY);
    // Six frames, then seven more, make thirteen: the first check falls inside the 0.2 s growth
    // and the second after its end.
    frames(6);  // half way
    EXPECT_GT(layer->getTouchGroup()->getScale(), 0.5f);
    EXPECT_LT(layer->getTouchGroup()->getScale(), 1.0f);
    frames(7);  // past 0.2 s
    EXPECT_FLOAT_EQ(layer->getTouchGroup()->getScale(), 1.0f);

    // A touch near the corner is enough to close the pop-up, but only on release: after the press
    // it is still there.
    touchBegan({5, 5});
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_unlockFunc));
    touchEnded({5, 5});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_unlockFunc));
    EXPECT_EQ(below->began, 0);
}

TEST_F(GuideUnlock, ClosingTheStarMarkPopUpLeavesNoStepAndRemovesTheOverlay) {
    enterAt(17);
    player::setLevel(18);
    // Starting from a real step shows that the announcement itself sets the step to 0, an id
    // without a row.
    guideMgr::setCurGuideId(41);
    // The overlay has to exist beforehand, or the last check would pass without the closing having
    // removed anything.
    smgr::addGuideLayer(guideMgr::createNormalMaskLayer(
        {0, 0, 10, 10}, [] {}, true));
    guideMgr::checkUnlock();
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->getFuncId(), g_Func_Star_Id);
    EXPECT_EQ(guideMgr::getCurGuideId(), 0);
    EXPECT_EQ(guideMgr::getGuideInfoById(guideMgr::getCurGuideId()), nullptr);
    tap({500, 300});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_unlockFunc));
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
}

TEST_F(GuideUnlock, OnlyThePlayersCloseShowsTheNextStep) {
    auto team = std::make_shared<CountingScreen>();
    scene()->addChild(team, g_common_ui_team_config, g_common_ui_team_config);
    guideMgr::setCurGuideId(22);  // shown on 1052

    smgr::openScreen(g_common_ui_unlockFunc, g_Func_Arena_Id);
    ASSERT_TRUE(popup());
    // Removal by tag does not go through the touch handling, so the screen below is not asked to
    // show its step.
    smgr::removeLayerByTag(g_common_ui_unlockFunc);  // as the account switch does
    EXPECT_EQ(team->guided, 0);

    smgr::openScreen(g_common_ui_unlockFunc, g_Func_Arena_Id);
    tap({500, 300});
    EXPECT_EQ(team->guided, 1);
}

// A small unlock table in place of the shipped one: a row that also needs a cleared stage, and a gap
// after row 4 that every walk stops at (rows 6 and 7 would qualify at any level).
class GuideUnlockTable : public GuideUnlock {
protected:
    void SetUp() override {
        // Must come first, because the table is written below the dir used here.
        GuideUnlock::SetUp();
        auto data = dir / "qmCache" / "Scripts" / "data";
        std::filesystem::create_directories(data);
        host::FileUtils::writeStringToFile(
            R"({"keys":["id","func_id","name","lvl_limit","section_limit","other_limit_2","title_img","is_need_pop","guide_id_start"],
"rows":[
[1,1,"一",0,0,0,"nil",0,0],
[2,2,"二",3,105,0,"nil",1,40],
[3,3,"三",3,0,0,"nil",1,170],
[4,4,"四",2,0,0,"nil",1,0],
[6,6,"六",0,0,0,"nil",1,80],
[7,7,"七",9,0,0,"nil",1,180]]})",
            (data / "DB_unlock.json").string());
        // Drops any table already loaded, so the next lookup reads the file just written.
        DB_unlock::release();
    }
    void TearDown() override {
        DB_unlock::release();  // the next test reads the shipped table again
        // Puts the stage back to 0 so that progress set by clearStage() does not carry over into
        // later tests.
        dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 0);
        GuideUnlock::TearDown();
    }
    void clearStage(int stage) { dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, stage); }
    // 0 stands for no pop-up, which is unambiguous because no row in this table has func_id 0.
    int announced() const { return popup() ? popup()->getFuncId() : 0; }
};

TEST_F(GuideUnlockTable, TheStageLimitHoldsBackTheListAndTheAnnouncementButNotTheGate) {
    // One short of the 105 that row 2 asks for.
    clearStage(104);
    // Row 6 has no limits at all and would be listed at level 1 if the walk went on past the
    // missing id 5.
    enterAt(1);
    EXPECT_EQ(guideMgr::getUnlockedIdList(), Funcs{1});  // rows past the gap never count

    player::setLevel(3);
    EXPECT_TRUE(guideMgr::checkIsUnlock(2));  // the gate reads the level alone
    guideMgr::checkUnlock(true);
    pump();
    EXPECT_EQ(recordsSent(), std::vector<int>{170});  // row 3 only: row 2 waits for its stage, row 4 has no guide start

    std::vector<int> order;
    // Row 4 needs only level 2 but comes first as the highest row, then row 3. The third call
    // finds nothing, because row 2 still lacks its stage.
    for (int i = 0; i < 3; ++i) {
        guideMgr::checkUnlock();
        order.push_back(announced());
        smgr::removeLayerByTag(g_common_ui_unlockFunc);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 3, 0}));  // the highest row first

    // Reaching stage 105 exactly is enough, and the level does not have to change again for row 2
    // to be announced.
    clearStage(105);
    guideMgr::checkUnlock();
    EXPECT_EQ(announced(), 2);
    EXPECT_EQ(guideMgr::getCurGuideId(), 40);

    // Rebuilds the list from the level and the stage, so all four rows now count as open on entry.
    // The result is copied and sorted because its order is not what is tested.
    enterAt(3);
    auto list = guideMgr::getUnlockedIdList();
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (Funcs{1, 2, 3, 4}));
}

TEST_F(GuideUnlockTable, TheNextUnlockLineLooksNoFurtherThanTheGap) {
    // Function 4 opens at level 2, so the nearest higher level is 3. Rows 2 and 3 share it and the
    // lower one is named; its stage limit does not appear in the line.
    ASSERT_TRUE(std::make_shared<unlockLayer>(4)->getNextUnlockLabel());
    EXPECT_EQ(std::make_shared<unlockLayer>(4)->getNextUnlockLabel()->getString(), "二将在3级开启");
    EXPECT_EQ(std::make_shared<unlockLayer>(3)->getNextUnlockLabel(), nullptr);  // row 7 stands past the gap
}

}  // namespace
