// Special dungeons and their dot, the star-mark track and its dot, the stage dialogue choice, and the
// request bodies of the manager.
#include "dungeon/fixture.h"

#include <functional>

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestPairs.h"

namespace {

using nlohmann::json;

// Covers state that ends in a dot on the main layer: wins and star-mark values go into the
// manager, which works out the dot's count and stores it in the tips entries. Those entries have
// to be seeded first, and the tests seed them with 7, a count the dot rules do not produce, so
// reading 7 back means the manager left the dot alone. The dialogue and request tests need no
// tips.
class Special : public DungeonTest {};

// A win is added to the chapter's entry, then today's chapters are looked through. One without an
// entry lights the dot (1), all at three or more wins put it out (0), and otherwise it is left
// alone.
TEST_F(Special, TheDotStaysLitWhileAChapterOfTodaysScheduleHasWinsLeft) {
    // Monday: chapters 103, 101, 104 and 105, three wins each.
    struct Case {
        const char* name;
        json today;  // [chapter, wins] before the win
        int won;
        int dot;  // 7: left as it was
    };
    // In the fourth row 101 goes from 2 to 3 wins; 103 still has wins left, but 104 has no entry,
    // so the dot is lit. In the last row 105 goes to 4, which is why done means three or more, not
    // exactly three.
    const Case cases[] = {
        {"the last win of the day", json::parse("[[103,3],[101,3],[104,3],[105,2]]"), 105, 0},
        {"a chapter not played today", json::parse("[[103,3],[101,3],[104,2]]"), 104, 1},
        {"wins left in a chapter", json::parse("[[103,1],[101,3],[104,3],[105,3]]"), 103, 7},
        {"wins left before a chapter not played today", json::parse("[[103,1],[101,2]]"), 101, 1},
        {"more wins than allowed count as done", json::parse("[[103,3],[101,3],[104,3],[105,3]]"), 105, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Type 104 is the entry read back below as g_MOUDLE_TRIAL. It is seeded again for each row
        // so that no earlier result carries over.
        seedTips(json::parse("[[104,7]]"));
        // The weekday is a string here and a number further down; both are accepted.
        ASSERT_TRUE(dungeonMgr::processSpecialDungeonInfo(
            json{{"result", 0}, {"week_day", "1"}, {"dungeon_list", c.today}}.dump()));
        dungeonMgr::setSDungeonChapterId(c.won);
        dungeonMgr::winCurSpecialSection();
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_TRIAL), c.dot);
    }
    ASSERT_TRUE(dungeonMgr::processSpecialDungeonInfo(R"({"result":0,"week_day":1,"dungeon_list":[[103,1]]})"));
    // Chapter 101 has no entry yet, so its first win appends one after 103.
    dungeonMgr::setSDungeonChapterId(101);
    dungeonMgr::winCurSpecialSection();
    EXPECT_EQ(dungeonMgr::getSDungeonTodayInfo(), (std::vector<SpecialDungeonProgressEntry>{{103, 1}, {101, 1}}));
    ASSERT_TRUE(dungeonMgr::getSDungeonInfoById(103));
    EXPECT_FALSE(dungeonMgr::getSDungeonInfoById(102));

    // A missing list, a weekday that is no number and a refusal leave both the day and the two
    // entries as they were.
    for (const char* bad :
         {R"({"result":0})", R"({"result":0,"week_day":"x","dungeon_list":[]})", R"({"result":102})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dungeonMgr::processSpecialDungeonInfo(bad));
        EXPECT_EQ(dungeonMgr::getSDungeonDayIdx(), 1);
        EXPECT_EQ(dungeonMgr::getSDungeonTodayInfo().size(), 2u);
    }
}

// The dot is lit only if spare stars and coin both cover the next card and the player is at least
// level 18. From the first working row, 6999 coin against 7000 or level 17 is enough to put it
// out.
TEST_F(Special, TheStarMarkDotFollowsTheNextCardsCostAndTheUnlock) {
    struct Case {
        int level, spare;
        std::int64_t coin;
        int playerLevel;
        int dot;  // 7: left as it was
    };
    const Case cases[] = {
        {6, 6, 7000, 30, 0},  // the next card costs 12 stars and 7000 coin
        {6, 12, 7000, 30, 1}, {6, 12, 6999, 30, 0},    {6, 12, 7000, 17, 0},  // the star mark opens at level 18
        {0, 6, 1000, 18, 1},  {105, 99, 99999, 30, 7},                        // the track is complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 1000 + c.spare);
        // Type 4 is the entry read back as g_MODULE_STAR.
        seedTips(json::parse("[[4,7]]"));
        // The coin has to be set last: its setter triggers the calculation, which must see this
        // row's player level, track level and spare stars, not those of the row before.
        player::setLevel(c.playerLevel);
        dungeonMgr::setCurDungeonStarLevel(c.level);
        dungeonMgr::setLeftDungeonStar(c.spare);
        player::setCoin(c.coin);  // recomputes the dot
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_STAR), c.dot);
    }
}

// star_list names the turned cards in the order they were turned. With [3,1,9], card 3 was first
// and card 1 second, so getOpenCardByIndex gives 1 and 2 for them and 0 for card 2, which is still
// closed.
TEST_F(Special, StarMarkRepliesSetTheCardsAndAPurchaseWithoutDataTurnsNone) {
    EXPECT_TRUE(dungeonMgr::processStarMarkInfoData(
        R"({"result":0,"data":{"star_count":"6","dungeon_stars":4,"star_list":[3,1,9]}})"));
    EXPECT_EQ(dungeonMgr::getCurDungeonStarLevel(), 6);
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), 4);
    // The open count is the length of the list, so the 9 is counted although it is no card of the
    // seven.
    EXPECT_EQ(dungeonMgr::getOpenCount(), 3);
    EXPECT_EQ(dungeonMgr::getOpenCardByIndex(3), 1);
    EXPECT_EQ(dungeonMgr::getOpenCardByIndex(1), 2);
    EXPECT_EQ(dungeonMgr::getOpenCardByIndex(2), 0);
    EXPECT_EQ(dungeonMgr::getCardIsOpenByIndex(1), 1);
    EXPECT_EQ(dungeonMgr::getCardIsOpenByIndex(2), 0);
    EXPECT_EQ(dungeonMgr::getCardIsOpenByIndex(3), 1);
    EXPECT_EQ(dungeonMgr::getCardIsOpenByIndex(9), 0) << "past the seven cards";
    // For the information reply missing data is accepted and keeps the cards; the same text is
    // refused as a purchase reply below.
    EXPECT_TRUE(dungeonMgr::processStarMarkInfoData(R"({"result":0})")) << "nothing new";
    EXPECT_EQ(dungeonMgr::getOpenCount(), 3);

    player::setCoin(100);
    // The second reply lacks only money. It would set level 7 and turn card 2, so the checks on
    // these two show that nothing is applied before the whole reply has been read.
    for (const char* bad :
         {R"({"result":0})", R"({"result":0,"data":{"star_count":7,"dungeon_stars":0,"star_list":[2]}})",
          R"({"result":480})", "<html>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dungeonMgr::processAddStarMarkLevelData(bad));
        EXPECT_EQ(dungeonMgr::getCurDungeonStarLevel(), 6);
        EXPECT_EQ(dungeonMgr::getCardIsOpenByIndex(2), 0);
        EXPECT_EQ(player::getCoin(), 100);
    }
    // money is the new coin total, not a gain: 100 becomes 9000. The empty list replaces the three
    // open cards.
    EXPECT_TRUE(dungeonMgr::processAddStarMarkLevelData(
        R"({"result":0,"data":{"star_count":7,"dungeon_stars":0,"star_list":[],"money":9000}})"));
    EXPECT_EQ(dungeonMgr::getCurDungeonStarLevel(), 7);
    EXPECT_EQ(player::getCoin(), 9000);
    EXPECT_EQ(dungeonMgr::getOpenCount(), 0);
}

// A stage's dialogue field holds two ids, before and after the fight, as in "3|4", with 0 for
// none. Other kinds of dungeon give 0 for both.
TEST_F(Special, AStageDialoguePlaysOnlyForACampaignStageNotYetCleared) {
    struct Case {
        int kind, difficulty, stage, clearedNormal;
        int before, after;
    };
    // Whether a stage counts as cleared is judged by the highest normal section: stage 3 plays its
    // dialogue at 102 and no longer at 103. A hard stage is judged the same way, so hard stage 1
    // falls silent once normal 101 is cleared.
    const Case cases[] = {
        {g_Dungeon_Type_Normal, 0, 3, 102, 3, 4},  // "3|4"
        {g_Dungeon_Type_Normal, 0, 3, 103, 0, 0},  // cleared
        {g_Dungeon_Type_Normal, 0, 1, 0, 1, 0},    // "1|0"
        {g_Dungeon_Type_Normal, 1, 1, 0, 6, 0},    // hard "6|0"
        {g_Dungeon_Type_Normal, 1, 1, 101, 0, 0},  // the normal stage is cleared, whatever the difficulty
        {g_Dungeon_Type_Normal, 1, 2, 0, 0, 0},    // "0|0"
        {g_Dungeon_Type_Normal, 0, 40, 0, 0, 0},   // no such stage
        {g_Dungeon_Type_Special, 0, 3, 0, 0, 0},   {g_Dungeon_Type_Arena, 0, 3, 0, 0, 0},
        {g_Dungeon_Type_Detention, 0, 3, 0, 0, 0}, {g_Dungeon_Type_Friend, 0, 3, 0, 0, 0},
        {g_Dungeon_Type_Drama, 0, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.difficulty * 100 + c.stage);
        dungeonMgr::setDungeonType(c.kind);
        dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, c.clearedNormal);
        select(c.difficulty, 1, c.stage);
        // true asks for the dialogue before the fight, false for the one after it.
        EXPECT_EQ(dungeonMgr::CheckHasBeginDrama(true), c.before);
        EXPECT_EQ(dungeonMgr::CheckHasBeginDrama(false), c.after);
    }
}

// Sends each request, compares its whole body and then processes a bare success reply.
TEST_F(Special, EveryRequestCarriesItsKeysAndItsReplyRemovesTheSpinner) {
    // Known user values, so that the bodies can be compared as a whole.
    netmgr::getCurUserInfo().game_session = "sess";
    netmgr::getCurUserInfo().character_ID = 77;
    netmgr::getCurUserInfo().gameUserID = 9001;
    struct Case {
        const char* code;
        std::function<void()> send;
        json keys;  // besides session and character_id
        // Not every request carries user_id; the fight result and the two star-mark requests go
        // without it.
        bool userId;
        bool (*process)(const std::string&);
        bool spinnerStays;  // the star-mark screen removes it after reading the reply
    };
    const Case cases[] = {
        {"130001", [] { dungeonMgr::requestDungeonInfo(ignore); }, json::object(), true, dungeonMgr::processDungeonInfo,
         false},
        {"130002",
         [] { dungeonMgr::requestDungeonFightResult(ignore, 1, 203, "102", 1, 3, "b"); },
         {{"type", 1},
          {"dungeon_id", 203},
          {"career_list", "102"},
          {"iswin", 1},
          {"battle_star", 3},
          {"battle_list", "b"}},
         false,
         dungeonMgr::processDungeonFightResult,
         false},
        {"130003",
         [] { dungeonMgr::requestDungeonSweep(ignore, 0, 101, 5, 12, 1009); },
         {{"type", 0}, {"dungeon_id", 101}, {"count", 5}, {"item_pos", 12}, {"item_id", 1009}},
         true,
         dungeonMgr::processDungeonSweep,
         false},
        {"130004",
         [] { dungeonMgr::requestDungeonGetReward(ignore, 1, 103, 2); },
         {{"type", 1}, {"id", 103}, {"num", 2}},
         true,
         dungeonMgr::processDungeonGetReward,
         false},
        {"130005",
         [] { dungeonMgr::requestDungeonBuyFightCount(ignore, 0, 101, 30); },
         {{"type", 0}, {"dungeon_id", 101}, {"cost", 30}},
         true,
         dungeonMgr::processDungeonBuyFightCount,
         false},
        {"130006", [] { dungeonMgr::requestSpecialDungeonInfo(ignore); }, json::object(), true,
         dungeonMgr::processSpecialDungeonInfo, false},
        {"130007",
         [] { dungeonMgr::requestSpecialDungeonResult(ignore, 302, "102,105", 0, 2, "a"); },
         {{"dungeon_id", 302}, {"career_list", "102,105"}, {"iswin", 0}, {"battle_star", 2}, {"battle_list", "a"}},
         true,
         dungeonMgr::processSpecialDungeonResult,
         false},
        {"290001", [] { dungeonMgr::getDungeonStarMarkInfo(ignore); }, json::object(), false,
         dungeonMgr::processStarMarkInfoData, true},
        {"290002",
         [] { dungeonMgr::addDungeonStarMarkLevel(ignore, 4); },
         {{"index", 4}},
         false,
         dungeonMgr::processAddStarMarkLevelData,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The star-mark rows leave their spinner standing. Without this the next row would find
        // that one and pass even if its own request opened none.
        smgr::removeWaitingLayer();
        c.send();
        EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
        json expected = c.keys;
        expected["session"] = "sess";
        expected["character_id"] = 77;
        if (c.userId) expected["user_id"] = 9001;
        json body = lastBody();
        // The request id is there exactly for the codes that changesState names. Its value is not
        // checked, so it is taken out before the comparison.
        EXPECT_EQ(body.contains(request::kRequestIdKey), request::changesState(c.code));
        body.erase(request::kRequestIdKey);
        // Comparing the whole object also catches a key too many, not just a missing one.
        EXPECT_EQ(body, expected);
        EXPECT_EQ(lastCode(), c.code);
        // The callback given to the request does nothing, so the process function is called by
        // hand with the same text. Its return value is ignored, as only the spinner matters here.
        answer(R"({"result":0})");
        // Accepted or not (most of these replies need their data), the reply settles the spinner.
        c.process(R"({"result":0})");
        EXPECT_EQ(smgr::checkLayerExist(g_common_waiting), c.spinnerStays);
    }
}

}  // namespace
