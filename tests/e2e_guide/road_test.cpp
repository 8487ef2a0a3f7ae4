// A new character plays from the opening story to level 5 with the tutorial on, over loopback against
// the stand-in: the player follows every pointer the tutorial shows and, whenever it lets go, plays the
// next open stage of the campaign; the tutorial never holds the player, and its own lines in the log are
// no warnings.
#include <algorithm>

#include "tutorial_player.h"

#include "support/LogCapture.h"

#include "game/base/player.h"
#include "game/ui/Dungeon/DungeonSecondary.h"

namespace {

class TutorialRoad : public tutorialtest::TutorialPlayer {
protected:
    // The next open stage fought as a player left to himself does: the campaign entrance of the home
    // scene, the chapter on the map, the fight button of the stage the list selects.
    void fightNextStage() {
        smgr::closeAllUILayer();
        ASSERT_TRUE(runUntil([this] { return !awaited(); }));
        tapOn(g_main_ui_homeLayer, 100);
        ASSERT_TRUE(runUntil([this] { return has(g_common_ui_dungeon) && !awaited(); })) << layers();
        runUntil([] { return false; }, 60);  // the map settles on its chapter
        h.tapAt({568, 360});
        ASSERT_TRUE(runUntil([this] { return has(g_common_ui_dungeon_secondray) && !awaited(); })) << layers();
        // A stage too hard for the team yet: a cleared one is played again for its experience.
        if (lostLast) {
            int open = dungeonMgr::getChapterAvailableSectionIdx(g_Dungeon_Difficulty_Normal, 1);
            tapOn(g_common_ui_dungeon_secondray, dungeonSecondaryLayer::kCardBase + std::max(1, open - 1));
        }
        tapOn(g_common_ui_dungeon_secondray, dungeonSecondaryLayer::kFightTag);
    }
};

TEST_F(TutorialRoad, ANewCharacterPlaysFromTheOpeningStoryToLevelFiveAndIsNeverHeld) {
    testsupport::LogCapture log;
    createCharacter("road01", 1700000001);
    guideMgr::setIsNewRole(true);
    player::load();
    ASSERT_TRUE(runUntil([this] { return has(g_common_ui_startDrama); }));
    EXPECT_EQ(guideMgr::getCurGuideId(), 1) << "a new character starts the tutorial";

    int ownStages = 0;
    for (int round = 0; round < 40 && player::getLevel() < 5; ++round) {
        ASSERT_TRUE(playUntilFree()) << "held at step " << guideMgr::getCurGuideId() << " (overlay for step "
                                     << guideMgr::getShownStep() << "), layers" << layers();
        if (player::getLevel() >= 5) break;
        lostLast = sawDefeat;
        sawDefeat = false;
        ASSERT_NO_FATAL_FAILURE(fightNextStage());
        ++ownStages;
    }
    ASSERT_TRUE(playUntilFree());
    EXPECT_GE(player::getLevel(), 5);
    EXPECT_LT(longestHold, 10.0f) << "an overlay held the player at step " << longestHoldStep;
    // The tutorial led through its steps on the real screens on the way.
    for (int step : {1, 2, 3, 4, 5, 6}) EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end()) << step;
    std::string listed;
    for (auto& f : faults) listed += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << listed;
    // The tutorial's own lines are information, not warnings.
    for (auto& e : log.entries()) {
        if (e.level >= logging::Level::Warn) {
            EXPECT_TRUE(e.message.find("guide.........") == std::string::npos &&
                        e.message.find("not have callback") == std::string::npos)
                << e.message;
        }
    }
    RecordProperty("stages_played_alone", ownStages);
}

}  // namespace
