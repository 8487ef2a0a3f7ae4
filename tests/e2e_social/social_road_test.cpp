// Friends, mail, leaderboards and chat over loopback HTTP against the stand-in, with three
// characters: two become friends and exchange stamina, a mail sent by the server is read and its
// attachments claimed once, the leaderboards list the characters in the server's order, a world line
// sent by one is read by another, and a new run of the stand-in serves all of it again.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/rankTypes.h"
#include "game/define/resultCodes.h"
#include "game/mgr/chatManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mailManager.h"
#include "game/mgr/rankManager.h"

namespace {

class SocialRoad : public ClientE2E {
protected:
    // Runs one manager request to its end: true when accepted, false with the refusal's code kept.
    bool settle(const std::function<void(std::function<void()>, request::Refused)>& send) {
        bool done = false, ok = false;
        refused = 0;
        send(
            [&] {
                ok = true;
                done = true;
            },
            [&](int code) {
                refused = code;
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done && !smgr::checkLayerExist(g_common_waiting); }));
        return ok;
    }
    std::int64_t id() const { return std::stoll(character); }
    int refused = 0;
};

TEST_F(SocialRoad, ThreeCharactersBefriendMailRankAndChatAndARestartKeepsItAll) {
    switchTo("social01", true);
    std::string first = character;
    switchTo("social02", true);
    std::string second = character;
    switchTo("social03", true);

    // The second asks the first; the first accepts.
    switchTo("social02", false);
    ASSERT_TRUE(settle([&](auto ok, auto no) { friendMgr::requestFriendSendInvite(std::stoll(first), ok, no); }));
    switchTo("social01", false);
    ASSERT_TRUE(settle([](auto ok, auto no) { friendMgr::requestFriendInfo(ok, no); }));
    ASSERT_EQ(friendMgr::getFriendReqCount(), 1);
    EXPECT_EQ(friendMgr::getFriendReqInfoByIdx(1)->id, std::stoll(second));
    ASSERT_TRUE(settle([&](auto ok, auto no) { friendMgr::requestFriendAgreeInvite(std::stoll(second), ok, no); }));
    ASSERT_EQ(friendMgr::getFriendsCount(), 1);

    // Stamina: the first sends, the second collects and sends back, the first collects.
    ASSERT_TRUE(settle([&](auto ok, auto no) { friendMgr::requestGetFriendPower(std::stoll(second), ok, no); }));
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(1)->status, g_Friend_Gift_Sent);
    switchTo("social02", false);
    ASSERT_TRUE(settle([](auto ok, auto no) { friendMgr::requestFriendInfo(ok, no); }));
    ASSERT_EQ(friendMgr::getFriendsCount(), 1);
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(1)->status, g_Friend_Gift_CollectAndSend);
    std::int64_t strength = player::getStrength();
    ASSERT_TRUE(settle([&](auto ok, auto no) { friendMgr::requestGetFriendPower(std::stoll(first), ok, no); }));
    EXPECT_EQ(player::getStrength(), strength + 2);
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 1);
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(1)->status, g_Friend_Gift_Collected);
    ASSERT_FALSE(settle([&](auto ok, auto no) { friendMgr::requestGetFriendPower(std::stoll(first), ok, no); }));
    EXPECT_EQ(player::getStrength(), strength + 2) << "nothing is left to collect today";

    // The friend's profile and team for a friend battle.
    ASSERT_TRUE(settle([&](auto ok, auto no) { friendMgr::requestFriendDetail(std::stoll(first), ok, no); }));
    ASSERT_NE(friendMgr::getCurFriendDetail(), nullptr);
    EXPECT_FALSE(friendMgr::getEnemyMonsterIdTable().heroes.empty());

    // A mail from the server to the second, read and claimed once.
    auto sent = control("mail", {{"character_id", second},
                                 {"title", "补偿"},
                                 {"content", "第一段||第二段"},
                                 {"attachments", {{g_Virtual_Item_Money, 30}, {1001, 2}}}});
    ASSERT_EQ(sent.value("ok", false), true) << sent;
    std::int64_t mailId = sent["mail_id"];
    ASSERT_TRUE(settle([](auto ok, auto no) { mailMgr::requestGetMailList(ok, no); }));
    ASSERT_EQ(mailMgr::getMailCount(), 1);
    EXPECT_TRUE(mailMgr::getHasUnReadMail());
    ASSERT_TRUE(settle([&](auto ok, auto no) { mailMgr::requestReadMail(mailId, ok, no); }));
    EXPECT_FALSE(mailMgr::getHasUnReadMail());
    EXPECT_EQ(mailMgr::getMailDataByIndex(1)->attachList.size(), 2u);
    std::int64_t diamonds = player::getVirtualItemCount(g_Virtual_Item_Money), stones = bagCount(1001);
    ASSERT_TRUE(settle([&](auto ok, auto no) { mailMgr::requestGetMailAttach(mailId, ok, no); }));
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_Money), diamonds + 30);
    EXPECT_EQ(bagCount(1001), stones + 2);
    EXPECT_EQ(mailMgr::getMailCount(), 0);

    // A world line from the second, read by the third.
    ASSERT_TRUE(chatMgr::requestChatStart("  晚上好 ", g_ChatType_World));
    ASSERT_TRUE(runUntil([] { return chatMgr::getChatTimes() == 1 && !smgr::checkLayerExist(g_common_waiting); }));
    switchTo("social03", false);
    ASSERT_TRUE(settle([](auto ok, auto no) { chatMgr::requestChatHistory(ok, no); }));
    ASSERT_EQ(chatMgr::getChatListByType(g_ChatType_World)->size(), 1u);
    EXPECT_EQ(chatMgr::getChatListByType(g_ChatType_World)->front().strMsg, "晚上好");
    EXPECT_EQ(chatMgr::getChatListByType(g_ChatType_World)->front().playerId, std::stoll(second));

    // Crafted: the third claims the second's mail.
    ASSERT_FALSE(settle([&](auto ok, auto no) { mailMgr::requestGetMailAttach(mailId, ok, no); }));
    EXPECT_EQ(refused, result::kParameterError);

    // The leaderboard lists all three in the server's order, the third seeing its own place.
    ASSERT_TRUE(settle([](auto ok, auto no) { rankmgr::requestGetFigthtValueRank(ok, no); }));
    ASSERT_EQ(rankmgr::getRankCountBySubType(g_Rank_FightValue), 3);
    for (int p = 2; p <= 3; ++p)
        EXPECT_GE(rankmgr::getRankInfoByIndex(g_Rank_FightValue, p - 1)->nFightValue,
                  rankmgr::getRankInfoByIndex(g_Rank_FightValue, p)->nFightValue);
    EXPECT_GT(rankmgr::getMyRankInfoBySubType(g_Rank_FightValue).rank, 0);
    std::vector<std::int64_t> order;
    for (int p = 1; p <= 3; ++p) order.push_back(rankmgr::getRankInfoByIndex(g_Rank_FightValue, p)->nCId);

    // A new run of the stand-in: the friendship, the gifts, the claimed mail, the line and the board stay.
    smgr::closeAllUILayer();
    restartServicesAndEnter("social03");
    guideMgr::setIsNewRole(false);
    loadCharacter();
    ASSERT_TRUE(settle([](auto ok, auto no) { chatMgr::requestChatHistory(ok, no); }));
    EXPECT_EQ(chatMgr::getChatListByType(g_ChatType_World)->size(), 1u);
    ASSERT_TRUE(settle([](auto ok, auto no) { rankmgr::requestGetFigthtValueRank(ok, no); }));
    std::vector<std::int64_t> again;
    for (int p = 1; p <= rankmgr::getRankCountBySubType(g_Rank_FightValue); ++p)
        again.push_back(rankmgr::getRankInfoByIndex(g_Rank_FightValue, p)->nCId);
    EXPECT_EQ(again, order);
    switchTo("social02", false);
    ASSERT_TRUE(settle([](auto ok, auto no) { friendMgr::requestFriendInfo(ok, no); }));
    ASSERT_EQ(friendMgr::getFriendsCount(), 1);
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(1)->status, g_Friend_Gift_Collected);
    EXPECT_EQ(friendMgr::getHasGetPowerCount(), 1);
    ASSERT_TRUE(settle([](auto ok, auto no) { mailMgr::requestGetMailList(ok, no); }));
    EXPECT_EQ(mailMgr::getMailCount(), 0) << "the claimed mail stays claimed";
    ASSERT_FALSE(settle([&](auto ok, auto no) { mailMgr::requestGetMailAttach(mailId, ok, no); }));
    EXPECT_EQ(refused, result::kAttachmentClaimed);
}

}  // namespace
