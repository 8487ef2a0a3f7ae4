/*
 * Feeds result codes to the scene manager, directly or as replies to queued requests, and checks
 * the toast, dialog or resend that follows. On the queued road the scheduler's tick sends a
 * request, the fake network replies, and the request's process function decodes the result and
 * passes a non-zero one to processErrorMsg. Ordinary codes end in a toast, 104, 107 and 110 stop
 * the pump behind a reconnect dialog, and 103 first tries a reconnect. Tests on that road must
 * start the scheduler before stepping and stop it at the end.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/common/replyDecoder.h"
#include "game/define/GlobalDefine.h"
#include "game/ui/UIReconnect.h"

namespace {

class ResultCodes : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        netmgr::getCurUserInfo().character_ID = 10001;  // a character entered: a 103 reconnects
    }
    // Queues a request whose process function hands a non-zero result to the scene manager.
    void queueRequest(const std::string& code, std::vector<std::string>* replies = nullptr) {
        // The replies pointer is copied into the process function, so the vector must outlive the
        // request. Each reply is stored before it is decoded, which means failed ones count too.
        requesHttp(
            [replies](const std::string& text) {
                if (replies) replies->push_back(text);
                auto j = decodeReply(text);
                int result = j["result"].get<int>();
                if (result != 0) smgr::processErrorMsg(result);
            },
            "http://127.0.0.1:1/" + code, "post", std::string("{}"));
    }
    // Gives 0 when no reconnect dialog stands.
    int reconnectKind() const {
        auto d = std::dynamic_pointer_cast<UIReconnectLayer>(smgr::getUILayerByLayerId(g_common_reconnect));
        return d ? d->getType() : 0;
    }
};

TEST_F(ResultCodes, ToastTexts) {
    // 999 has a text of its own, while 998 and 0 have none and fall back to the general text with
    // the number attached.
    const std::pair<int, const char*> cases[] = {
        {188, "Skelvar碎片不足"},
        {101, "签名错误"},
        {106, "非法请求,可能是跳过了某些条件"},
        {363, "竞技场商店物品购买次数不足"},
        {547, "不能提交自己的邀请码"},
        {999, "未知错误"},
        {998, "未知错误! errorCode:998"},
        {0, "未知错误! errorCode:0"},
    };
    for (auto [code, text] : cases) {
        SCOPED_TRACE(code);
        smgr::processErrorMsg(code);
        EXPECT_TRUE(toastShows(text));
        EXPECT_EQ(smgr::errorText(code), text);
    }
    // A request that failed in transport with nobody waiting for it shows nothing.
    smgr::removeLayerByTag(g_common_ui_popbar);
    smgr::processErrorMsg(-1);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar));
    // These codes are answered with a reconnect or a dialog instead of a toast, so their text is
    // empty.
    for (int code : {103, 104, 107, 110}) EXPECT_EQ(smgr::errorText(code), "");
}

TEST_F(ResultCodes, SameToastTwiceShowsOneAndAnotherReplacesIt) {
    smgr::processErrorMsg(181);
    auto first = smgr::getUILayerByLayerId(g_common_ui_popbar);
    smgr::processErrorMsg(181);
    EXPECT_EQ(smgr::getUILayerByLayerId(g_common_ui_popbar), first);
    smgr::processErrorMsg(182);
    // The test still holds the first layer, so its address cannot be reused and a different
    // pointer really means a new toast.
    EXPECT_NE(smgr::getUILayerByLayerId(g_common_ui_popbar), first);
    EXPECT_EQ(countWithTag(g_common_ui_popbar), 1);
    EXPECT_TRUE(toastShows("钻石不足"));
}

TEST_F(ResultCodes, NoFamilyClosesTheStackedScreens) {
    smgr::openScreen(g_common_ui_topmenu);
    smgr::openScreen(g_common_ui_myFamily);
    smgr::openScreen(g_common_ui_family_manage);
    int checks = player::evolutionCheckCount();
    smgr::processErrorMsg(500);
    EXPECT_TRUE(toastShows("没有组织"));
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_myFamily));
    EXPECT_FALSE(topMenu::getBtnShowState());
    // Code 500 has the same side effects as close-all: one recount and hidden buttons, whether or
    // not a screen was stacked.
    EXPECT_EQ(player::evolutionCheckCount(), checks + 1);

    // With nothing stacked it still hides the buttons and recounts.
    topMenu::SetTopMenuVisible(true);
    smgr::processErrorMsg(500);
    EXPECT_FALSE(topMenu::getBtnShowState());
    EXPECT_EQ(player::evolutionCheckCount(), checks + 2);
}

TEST_F(ResultCodes, LostSessionStopsTheQueueAndTheDelayedEvents) {
    const std::pair<int, int> cases[] = {
        {104, g_Reconnect_OffLine}, {107, g_Reconnect_Failed}, {110, g_Reconnect_Kicfoff}};
    for (auto [code, kind] : cases) {
        SCOPED_TRACE(code);
        // The round before left the pump stopped, a request unsent and a dialog open. All of it is
        // reset, and net.sent emptied, so that index 0 is this round's request.
        gmgr::restartAccountManagers();
        smgr::removeLayerByTag(g_common_reconnect);
        net.sent.clear();
        gmgr::startScheduler();
        int fired = 0;
        eventmgr::registerEvent(g_Event_Refresh_Bag_View, &fired, [&fired](const EventArgs&) { ++fired; });
        queueRequest("120002");
        queueRequest("110003");
        step();
        // Two requests are queued but one goes out: the second waits for the first one's reply,
        // and that reply brings the lost session.
        ASSERT_EQ(net.sent.size(), 1u);
        eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0.5);
        net.reply(0, R"({"result":)" + std::to_string(code) + "}");
        EXPECT_FALSE(eventmgr::GetReconnectFlag());
        EXPECT_EQ(reconnectKind(), kind);
        // 120 frames of 1/60 s make 2 s, well past the event's 0.5 s delay, so an event still
        // alive would have fired.
        step(120);
        EXPECT_EQ(net.sent.size(), 1u) << "no queued request goes out";
        EXPECT_EQ(fired, 0) << "no delayed event fires";

        // A second lost-session code keeps the first dialog.
        smgr::processErrorMsg(code == 104 ? 110 : 104);
        // The second code is 110 in the 104 round and 104 in the others, so a replaced dialog
        // would show as a changed kind.
        EXPECT_EQ(reconnectKind(), kind);
        gmgr::stopScheduler();
    }
}

TEST_F(ResultCodes, ALostSessionReplacesARetryDialogButNotTheOtherWayRound) {
    smgr::openScreen(g_common_reconnect, g_Reconnect_Normal);
    ASSERT_EQ(reconnectKind(), g_Reconnect_Normal);
    smgr::processErrorMsg(110);
    EXPECT_EQ(reconnectKind(), g_Reconnect_Kicfoff);
    EXPECT_EQ(countWithTag(g_common_reconnect), 1);
    // Asking for a retry dialog now must change nothing, as a retry cannot bring back a lost
    // session.
    smgr::openScreen(g_common_reconnect, g_Reconnect_Normal);
    EXPECT_EQ(reconnectKind(), g_Reconnect_Kicfoff);
}

TEST_F(ResultCodes, ExpiredSessionReconnectsAndSendsTheRequestAgainOnce) {
    gmgr::startScheduler();
    std::vector<std::string> replies;
    queueRequest("120002", &replies);
    step();
    ASSERT_EQ(net.sent.size(), 1u);
    net.reply(0, R"({"result":103})");
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
    // No step() comes between the reply and this check: the reconnect goes out while the 103 is
    // being handled, not on a later tick.
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_NE(net.sent[1].url.find("100002"), std::string::npos) << "the reconnect goes first";

    net.reply(1, R"({"result":0,"session_key":"fresh"})");
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
    // The interrupted request goes back through the queue, so it needs a tick to be sent.
    step();
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_NE(net.sent[2].url.find("120002"), std::string::npos) << "the interrupted request is sent again";
    net.reply(2, R"({"result":0})");
    step(5);
    EXPECT_EQ(net.sent.size(), 3u);
    // The two replies are the 103 and the final 0. The reconnect's own reply does not pass through
    // this request's process function.
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar));
    EXPECT_EQ(netmgr::getCurUserInfo().game_session, "fresh");
    gmgr::stopScheduler();
}

TEST_F(ResultCodes, ExpiredSessionWithNoRequestYetStillReconnects) {
    smgr::processErrorMsg(103);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
    // The scheduler was not started and no frame ran, so the reconnect does not depend on the
    // queue's tick.
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_NE(net.sent[0].url.find("100002"), std::string::npos);
    EXPECT_TRUE(eventmgr::GetReconnectFlag());
}

TEST_F(ResultCodes, ExpiredSessionAgainAfterTheReconnectIsAFailedReconnect) {
    gmgr::startScheduler();
    queueRequest("120002");
    step();
    net.reply(0, R"({"result":103})");
    ASSERT_EQ(net.sent.size(), 2u);
    net.reply(1, R"({"result":103})");  // the reconnect itself expires
    // A 103 in answer to the reconnect ends in the same kind of dialog as code 107 and stops the
    // pump. Treating it like the first 103 would send reconnects for as long as the server refused
    // them.
    EXPECT_EQ(reconnectKind(), g_Reconnect_Failed);
    EXPECT_FALSE(eventmgr::GetReconnectFlag());
    step(30);
    EXPECT_EQ(net.sent.size(), 2u) << "no reconnect loop";
    gmgr::stopScheduler();
}

}  // namespace
