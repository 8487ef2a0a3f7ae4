// The friend manager: rows read at the boundary, gift states and today's collections, the local
// changes after an accepted request, the search box's text, the friend detail and the battle's enemy.
#include <gtest/gtest.h>

#include "game/base/player.h"
#include "game/define/dungeonDefine.h"
#include "game/define/layerIds.h"
#include "game/fight/fightReport.h"
#include "game/fight/fightSetup.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/game.h"
#include "social/fixture.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;

// Drives the manager without any screen: each test calls a request, answers it through the fake
// transport and reads the lists back. SetUp empties the manager and sets the stamina to 50, the
// base of the sums below.
class FriendManager : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        friendMgr::reload();
        player::setStrength(50);
    }
    // Six columns in the server's order, with the gift state last. A row with fewer columns is
    // skipped when the list is read.
    static json friendRow(int id, int state, const char* name = "好友") { return {id, 20, name, 101, 1, state}; }
    // The friend list with friends 11 (state 0), 12 (state 2), 13 (state 3), request 21, 2 collected.
    void loadFriends() {
        // The base for most tests. Calling it again puts the states back to 0, 2, 3 and the count
        // to 2, but leaves the player's stamina as it is.
        friendMgr::requestFriendInfo();
        answer(okData({{"friend_list", {friendRow(11, 0), friendRow(12, 2), friendRow(13, 3)}},
                       {"request_list", {{21, 5, "新人", 102, 0}}},
                       {"energy_count", 2}}));
        ASSERT_EQ(friendMgr::getFriendsCount(), 3);
    }
    // The states in list order, so one comparison shows both the row that changed and those that
    // did not.
    static std::vector<int> states() {
        std::vector<int> out;
        for (const auto& f : friendMgr::getFriendList()) out.push_back(f.status);
        return out;
    }
};

// Each row is judged by itself: a bad one is logged and left out, and the rest of the reply still
// counts. The next test covers replies whose lists have the wrong shape, which are refused as a
// whole.
TEST_F(FriendManager, TheListReadsItsRowsAtTheBoundary) {
    testsupport::LogCapture log;
    friendMgr::requestFriendInfo();
    EXPECT_EQ(lastCode(), "280001");
    EXPECT_TRUE(lastBody().contains("user_id"));
    // Of the five rows, the first and the last are good. The second has three columns, the third
    // has text for a level, and the fourth has the unknown state 9.
    answer(okData({{"friend_list",
                    {friendRow(11, 1),
                     {12, 20, "短"},
                     {13, "高", "名", 101, 1, 0},
                     friendRow(14, 9),
                     {"15", 20, 777, "101", 2, "4"}}},
                   {"request_list", {{21, 5, "新人", 102, 0}, {22, 5}}},
                   {"energy_count", 3}}));
    ASSERT_EQ(friendMgr::getFriendsCount(), 2) << "a short row, a mistyped level and an unknown state are skipped";
    // The log numbers rows from 1 as the server sent them, counting the skipped ones.
    EXPECT_EQ(log.count("friends: row 2 skipped"), 1u) << log.text();
    EXPECT_EQ(log.count("friends: row 3 skipped"), 1u);
    EXPECT_EQ(log.count("friends: row 4 skipped"), 1u);
    // Skipped rows leave no gap, so the fifth row sent becomes friend 2. Its number 777 is taken
    // as a name, and its texts "15" and "4" as numbers.
    const FriendRecord* decimal = friendMgr::getFriendInfoByIdx(2);
    ASSERT_NE(decimal, nullptr);
    EXPECT_EQ(decimal->id, 15) << "ids and numbers sent as decimal text become numbers";
    EXPECT_EQ(decimal->name, "777");
    EXPECT_EQ(decimal->status, 4);
    ASSERT_EQ(friendMgr::getFriendReqCount(), 1);
    EXPECT_EQ(friendMgr::getFriendReqInfoByIdx(1)->status, 0);
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 3);
    EXPECT_TRUE(friendMgr::getIsFriendInfoReq());
    // Positions run from 1 to the size of the list; the ones just outside give null.
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(0), nullptr);
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(3), nullptr);

    // An accepted list replaces the old one instead of adding to it, the count included, which
    // drops from 3 to 1.
    friendMgr::requestFriendInfo();
    answer(okData({{"friend_list", json::array()}, {"request_list", json::array()}, {"energy_count", 1}}));
    EXPECT_EQ(friendMgr::getFriendsCount(), 0) << "empty lists empty the cache";
    EXPECT_EQ(friendMgr::getFriendReqCount(), 0);
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 1);
}

// A reply is applied whole or not at all. The second and third replies begin with a valid empty
// friend list and break further on, so storing each part as it was read would leave no friends.
TEST_F(FriendManager, AMalformedOrRefusedListChangesNothing) {
    loadFriends();
    // Loading has set this flag. It is cleared here so that a bad reply which set it again would
    // be noticed.
    friendMgr::setIsFriendInfoReq(false);
    const std::string replies[] = {
        json{{"result", 0}, {"data", {{"friend_list", "x"}}}}.dump(),
        json{{"result", 0}, {"data", {{"friend_list", json::array()}, {"request_list", {{"k", 1}}}}}}.dump(),
        json{{"result", 0}, {"data", {{"friend_list", json::array()}, {"energy_count", "many"}}}}.dump(),
        json{{"result", 463}}.dump(),
        "<html>",
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply);
        bool accepted = false;
        friendMgr::requestFriendInfo([&] { accepted = true; });
        // Sent as raw text because the last reply is not JSON at all.
        answerText(reply);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(friendMgr::getFriendsCount(), 3);
        EXPECT_EQ(friendMgr::getFriendReqCount(), 1);
        EXPECT_EQ(friendMgr::getHasGetPowerCount(), 2);
        EXPECT_FALSE(friendMgr::getIsFriendInfoReq());
    }
}

// The reply does not name the friend, so the state goes to the id the request was made for.
// Stamina and the count do not depend on finding that friend in the list.
TEST_F(FriendManager, ASingleGiftIsMatchedByIdAndItsStaminaAlwaysArrives) {
    struct Case {
        const char* name;
        std::int64_t friendId;
        json data;
        std::vector<int> states;
        std::int64_t collected;
        std::int64_t strength;
    };
    // The states and the count start from 0, 2, 3 and 2, and the stamina from 50. Collecting from
    // 12 gives 0, 4, 3, a count of 3 and 50 + 2 = 52. When the server sends a count it replaces
    // the sum, so 7 stands where 2 + 1 would give 3.
    const Case cases[] = {
        {"a send leaves the count", 11, {{"status", 1}, {"energy_get", 0}}, {1, 2, 3}, 2, 50},
        {"collect and send counts one", 12, {{"status", 4}, {"energy_get", 2}}, {0, 4, 3}, 3, 52},
        {"collect counts one", 13, {{"status", 4}, {"energy_get", 2}}, {0, 2, 4}, 3, 52},
        {"the server's count wins", 13, {{"status", 4}, {"energy_get", 2}, {"energy_count", 7}}, {0, 2, 4}, 7, 52},
        {"a friend no longer listed still brings the stamina and counts",
         99,
         {{"status", 4}, {"energy_get", 2}},
         {0, 2, 3},
         3,
         52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case changes the lists and may raise the stamina, so both are put back before the
        // next.
        loadFriends();
        player::setStrength(50);
        friendMgr::requestGetFriendPower(c.friendId);
        EXPECT_EQ(lastBody().value("friend_id", 0), c.friendId);
        answer(okData(c.data));
        EXPECT_EQ(states(), c.states);
        EXPECT_EQ(friendMgr::getHasGetPowerCount(), c.collected);
        EXPECT_EQ(player::getStrength(), c.strength);
    }
    loadFriends();
    EXPECT_EQ(friendMgr::getFriendCanGetPowerCount(), 2) << "states 2 and 3";
    friendMgr::requestGetFriendPower(12);
    answer(json{{"result", 465}});
    EXPECT_EQ(states(), (std::vector<int>{0, 2, 3})) << "a refused gift changes nothing";
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 2);
    player::setStrength(50);
    friendMgr::requestGetFriendPower(12);
    // State 7 does not exist, so the whole reply is dropped, the 2 stamina in it included.
    answer(okData({{"status", 7}, {"energy_get", 2}}));
    EXPECT_EQ(player::getStrength(), 50) << "a reply with an unknown state is malformed";
}

// The reply lists pairs of id and new state, matched by id rather than by position. A broken pair
// is skipped without spoiling the others.
TEST_F(FriendManager, CollectAllSetsTheListedStatesAndTakesTheServersCount) {
    loadFriends();
    friendMgr::requestGetAllFriendPower();
    // Friend 11 is not mentioned and stays at 0. The stamina goes from 50 to 54, and the count
    // becomes the server's 9 whatever it was before.
    answer(okData({{"friend_list", {{12, 4}, {13, 4}, {"bad"}}}, {"energy_get", 4}, {"energy_count", 9}}));
    EXPECT_EQ(states(), (std::vector<int>{0, 4, 4})) << "a friend missing from the reply keeps its state";
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 9);
    EXPECT_EQ(player::getStrength(), 54);

    loadFriends();
    friendMgr::requestGetAllFriendPower();
    // With no count from the server, the count is the number of friends now collected, here 12 and
    // 13. It is not added to the 2 already there, which would give 4.
    answer(okData({{"friend_list", {{12, 4}, {13, 4}}}, {"energy_get", 0}}));
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 2) << "without the server's count: the rows now collected";
    EXPECT_EQ(player::getStrength(), 54) << "no stamina granted, none added";
}

// The lists change only once the server accepts, and they are changed locally without asking for
// them again. Agreeing moves a player from the requests to the friends, deleting removes by id,
// and inviting marks the player wherever listed.
TEST_F(FriendManager, AcceptedRequestsChangeTheListsAndRefusedOnesDoNot) {
    loadFriends();
    friendMgr::requestFriendAgreeInvite(21);
    answer(ok());
    ASSERT_EQ(friendMgr::getFriendsCount(), 4);
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(4)->id, 21) << "the new friend joins at the end";
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(4)->status, g_Friend_Gift_CanSend);
    EXPECT_EQ(friendMgr::getFriendReqCount(), 0);
    friendMgr::addToFriendList(*friendMgr::getFriendInfoByIdx(4));
    EXPECT_EQ(friendMgr::getFriendsCount(), 4) << "a copy of a listed friend is not added twice";

    friendMgr::requestFriendDelete(12);
    answer(json{{"result", 460}});
    EXPECT_EQ(friendMgr::getFriendsCount(), 4);
    friendMgr::requestFriendDelete(12);
    answer(ok());
    EXPECT_EQ(friendMgr::getFriendsCount(), 3);
    // Removing 12 from 11, 12, 13, 21 closes the gap, so 13 moves from position 3 to 2.
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(2)->id, 13);

    friendMgr::requestFriendRecommendList();
    // The third row is short and is dropped; the second carries the flag for full invitations in
    // its last column.
    answer(ok({{"data_list", {{31, 9, "甲", 101, 0, 0, 0}, {32, 9, "乙", 101, 0, 0, 1}, {33, 9}}}}));
    ASSERT_EQ(friendMgr::getFriendRecommendList().size(), 2u);
    EXPECT_EQ(friendMgr::getFriendAddInfoByIdx(2)->inviteFull, 1);
    // True means that the request was sent, not that anybody was found.
    ASSERT_TRUE(friendMgr::requestSearchFriend("甲"));
    answer(ok({{"data_list", {{31, 9, "甲", 101, 0, 0, 0}}}}));
    friendMgr::requestFriendSendInvite(31);
    answer(ok());
    EXPECT_EQ(friendMgr::getFriendAddInfoByIdx(1)->hasInvited, 1) << "marked among the recommendations";
    EXPECT_EQ(friendMgr::getFriendSearchInfoByIdx(1)->hasInvited, 1) << "and among the search results";
}

// The text is trimmed and cut before it is sent, and a text with nothing left in it is turned away
// with a toast. A search that finds nobody counts as not accepted.
TEST_F(FriendManager, TheSearchSendsTrimmedTextAndANameFoundOrTheToast) {
    EXPECT_FALSE(friendMgr::requestSearchFriend(" \t "));
    EXPECT_TRUE(toastShows("请先输入玩家ID"));
    EXPECT_TRUE(lastBody().is_null()) << "nothing is sent for a blank box";

    // The character takes three bytes in UTF-8, so the name is 120 bytes long. Cut to 32
    // characters it is 96 bytes, while a cut at 32 bytes would split the eleventh character.
    std::string longName;
    for (int i = 0; i < 40; ++i) longName += "名";
    ASSERT_TRUE(friendMgr::requestSearchFriend("  " + longName + " "));
    std::string sent = lastBody().value("find_name", "");
    EXPECT_EQ(sent.size(), 32u * 3) << "cut to 32 characters, never inside one";
    answer(ok({{"data_list", {{31, 9, "名", 101, 0, 0, 0}}}}));
    EXPECT_EQ(friendMgr::getFriendSearchList().size(), 1u);

    bool accepted = false;
    // The list still holds the result of the last search, so finding it empty shows that an empty
    // reply clears the old results.
    ASSERT_TRUE(friendMgr::requestSearchFriend("无人", [&] { accepted = true; }));
    answer(ok({{"data_list", json::array()}}));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(toastShows("没有这个玩家"));
    EXPECT_TRUE(friendMgr::getFriendSearchList().empty());
}

// One detail reply feeds both the profile and the enemy team of the battle, so the two must be
// filled together and forgotten together.
TEST_F(FriendManager, TheDetailCarriesItsTeamIntoTheBattleAndAFailedOneLeavesNone) {
    // Complete hero rows of eight columns; the two lists in 102's row are filled, those in 105's
    // are empty. The pair {108, 1} sent after them is too short to be a hero, so 108 counts only
    // as a partner.
    json hero102 = {102, 2, 0, 10, 2, {{1, 1}}, {{1, 0, 1}}, 3},
         hero105 = {105, 1, 0, 8, 1, json::array(), json::array(), 0};
    friendMgr::requestFriendDetail(11);
    answer(okData({{"char_level", 30},
                   {"char_id", 11},
                   {"char_name", "好友"},
                   {"icon_id", 101},
                   {"vip_level", 2},
                   {"fight_values", 4321},
                   {"rank", 17},
                   {"career_list", {hero102, hero105, {108, 1}}},
                   {"partner_list", {108}}}));
    const FriendDetailRecord* d = friendMgr::getCurFriendDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fightCap, 4321);
    EXPECT_EQ(d->rank, 17);
    ASSERT_EQ(d->careerList.size(), 2u) << "a short hero row is skipped";
    auto fates = d->careerList[0].fellowEncourageList;
    // Sorted first, so the comparison does not depend on the order in which the bonuses were
    // found.
    std::sort(fates.begin(), fates.end());
    EXPECT_EQ(fates, (FateBonusList{{2, 10}, {3, 25}})) << "102's fates: 105 in the team, 108 cheering";
    const EnemyTeam& enemy = friendMgr::getEnemyMonsterIdTable();
    EXPECT_FALSE(enemy.robot);
    ASSERT_EQ(enemy.heroes.size(), 2u);
    EXPECT_EQ(enemy.heroes[1].id, 105);

    // Two ways to fail: a refusal by the server, and an accepted reply whose char_id is no number.
    for (const std::string& reply :
         std::vector<std::string>{json{{"result", 460}}.dump(), okData({{"char_id", "x"}}).dump()}) {
        SCOPED_TRACE(reply);
        // Friend 11 is loaded anew in each round, so there is a profile and a team to forget when
        // the request for 12 fails.
        friendMgr::requestFriendDetail(11);
        answer(okData({{"char_level", 30},
                       {"char_id", 11},
                       {"char_name", "好友"},
                       {"icon_id", 101},
                       {"career_list", {hero102}}}));
        ASSERT_NE(friendMgr::getCurFriendDetail(), nullptr);
        friendMgr::requestFriendDetail(12);
        answerText(reply);
        EXPECT_EQ(friendMgr::getCurFriendDetail(), nullptr) << "no previous friend's profile stays";
        EXPECT_TRUE(friendMgr::getEnemyMonsterIdTable().heroes.empty());
    }
}

// The current detail is the only source of the opponents here. The dungeon type has to be set
// before the setup is built, as the setup takes no argument and reads the choice from the
// managers.
TEST_F(FriendManager, AFriendBattleFightsTheFriendsHeroesAndReportsNothing) {
    friendMgr::requestFriendDetail(11);
    answer(okData({{"char_level", 30},
                   {"char_id", 11},
                   {"char_name", "好友"},
                   {"icon_id", 101},
                   {"career_list", {{102, 2, 0, 12, 2, json::array(), json::array(), 0}}}}));
    dungeonMgr::setDungeonType(g_Dungeon_Type_Friend);
    BattleSetup s = fightSetup::currentBattleSetup();
    EXPECT_TRUE(s.remote);
    ASSERT_EQ(s.remoteHeroes.size(), 1u);
    ASSERT_TRUE(s.remoteHeroes[0]);
    EXPECT_EQ(s.remoteHeroes[0]->careerId, 102);
    // Counted before the report. The pump that follows gives a queued request its chance to go
    // out, so an equal count really means that none was made.
    std::size_t sent = net.sent.size();
    fightReport::report(g_Dungeon_Type_Friend, true, 3);
    pump();
    EXPECT_EQ(net.sent.size(), sent) << "a friend battle reports no result";
    // The result window does not wait for any reply from the server.
    EXPECT_TRUE(smgr::checkLayerExist(g_fight_resultWin_layer));
}

// The restart must clear the lists, the count, the detail and the flag that a list was received;
// anything kept would show the next account the friends of the last.
TEST_F(FriendManager, TheAccountSwitchForgetsEverything) {
    loadFriends();
    friendMgr::requestFriendDetail(11);
    // No hero or partner list is sent, and the detail is still accepted.
    answer(okData({{"char_level", 3}, {"char_id", 11}, {"char_name", "a"}, {"icon_id", 1}}));
    ASSERT_NE(friendMgr::getCurFriendDetail(), nullptr);
    gmgr::restartAccountManagers();
    EXPECT_EQ(friendMgr::getFriendsCount(), 0);
    EXPECT_EQ(friendMgr::getFriendReqCount(), 0);
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 0);
    EXPECT_EQ(friendMgr::getCurFriendDetail(), nullptr);
    EXPECT_FALSE(friendMgr::getIsFriendInfoReq());
}

}  // namespace
