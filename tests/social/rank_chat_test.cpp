// The leaderboard and chat managers: board rows by their shapes, own places across clearRankInfo,
// chat lines filed by channel, the world line's cost at its boundary, and the chat box's text.
#include <gtest/gtest.h>

#include "game/define/GlobalDefine.h"
#include "game/define/socialLimits.h"
#include "game/mgr/chatManager.h"
#include "game/mgr/game.h"
#include "game/mgr/rankManager.h"
#include "social/fixture.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;

class RankManager : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Boards and own places are held by the manager, so they are reset before the test runs.
        rankmgr::init();
    }
    // A full hero row has five fields; a shorter one such as {105} is dropped by the parser.
    static json hero(int id) { return {id, 3, 0, 20, 2}; }
    // Requests a board and answers it at once, for tests that need a filled board and not the
    // steps between.
    void fetch(int board, const json& reply) {
        rankmgr::getRquestHttpDataByType(board);
        answer(reply);
    }
};

TEST_F(RankManager, EachBoardReadsItsRowShapeAndRanksRowsByTheirPlace) {
    testsupport::LogCapture log;
    struct Case {
        int board;
        const char* code;
        json reply;
        int rows;
        MyRankInfo mine;
    };
    // This six-field row is complete for the fight value board but too short for the daily arena
    // and dungeon star boards, where it serves as the bad row.
    const json player = {7, 30, "甲", 101, 900, {hero(102), {105}}};
    // The arena shape adds two fields after the heroes: a list of monsters and the robot flag.
    const json arenaRow = {8, 25, "乙", 101, 800, json::array(), {50001}, 1};
    // Places are given to the rows that are kept, not by position in the reply. On the first board
    // the second of three rows is too short, so the third becomes place 2. The daily arena reply
    // carries my_rank 4, yet the expected own record is blank, because that board keeps no own
    // place.
    const Case cases[] = {
        {g_Rank_FightValue,
         "300002",
         ok({{"data_list", {player, {9, 1}, player}}, {"my_rank", 3}, {"my_fight_values", 950}}),
         2,
         {3, 950, "", 0}},
        {g_Rank_DailyArena, "300001", ok({{"data_list", {arenaRow, player}}, {"my_rank", 4}}), 1, {}},
        {g_Rank_CurArena,
         "170006",
         ok({{"data_list", json::array()}, {"my_rank", 12}, {"my_fight_values", 70}}),
         0,
         {12, 70, "", 0}},
        {g_Rank_DungeonStar,
         "300003",
         ok({{"data_list", {{7, 30, "甲", 101, 900, {hero(102)}, 45}, player}}, {"my_rank", 1}, {"my_stars", 45}}),
         1,
         {1, 45, "", 0}},
        {g_Rank_FamilyContribute,
         "300005",
         ok({{"data_list", {{501, 3, "家族", 12000}, {502}}},
             {"my_rank", 2},
             {"my_family_name", "家族"},
             {"my_family_id", 501}}),
         1,
         {2, 0, "家族", 501}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Checked before and after the reply, so the flag is shown to be set by the answer. The
        // current arena case has no rows and still counts as fetched.
        EXPECT_FALSE(rankmgr::getRequestByRankType(c.board));
        rankmgr::getRquestHttpDataByType(c.board);
        EXPECT_EQ(lastCode(), c.code);
        answer(c.reply);
        EXPECT_TRUE(rankmgr::getRequestByRankType(c.board));
        ASSERT_EQ(rankmgr::getRankCountBySubType(c.board), c.rows);
        for (int p = 1; p <= c.rows; ++p) EXPECT_EQ(rankmgr::getRankInfoByIndex(c.board, p)->nRank, p);
        EXPECT_EQ(rankmgr::getRankInfoByIndex(c.board, c.rows + 1), nullptr);
        EXPECT_EQ(rankmgr::getMyRankInfoBySubType(c.board), c.mine);
    }
    // Place 2 is the third row of the reply, the second copy of the player with one full and one
    // short hero.
    const RankRowRecord* top = rankmgr::getRankInfoByIndex(g_Rank_FightValue, 2);
    EXPECT_EQ(top->pCareerList.size(), 1u) << "a short hero row is skipped";
    EXPECT_EQ(rankmgr::getRankInfoByIndex(g_Rank_DailyArena, 1)->pMonsterList, (std::vector<std::int64_t>{50001}));
    EXPECT_EQ(rankmgr::getRankInfoByIndex(g_Rank_DailyArena, 1)->nIsRobot, 1);
    EXPECT_EQ(rankmgr::getRankInfoByIndex(g_Rank_DungeonStar, 1)->nDungeonStar, 45);
    EXPECT_EQ(rankmgr::getRankInfoByIndex(g_Rank_FamilyContribute, 1)->nExp, 12000);
    // Four of the replies have their bad row in second position, so the message must appear at
    // least three times.
    EXPECT_GE(log.count("leaderboard: row 2 skipped"), 3u) << log.text();
    // 0 and 6 lie just outside the board numbers. Asking for them must give empty results and not
    // reach into another board.
    for (int other : {0, 6}) {
        EXPECT_EQ(rankmgr::getRankCountBySubType(other), 0);
        EXPECT_EQ(rankmgr::getRankInfoByIndex(other, 1), nullptr);
        EXPECT_FALSE(rankmgr::getRequestByRankType(other));
        EXPECT_EQ(rankmgr::getMyRankInfoBySubType(other), MyRankInfo{});
    }
}

TEST_F(RankManager, ClearRankInfoEmptiesTheBoardsButKeepsTheOwnPlacesAndTheAccountSwitchForgetsThem) {
    fetch(g_Rank_FightValue,
          ok({{"data_list", {{7, 30, "甲", 101, 900, json::array()}}}, {"my_rank", 1}, {"my_fight_values", 900}}));
    // An empty board still stores the own place that came with it.
    fetch(g_Rank_DungeonStar, ok({{"data_list", json::array()}, {"my_rank", 5}, {"my_stars", 30}}));
    rankmgr::clearRankInfo();
    // The loop relies on the board constants being consecutive, from the fight value board to the
    // family board.
    for (int board = g_Rank_FightValue; board <= g_Rank_FamilyContribute; ++board) {
        EXPECT_EQ(rankmgr::getRankCountBySubType(board), 0) << board;
        EXPECT_FALSE(rankmgr::getRequestByRankType(board)) << board;
    }
    EXPECT_EQ(rankmgr::getMyRankInfoBySubType(g_Rank_FightValue), (MyRankInfo{1, 900, "", 0}));
    EXPECT_EQ(rankmgr::getMyRankInfoBySubType(g_Rank_DungeonStar), (MyRankInfo{5, 30, "", 0}));

    // The third reply has a valid, empty list and fails just on my_rank. The whole reply must
    // therefore be checked before anything is stored, or the board would count as fetched with a
    // bad own place.
    for (const std::string& reply :
         std::vector<std::string>{json{{"result", 102}}.dump(), ok({{"data_list", 3}}).dump(),
                                  ok({{"data_list", json::array()}, {"my_rank", "first"}}).dump()}) {
        SCOPED_TRACE(reply);
        rankmgr::requestGetFigthtValueRank();
        answerText(reply);
        EXPECT_FALSE(rankmgr::getRequestByRankType(g_Rank_FightValue))
            << "a refused or malformed board changes nothing";
        EXPECT_EQ(rankmgr::getMyRankInfoBySubType(g_Rank_FightValue), (MyRankInfo{1, 900, "", 0}));
    }

    gmgr::restartAccountManagers();
    EXPECT_EQ(rankmgr::getMyRankInfoBySubType(g_Rank_FightValue), MyRankInfo{})
        << "the next character does not see this one's places";
}

class ChatManager : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // The lines and the count of sent lines are held by the manager and would otherwise carry
        // over from an earlier test.
        chatMgr::reload();
    }
    // The channel is the first field and the text the sixth; a line cut short, such as {0, 7}, is
    // skipped.
    static json line(int channel, const char* text) { return {channel, 7, 101, "甲", 30, text, 1800000000}; }
    // Dereferences the list directly, so it may be called just for the world and family channels,
    // which have one.
    static std::string texts(int channel) {
        std::string out;
        for (const auto& l : *chatMgr::getChatListByType(channel)) out += l.strMsg;
        return out;
    }
};

TEST_F(ChatManager, TheHistoryFilesLinesByChannelAndABadReplyKeepsTheLast) {
    chatMgr::requestChatHistory();
    EXPECT_EQ(lastCode(), "160002");
    // The short line sits before \"d\", so finding \"ad\" shows that one bad line does not end the
    // parsing.
    answer(okData({{"chat_list", {line(0, "a"), line(1, "b"), line(2, "c"), {0, 7}, line(0, "d")}}}));
    EXPECT_EQ(texts(g_ChatType_World), "ad");
    EXPECT_EQ(texts(g_ChatType_Famliy), "bc") << "any channel but the world's is the family's";
    // Filing and lookup differ: a line marked 2 is stored with the family's, but asking for
    // channel 2 gives null, not the family list.
    EXPECT_EQ(chatMgr::getChatListByType(2), nullptr);

    for (const std::string& reply :
         std::vector<std::string>{json{{"result", 102}}.dump(), okData({{"chat_list", "x"}}).dump()}) {
        SCOPED_TRACE(reply);
        chatMgr::requestChatHistory();
        answerText(reply);
        EXPECT_EQ(texts(g_ChatType_World), "ad");
        EXPECT_EQ(texts(g_ChatType_Famliy), "bc");
    }
    // The history replaces what is held, while this request adds to it: \"ad\" becomes \"ade\".
    // The empty history that follows therefore clears the world channel.
    chatMgr::requestChatRefrash();
    answer(okData({{"chat_list", {line(0, "e")}}}));
    EXPECT_EQ(texts(g_ChatType_World), "ade") << "new lines are appended";
    chatMgr::requestChatHistory();
    answer(okData({{"chat_list", json::array()}}));
    EXPECT_EQ(texts(g_ChatType_World), "");
}

TEST_F(ChatManager, AWorldLineIsFreeUpToTenSentTodayAndCostsTenFromEleven) {
    struct Case {
        std::int64_t sent;
        int channel;
        // Empty for a channel that does not exist, which keeps it apart from a cost of 0.
        std::optional<std::int64_t> cost;
    };
    const Case cases[] = {
        {0, g_ChatType_World, 0},   {10, g_ChatType_World, 0},  {11, g_ChatType_World, 10},
        {40, g_ChatType_World, 10}, {11, g_ChatType_Famliy, 0}, {0, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sent) + " sent, channel " + std::to_string(c.channel));
        chatMgr::setChatTimes(c.sent);
        EXPECT_EQ(chatMgr::getChatCostByType(c.channel), c.cost);
        // The client's cost and the fake server's are held together here. The server's function
        // returns -1 for an unknown channel, so the empty cost is mapped to -1 before comparing.
        EXPECT_EQ(chatCost(c.channel, c.sent), c.cost.value_or(-1)) << "the server's rule is the same";
    }
    // The server's count of 11 is past the free lines, so the next world line must carry a cost of
    // 10 in its request. The same count gives a family line a cost of 0.
    chatMgr::requestChatInfo();
    answer(okData({{"send_count", 11}}));
    EXPECT_EQ(chatMgr::getChatTimes(), 11);
    ASSERT_TRUE(chatMgr::requestChatStart("你好", g_ChatType_World));
    EXPECT_EQ(lastBody().value("cost", -1), 10);
    answer(ok());
    EXPECT_EQ(chatMgr::getChatTimes(), 12) << "an accepted world line counts";
    ASSERT_TRUE(chatMgr::requestChatStart("你好", g_ChatType_Famliy));
    EXPECT_EQ(lastBody().value("cost", -1), 0);
    answer(ok());
    EXPECT_EQ(chatMgr::getChatTimes(), 12) << "a family line does not";
    ASSERT_TRUE(chatMgr::requestChatStart("你好", g_ChatType_World));
    // The line is counted when it is accepted, not when it is sent; otherwise a refusal would
    // bring the charge nearer.
    answer(json{{"result", 182}});
    EXPECT_EQ(chatMgr::getChatTimes(), 12) << "a refused line does not";
}

TEST_F(ChatManager, ALineIsTrimmedCutInCharactersAndBlankLinesAreNotSent) {
    EXPECT_FALSE(chatMgr::requestChatStart(" \n ", g_ChatType_World));
    EXPECT_TRUE(toastShows("请输入聊天内容"));
    // The byte E4 opens a three-byte UTF-8 character, and the text ends before the other two.
    EXPECT_FALSE(chatMgr::requestChatStart("ab\xE4", g_ChatType_World)) << "not UTF-8";
    // Neither the blank line nor the broken one may reach the network.
    EXPECT_TRUE(lastBody().is_null());

    std::string longLine;
    // The character takes three bytes in UTF-8, so the 300 make 900 bytes and a limit counted in
    // bytes would give a different size.
    for (int i = 0; i < 300; ++i) longLine += "字";
    bool accepted = false;
    ASSERT_TRUE(chatMgr::requestChatStart("  " + longLine, g_ChatType_World, 0, [&] { accepted = true; }));
    json body = lastBody();
    // Trimming must come before the cut. If the two leading spaces used up part of the limit, two
    // characters fewer would be sent and the size would be six bytes short.
    EXPECT_EQ(body.value("message", "").size(), g_Chat_MaxChars * 3);
    EXPECT_EQ(body.value("chat_type", -1), 0);
    EXPECT_EQ(body.value("reach_char_id", -1), 0);
    EXPECT_TRUE(body.contains("user_id"));
    EXPECT_FALSE(accepted) << "the caller keeps its text until the line is accepted";
    answer(ok());
    EXPECT_TRUE(accepted);
}

TEST_F(ChatManager, TheAccountSwitchForgetsTheLinesAndTheCount) {
    chatMgr::requestChatHistory();
    answer(okData({{"chat_list", {line(0, "a")}}}));
    chatMgr::setChatTimes(12);
    gmgr::restartAccountManagers();
    // The list itself still exists after the switch and is empty, so callers need not expect null
    // for the world channel.
    EXPECT_TRUE(chatMgr::getChatListByType(g_ChatType_World)->empty());
    EXPECT_EQ(chatMgr::getChatTimes(), 0);
}

}  // namespace
