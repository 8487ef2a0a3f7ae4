// The special stage choice: the stage buttons and their lock captions, the selection, the enemies and
// drops of a stage, the count of wins left, the fight button's checks in their order, the refresh after
// a fight, and the formation type left behind.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/define/eventIds.h"
#include "game/mgr/eventManager.h"
#include "game/ui/Dungeon/SDungeonDifficulty.h"
#include "game/ui/Dungeon/SDungeonDifficultyView.h"

namespace {

using nlohmann::json;
using L = SDungenDifficultyLayer;

class SpecialStages : public ModesTest {
protected:
    std::shared_ptr<L> stages(int chapter) {
        // The screen id carries no chapter, so the chapter must be stored in the manager before
        // the screen opens.
        dungeonMgr::setSDungeonChapterId(chapter);
        return open<L>(g_common_ui_sdungeon_difficulty);
    }
    static host::NodePtr button(const std::shared_ptr<L>& s, int stage) {
        auto strip = host::ui::seekWidgetByTag<host::ui::ScrollView>(s.get(), L::kStripTag);
        // Stages count from 1 but button tags start at the base itself, so stage 1 is the base and
        // stage 2 is the base plus 1.
        return strip ? strip->getChildByTag(sdungeonStages::kButtonTagBase + stage - 1) : nullptr;
    }
    // A locked stage shows two signs together: a button darkened below full red and a visible
    // level caption under its name. A missing button or caption gives false.
    static bool locked(const std::shared_ptr<L>& s, int stage) {
        auto b = button(s, stage);
        auto name = b ? b->getChildByTag(L::kNameTag) : nullptr;
        auto level = name ? name->getChildByTag(L::kLevelTag) : nullptr;
        return b && b->getColor().r < 255 && shown(level.get());
    }
    static bool framed(const std::shared_ptr<L>& s, int stage) {
        auto b = button(s, stage);
        return b && shown(b->getChildByTag(L::kFrameTag).get());
    }
};

TEST_F(SpecialStages, ALockedFirstStageIsSelectedButRefusesTheFight) {
    today(1);  // Monday: chapter 104 allows 3 wins
    player::setLevel(12);
    // Strength 100 and three wins left rule out the other refusals, so the fight button below can
    // only fail on the level.
    player::setStrength(100);
    auto screen = stages(104);
    ASSERT_TRUE(screen);
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Special);
    EXPECT_EQ(sdungeonStages::stages().size(), 5u);
    EXPECT_TRUE(locked(screen, 1));
    // The first stage is selected on opening even though it is locked, and its section, 401, is
    // already the current one.
    EXPECT_TRUE(framed(screen, 1));
    EXPECT_EQ(dungeonMgr::getCurSDungeonSectionId(), 401);
    EXPECT_EQ(textIn(screen, L::kCostTag), "6");
    EXPECT_EQ(textIn(screen, L::kCountTag), "3/3");
    // The caption holds the level that the stage asks for, here 30 for stage 2.
    EXPECT_EQ(
        testsupport::Harness::textOf(button(screen, 2)->getChildByTag(L::kNameTag)->getChildByTag(L::kLevelTag).get()),
        "30");
    ASSERT_TRUE(tapIn(screen, L::kFightTag));
    EXPECT_TRUE(toastShows("等级不够"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_team_config));
    // Tapping a locked stage gives a toast and moves nothing: the frame and the current section
    // stay on stage 1.
    ASSERT_TRUE(h.tap(std::dynamic_pointer_cast<host::ui::Widget>(button(screen, 2))));
    EXPECT_TRUE(toastShows("关卡未开启"));
    EXPECT_TRUE(framed(screen, 1));
    EXPECT_EQ(dungeonMgr::getCurSDungeonSectionId(), 401);
}

// Each refusal has its own toast, so a row where two conditions fail shows which check comes
// first.
TEST_F(SpecialStages, TheFightButtonChecksLevelThenStrengthThenTheDaysWins) {
    struct Case {
        int weekDay, chapter, strength, winsToday;
        const char* toast;  // null: the team configuration opens
        const char* count;
    };
    // The count reads wins left over wins allowed: one win out of three gives 2/3. Chapter 102 is
    // off the schedule on Monday, so it allows none and shows 0/0, and its fight is refused as
    // used up although nothing was won. On day 7 the same chapter shows 3/3 and enters.
    const Case cases[] = {
        {1, 103, 100, 3, "今天的挑战次数已经用完", "0/3"},
        {1, 103, 5, 3, "体力不足", "0/3"},  // strength is looked at before the day's wins
        {1, 103, 100, 1, nullptr, "2/3"},
        {1, 102, 100, 0, "今天的挑战次数已经用完", "0/0"},  // not on Monday's schedule
        {7, 102, 100, 0, nullptr, "3/3"},
    };
    // Level 40 passes the level check in every row, which leaves strength and the day's wins to
    // decide.
    player::setLevel(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chapter << " " << c.strength << " " << c.winsToday);
        today(c.weekDay, json::array({{c.chapter, c.winsToday}}));
        player::setStrength(c.strength);
        auto screen = stages(c.chapter);
        ASSERT_TRUE(screen);
        EXPECT_EQ(textIn(screen, L::kCountTag), c.count);
        ASSERT_TRUE(tapIn(screen, L::kFightTag));
        step();
        if (c.toast) {
            EXPECT_TRUE(toastShows(c.toast));
            EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_team_config));
        } else {
            EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_team_config));
        }
        // The screen is closed after each row so that the next one opens with its own weekday,
        // wins and chapter.
        smgr::closeAllUILayer();
        step();
    }
}

TEST_F(SpecialStages, StagesShowTheirEnemiesOnceAndTheirDrops) {
    today(1);
    // Level 80 unlocks stages 1, 4 and 7, so each tap below selects its stage.
    player::setLevel(80);
    auto screen = stages(101);
    ASSERT_TRUE(screen);
    auto panel = host::ui::seekWidgetByTag(screen.get(), L::kPanelTag);
    for (int stage : {1, 4, 7}) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(h.tap(std::dynamic_pointer_cast<host::ui::Widget>(button(screen, stage))));
        EXPECT_TRUE(framed(screen, stage));
        // Sections of chapter 101 are numbered 100 plus the stage: stage 4 gives 104, a section id
        // that has nothing to do with chapter 104.
        EXPECT_EQ(dungeonMgr::getCurSDungeonSectionId(), 100 + stage);
        auto monsters = sdungeonStages::stageMonsters(stage);
        ASSERT_EQ(monsters.size(), 1u);
        // One monster in the list fills the first enemy slot and leaves the second without a node.
        EXPECT_TRUE(panel->getChildByTag(L::kEnemyBase + 1));
        EXPECT_FALSE(panel->getChildByTag(L::kEnemyBase + 2));
        auto drops = dungeonMgr::getSDungeonDropBySectionIdx(stage);
        ASSERT_FALSE(drops.empty());
        // All six slots are looked at, not just the filled ones. With two drops, slots 3 to 6 must
        // have no node, which also catches icons left over from the stage tapped before.
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(panel->getChildByTag(L::kDropBase + i) != nullptr, i <= int(drops.size())) << i;
    }
    // The frame moves with the selection, so stage 1 has lost its frame by now.
    EXPECT_FALSE(framed(screen, 1));
    // What special stages do not have stays hidden.
    for (int tag : {100, 101, 102, 103, 203, 211})
        EXPECT_FALSE(shown(host::ui::seekWidgetByTag(screen.get(), tag).get())) << tag;
}

// At level 15 only the first stage is open; level 25 opens the second but not the third.
TEST_F(SpecialStages, ALevelGainedInTheFightOpensStagesOnTheRefresh) {
    today(1, json::array({{101, 1}}));
    player::setLevel(15);
    auto screen = stages(101);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(locked(screen, 1));
    EXPECT_TRUE(locked(screen, 2));
    EXPECT_EQ(textIn(screen, L::kCountTag), "2/3");
    player::setLevel(25);
    // This adds a win to the chosen chapter, taking the day from one win to two and the caption
    // from 2/3 to 1/3. The level and the win are set before the event, because the refresh redraws
    // from both.
    dungeonMgr::winCurSpecialSection();
    eventmgr::dispatchEvent(g_Event_Refresh_SpecialDungeonDifficulty, 0);
    step();
    EXPECT_FALSE(locked(screen, 2));
    EXPECT_TRUE(locked(screen, 3));
    EXPECT_EQ(textIn(screen, L::kCountTag), "1/3");
    EXPECT_TRUE(framed(screen, 1)) << "the selection stays";
    // The tap now selects stage 2, so the refresh has unlocked the button itself and not only its
    // look.
    ASSERT_TRUE(h.tap(std::dynamic_pointer_cast<host::ui::Widget>(button(screen, 2))));
    EXPECT_EQ(dungeonMgr::getCurSDungeonSectionId(), 102);
}

// The formation type belongs to the player and outlives the screens, so it is checked after
// everything has closed, once straight from the stage choice and once with the team configuration
// on top.
TEST_F(SpecialStages, LeavingAlwaysLeavesTheNormalFormationType) {
    today(1);
    player::setLevel(30);
    // Level 30 and strength 100, with no wins used, let the fight button through to the team
    // configuration.
    player::setStrength(100);
    for (bool viaTeam : {false, true}) {
        SCOPED_TRACE(viaTeam);
        auto screen = stages(101);
        ASSERT_TRUE(screen);
        if (viaTeam) {
            ASSERT_TRUE(tapIn(screen, L::kFightTag));
            step();
            ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_team_config));
            EXPECT_EQ(player::getFormationType(), g_Formation_Type_Kaltor) << "chapter 101 takes investigators only";
        }
        smgr::closeAllUILayer();
        step();
        EXPECT_EQ(player::getFormationType(), g_Formation_Type_Normal);
    }
}

TEST_F(SpecialStages, TheTutorialStepOpensTheTeamConfigurationWithoutTheChecks) {
    today(1);
    player::setLevel(1);
    // The step is set before the screen opens, since the screen puts up its tutorial overlay while
    // opening.
    guideMgr::setCurGuideId(214);
    auto screen = stages(103);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(smgr::checkGuiderLayerExist());
    // The callback moves the tutorial on to 215 and opens the team configuration without a tap on
    // the fight button.
    screen->guideCallback();
    step();
    EXPECT_EQ(guideMgr::getCurGuideId(), 215);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_team_config));
}

}  // namespace
