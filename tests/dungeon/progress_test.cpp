// The campaign's open chapters and stages, the selection, the progress reply and its malformed forms.
#include "dungeon/fixture.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/base/player.h"
#include "game/data/tableColumns.h"
#include "game/define/layerIds.h"
#include "game/reloadModules.h"
#include "host/FileUtils.h"

namespace {

using nlohmann::json;

// Sets campaign state in the manager, either through setChallengedMaxSectionId or by a progress
// reply, then reads it back through the lookups. A section id is the chapter times 100 plus the
// stage, so 204 is stage 4 of chapter 2. The highest cleared id of each difficulty decides what is
// open. The selection is a separate state made of difficulty, chapter and stage, set in that order
// because the chapter and the stage are resolved under the difficulty in use at that moment.
class Progress : public DungeonTest {};

// Opening rules by example: clearing 105 completes normal chapter 1, so normal chapter 2 opens
// with 201 as the next stage and hard chapter 1 opens as well.
TEST_F(Progress, OpenChaptersAndStagesFollowTheHighestClearedSections) {
    // Chapter 1 has 5 normal and 6 hard stages, chapter 2 has 8 of each, chapter 15 has 15.
    struct Case {
        // Highest cleared section ids of the two difficulties; 0 means nothing is cleared.
        int normalMax, hardMax;
        // The open fields hold the highest open chapter, nextNormal is a full section id, and the
        // last two count the open stages of normal chapters 1 and 2.
        int openNormal, openHard, nextNormal, stagesOpen1, stagesOpen2;
    };
    // A further hard chapter needs both the hard chapter before it and the normal chapter of its
    // own number. With 204 and 106, hard chapter 1 is complete but normal chapter 2 is not, so
    // hard stays at 1; at 208 it moves to 2.
    const Case cases[] = {
        {0, 0, 1, 0, 101, 1, 0},  // nothing cleared
        {103, 0, 1, 0, 104, 4, 0},
        {105, 0, 2, 1, 201, 5, 1},    // chapter 1 complete: hard chapter 1 opens
        {204, 106, 2, 1, 205, 5, 5},  // hard chapter 1 complete, normal chapter 2 not
        {208, 106, 3, 2, 301, 5, 8},
        {1515, 0, 15, 1, 1601, 5, 8},  // everything cleared: the last chapter, never one past it
        {1515, 1515, 15, 15, 1601, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalMax);
        dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, c.normalMax);
        dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Hard, c.hardMax);
        // The difficulty is passed as an argument, so the answer must be the same whichever
        // difficulty is in use.
        for (int inUse : {g_Dungeon_Difficulty_Normal, g_Dungeon_Difficulty_Hard}) {
            dungeonMgr::setCurChapterType(inUse);
            EXPECT_EQ(dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Normal), c.openNormal);
            EXPECT_EQ(dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Hard), c.openHard);
        }
        // The two lookups below take no difficulty and use the one in use, which the loop above
        // left at hard.
        dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
        EXPECT_EQ(dungeonMgr::getAvailableSectionId(), c.nextNormal);
        // The index is the last two digits of the id: 205 gives 5, and 1601 past the last chapter
        // gives 1.
        EXPECT_EQ(dungeonMgr::getAvailableSectionIdx(), c.nextNormal % 100);
        // The count stops at the chapter's own size: with 204 cleared, chapter 1 reports its 5
        // stages, while chapter 2 reports 5 of 8, the four cleared ones and the next.
        EXPECT_EQ(dungeonMgr::getChapterAvailableSectionIdx(g_Dungeon_Difficulty_Normal, 1), c.stagesOpen1);
        EXPECT_EQ(dungeonMgr::getChapterAvailableSectionIdx(g_Dungeon_Difficulty_Normal, 2), c.stagesOpen2);
    }
    // The second argument of dungeonIsUnlock is not a section id: 2 stands for section 102. An
    // unknown number such as 9999 gives false.
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 102);
    EXPECT_TRUE(dungeonMgr::dungeonIsUnlock(g_Dungeon_Difficulty_Normal, 2));  // section 102
    EXPECT_FALSE(dungeonMgr::dungeonIsUnlock(g_Dungeon_Difficulty_Normal, 3));
    EXPECT_FALSE(dungeonMgr::dungeonIsUnlock(g_Dungeon_Difficulty_Normal, 9999));
}

TEST_F(Progress, SelectionLookupsAndTheStageTheBattleReads) {
    EXPECT_EQ(dungeonMgr::getChapterCount(), 15);
    // Must come before the first select of this test, since it checks the answer while no chapter
    // is chosen.
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(1), 0) << "no chapter selected";
    select(g_Dungeon_Difficulty_Hard, 1, 3);
    dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
    EXPECT_EQ(dungeonMgr::getCurChapterId(), 101) << "kept from the difficulty in use when selected";
    EXPECT_EQ(dungeonMgr::getCurSectionId(), 103);
    // Counts follow the difficulty in use now, not the one of the selection: normal chapter 1 has
    // 5 stages where the hard one has 6. At three stars a stage the maximum is 15.
    EXPECT_EQ(dungeonMgr::getSectionCountByChapterIdx(1), 5);
    EXPECT_EQ(dungeonMgr::getMaxStarCountByChapterIdx(1), 15);
    EXPECT_EQ(dungeonMgr::getSectionNameByIdx(2), "旧街区2");
    EXPECT_EQ(dungeonMgr::getSectionCountByChapterIdx(99), 0);

    dungeonMgr::setSectionId(40);  // no such stage: the section stays
    EXPECT_EQ(dungeonMgr::getSectionId(), 40);
    EXPECT_EQ(dungeonMgr::getCurSectionId(), 103);
    EXPECT_FALSE(dungeonMgr::getSectionInfoByIdx(40));
    EXPECT_TRUE(dungeonMgr::getSectionDropByIdx(40).empty());

    // After the unknown stage the stage number (40) and the section id (103) disagree; a valid
    // number brings them together again before the row is read.
    dungeonMgr::setSectionId(3);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    auto row = dungeonMgr::getCurDungeonInfo();
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[DB_dungeon::col::smallraid_id].integer(), 103);
    // The selection was made under hard, yet the row is the normal one, because the difficulty in
    // use now picks between the two rows of section 103.
    EXPECT_EQ((*row)[DB_dungeon::col::is_hard].integer(), 0);
    EXPECT_EQ(dungeonMgr::getCurDungeonSceneId(), 121);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Arena);
    EXPECT_FALSE(dungeonMgr::getCurDungeonInfo());
    EXPECT_EQ(dungeonMgr::getCurDungeonSceneId(), 121) << "the background follows the campaign selection only";

    dungeonMgr::setDungeonType(g_Dungeon_Type_Special);
    // Special sections are numbered from the chapter id less 100: chapter 103 with stage 2 gives 3
    // * 100 + 2 = 302.
    dungeonMgr::setSDungeonChapterId(103);
    dungeonMgr::setCurSDungeonSectionId(2);
    EXPECT_EQ(dungeonMgr::getCurSDungeonSectionId(), 302);
    row = dungeonMgr::getCurDungeonInfo();
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[DB_dungeon::col::smallraid_id].integer(), 302);
    EXPECT_EQ(dungeonMgr::getSDungeonDifficultyTable(101).size(), 7u);
    EXPECT_EQ(dungeonMgr::getSDungeonDifficultyTable(104).size(), 5u);
}

// A package update brings a new stage table; reading it again reaches the stage lookups.
TEST_F(Progress, AStageTableReadAgainAfterAPackageUpdateReachesTheStageLookups) {
    // Reading the count and the name before the update means that anything the lookups kept from
    // the old table would show up as a failure after the reload.
    select(g_Dungeon_Difficulty_Normal, 1, 1);
    ASSERT_EQ(dungeonMgr::getSectionCountByChapterIdx(1), 5);
    ASSERT_EQ(dungeonMgr::getSectionNameByIdx(1), "旧街区1");
    // The update renames stage 101 and moves stage 105 out of chapter 1.
    std::string text = host::FileUtils::getInstance().getStringFromFile("Scripts/data/DB_dungeon.json").value_or("");
    for (auto [from, to] : std::initializer_list<std::pair<std::string, std::string>>{
             {"\"旧街区1\"", "\"新街区1\""}, {"[5,0,101,105,", "[5,0,999,105,"}}) {
        // Only the first match is replaced. The assertion stops the test if the table's text has
        // changed, as replace at npos would throw.
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const auto updated = dir / "qmCache" / "Scripts" / "data" / "DB_dungeon.json";
    std::filesystem::create_directories(updated.parent_path());
    ASSERT_TRUE(host::FileUtils::writeStringToFile(text, updated.string()));
    // The shipped table was read above, so its resolved path may be remembered; it has to be
    // forgotten before the reload for the new copy to be found.
    host::FileUtils::getInstance().forgetResolvedPaths();
    tool::reload();
    // Nothing is selected again, so this also shows that the selection outlives the reload. With
    // stage 105 moved away, 4 stages remain and the maximum is 4 * 3 = 12 stars.
    EXPECT_EQ(dungeonMgr::getSectionNameByIdx(1), "新街区1");
    EXPECT_EQ(dungeonMgr::getSectionCountByChapterIdx(1), 4);
    EXPECT_EQ(dungeonMgr::getMaxStarCountByChapterIdx(1), 12);

    // The shipped table again for the tests that follow.
    std::filesystem::remove(updated);
    // Same order as before: with the copy removed, a remembered path would name a file that is
    // gone.
    host::FileUtils::getInstance().forgetResolvedPaths();
    tool::reload();
    EXPECT_EQ(dungeonMgr::getSectionCountByChapterIdx(1), 5);
}

// selectJumpSection returns the stage it selected, or 0 when the chapter is locked. A locked stage
// in an open chapter falls back to the last open one: with 103 cleared that is 104, so asking for
// stage 5 gives 4.
TEST_F(Progress, AJumpSetsTheDifficultyFirstAndNeverSelectsALockedStage) {
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 103);
    struct Case {
        int difficulty, chapter, stage;
        int selected, section;
    };
    const Case cases[] = {
        {g_Dungeon_Difficulty_Normal, 1, 2, 2, 102},
        {g_Dungeon_Difficulty_Normal, 1, 5, 4, 104},  // stage 5 is locked: the last open one
        {g_Dungeon_Difficulty_Normal, 3, 2, 0, 0},    // the chapter is locked: nothing
        {g_Dungeon_Difficulty_Hard, 1, 1, 0, 0},      // no hard chapter is open yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter * 100 + c.stage);
        // Starts from the other difficulty (the two are 0 and 1), so the jump has to switch it
        // itself.
        dungeonMgr::setCurChapterType(1 - c.difficulty);
        EXPECT_EQ(dungeonMgr::selectJumpSection(c.difficulty, c.chapter, c.stage), c.selected);
        EXPECT_EQ(dungeonMgr::getCurChapterType(), c.difficulty);
        // A refused jump still changes the difficulty and the chapter, but leaves stage and
        // section at 0, so nothing of the previous row's 104 survives.
        EXPECT_EQ(dungeonMgr::getSelectedChapterIdx(), c.chapter);
        EXPECT_EQ(dungeonMgr::getSectionId(), c.selected);
        EXPECT_EQ(dungeonMgr::getCurSectionId(), c.section);
    }
    // Completing normal chapter 1 opens hard chapter 1. With no hard stage cleared only its first
    // stage is open, so a jump to stage 3 lands on 1.
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 105);
    EXPECT_EQ(dungeonMgr::selectJumpSection(g_Dungeon_Difficulty_Hard, 1, 3), 1);
    auto row = dungeonMgr::getSectionInfoByIdx(1);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[DB_dungeon::col::is_hard].integer(), 1) << "the stage of the jump's difficulty";
}

// A progress entry is [difficulty, highest cleared section, stage rows, chest rows]. A stage row
// is [section, best stars, attempts used, resets bought] and a chest row is [chapter id, chests
// taken]. Numbers may arrive as strings.
TEST_F(Progress, TheProgressReplyReplacesTheNamedDifficultiesOnly) {
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 102);
    dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Hard, 106);  // seeded by the base information
    // No request is sent here, so the spinner is opened by hand to see the process function remove
    // it.
    smgr::openScreen(g_common_waiting);
    loadProgress(json::array({json::array({"0", "105", {{101, 3, 2, 0}, {"102", "2", 1, 1}, {103, 1}}, {{101, 1}}})}));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_TRUE(dungeonMgr::getDungeonInfoIsReq());
    EXPECT_EQ(records(0), json::parse(R"([105, [[101,3,2,0],[102,2,1,1]], [[101,1]]])")) << "the short row skipped";
    EXPECT_EQ(records(1), json::parse(R"([106, [], []])")) << "no hard entry: the seeded progress stays";

    select(g_Dungeon_Difficulty_Normal, 1, 2);
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(1), 3);
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(2), 2);
    // The chapter's stars are the sum of its recorded stages, 3 + 2 = 5; a chapter number of 0
    // gives 0.
    EXPECT_EQ(dungeonMgr::getChapterCurStar(1), 5);
    EXPECT_EQ(dungeonMgr::getChapterCurStar(0), 0);
}

TEST_F(Progress, RefusedAndMalformedProgressRepliesChangeNothing) {
    loadProgress(json::array({json::array({0, 103, {{101, 3, 1, 0}}, json::array()}),
                              json::array({1, 101, {{101, 2, 1, 0}}, json::array()})}));
    // Both difficulties hold data, so a bad entry that slipped through to either one would differ
    // from this snapshot.
    const json before = {records(0), records(1)};
    struct Case {
        const char* reply;
        bool accepted;
        const char* toast;  // nullptr: none asked for
    };
    // A refusal shows the text of its result code, and a missing or mistyped list shows the
    // general error. In the last row the list itself is valid, so the reply is accepted, but its
    // entries fail one by one: a highest section that is no number, too few fields, an unknown
    // difficulty, and no array at all.
    const Case cases[] = {
        {R"({"result":182})", false, "钻石不足"},
        {"not json", false, nullptr},
        {R"({"result":0})", false, "未知错误"},
        {R"({"result":0,"dungeon_list":"x"})", false, "未知错误"},
        {R"({"result":0,"dungeon_list":[[0,"abc",[],[]], [1, 101], [7, 901, [], []], 5]})", true,
         nullptr},  // every entry skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Two neighbouring rows expect the same toast, so the previous one must go or it would
        // satisfy the next check.
        smgr::removeLayerByTag(g_common_ui_popbar);
        EXPECT_EQ(dungeonMgr::processDungeonInfo(c.reply), c.accepted);
        EXPECT_EQ((json{records(0), records(1)}), before);
        if (c.toast) {
            EXPECT_TRUE(toastShows(c.toast));
        }
    }
}

// Each step leaves one requirement unmet, so a refusal can be tied to the level or to the
// strength.
TEST_F(Progress, TheStageChecksShowTheirLimitOrTheExchange) {
    player::setLevel(1);
    player::setStrength(5);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    select(g_Dungeon_Difficulty_Normal, 1, 1);  // 6 strength, level 1
    EXPECT_TRUE(dungeonMgr::checkCurSctionLvl());
    EXPECT_FALSE(dungeonMgr::checkCanFight());
    // Strength 5 is one short of the 6 needed. The offer to exchange may appear as the layer, its
    // placeholder or a toast; one of them is enough.
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_exchange) || placeholder(g_common_ui_exchange) ||
                toastShows("体力不足"));
    player::setStrength(6);
    EXPECT_TRUE(dungeonMgr::checkCanFight());

    select(g_Dungeon_Difficulty_Normal, 1, 40);
    dungeonMgr::setSectionId(40);
    EXPECT_FALSE(dungeonMgr::checkCurSctionLvl()) << "no stage: no fight";

    // Strength is still 6 here, so the level, 1 against 10, is the only obstacle.
    dungeonMgr::setDungeonType(g_Dungeon_Type_Special);
    dungeonMgr::setSDungeonChapterId(101);
    dungeonMgr::setCurSDungeonSectionId(1);  // level 10
    EXPECT_FALSE(dungeonMgr::checkCanFight());
    EXPECT_TRUE(toastShows("等级不够"));
    player::setLevel(10);
    player::setStrength(5);
    EXPECT_FALSE(dungeonMgr::checkCanFight());
    EXPECT_TRUE(toastShows("体力不足"));
    player::setStrength(6);
    EXPECT_TRUE(dungeonMgr::checkCanFight());
    // A friend fight passes with no strength at all.
    dungeonMgr::setDungeonType(g_Dungeon_Type_Friend);
    player::setStrength(0);
    EXPECT_TRUE(dungeonMgr::checkCanFight());
}

}  // namespace
