// The request road's failures: a transport failure while the player waits opens the retry dialog at
// once; in the background it shows nothing; a lost reconnect is retried; the put-back request goes out
// under the new session.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/ui/UIReconnect.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "native/wire/transport.h"
#include "netlogin/retry.h"

namespace {

// Moves requests through the queue by hand and looks at the dialog, the spinner and the sent list
// after each reply. With the scheduler running, requesHttp queues a request, step lets the queue
// send it, and answer replies to the newest one sent; the next request waits until the current one
// is settled. Whether a waiting layer is open when a failure arrives decides between the retry
// dialog and a quiet failure. The helpers look the dialog up afresh on each call and give a
// neutral value when none stands, so a test can also check for its absence.
class RequestRoad : public NetLoginTest {
protected:
    // Gives 0 when no layer stands under the reconnect id, or when the one there is not a
    // UIReconnectLayer.
    int dialogKind() const {
        auto d = std::dynamic_pointer_cast<UIReconnectLayer>(smgr::getUILayerByLayerId(g_common_reconnect));
        return d ? d->getType() : 0;
    }
    std::string dialogMessage() const {
        auto d = smgr::getUILayerByLayerId(g_common_reconnect);
        auto m = d ? std::dynamic_pointer_cast<host::ui::Text>(host::ui::seekWidgetByName(d, "message")) : nullptr;
        return m ? m->getString() : "<none>";
    }
    // A button that is in the dialog but hidden counts as not offered, so null covers both a
    // missing and an invisible one.
    host::ui::WidgetPtr backToLogin() const {
        auto d = smgr::getUILayerByLayerId(g_common_reconnect);
        auto b = d ? host::ui::seekWidgetByTag(d, UIReconnectLayer::kBackToLoginTag) : nullptr;
        return b && b->isVisible() ? b : nullptr;
    }
};

TEST_F(RequestRoad, ATransportFailureWhileThePlayerWaitsOpensTheRetryDialogAtOnce) {
    gmgr::startScheduler();
    // The third failure is a page of HTML rather than a transport failure; a reply that cannot be
    // read must take the same path.
    for (const std::string& failure :
         {wire::transportFailure("refused"), wire::transportFailure("timeout"), std::string("<html>502</html>")}) {
        SCOPED_TRACE(failure);
        // Starts each round from an empty list, because the checks below use fixed counts and
        // indexes such as sent[1].
        net.sent.clear();
        int calls = 0;
        // This open layer is what marks the player as waiting. Without it the same failure would
        // go to the callback and no dialog would open.
        smgr::openScreen(g_common_waiting);
        requesHttp([&](const std::string&) { ++calls; }, netmgr::getHttpRequestUrl() + "110002", "post", "{}");
        // Queued behind the first to show the order: it must stay back until the retry of 110002
        // has been answered.
        requesHttp([](const std::string&) {}, netmgr::getHttpRequestUrl() + "110003", "post", "{}");
        step();
        ASSERT_EQ(net.sent.size(), 1u);
        answer(failure);
        EXPECT_EQ(dialogKind(), g_Reconnect_Normal);
        EXPECT_FALSE(spinnerUp());
        EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar)) << "no unknown-error toast";
        // The callback has not run yet. The failure is held back from it, and it runs once, when
        // the retry gets its answer.
        EXPECT_EQ(calls, 0);
        step(5);
        EXPECT_EQ(net.sent.size(), 1u) << "the queue waits for the retry";

        // The tap sends the failed request again at once, without a step, and ahead of the waiting
        // 110003.
        tapReconnectButton();
        ASSERT_EQ(net.sent.size(), 2u);
        EXPECT_EQ(net.sent[1].url, net.sent[0].url);
        EXPECT_TRUE(spinnerUp());
        // The tap brought the spinner up and the callback does not close it, so the test does
        // before the next round opens its own.
        smgr::removeWaitingLayer();
        answer(R"({"result":0})");
        EXPECT_EQ(calls, 1);
        step();
        ASSERT_EQ(net.sent.size(), 3u);
        EXPECT_TRUE(net.sent[2].url.ends_with("110003"));
        answer(R"({"result":0})");
    }
    gmgr::stopScheduler();
}

// While the server keeps failing, the retry dialog says why, and after a few failed retries in a row
// it offers the way back to the login beside the retry; a reply that did not fail starts the count again.
TEST_F(RequestRoad, AServerThatKeepsFailingIsLeftThroughTheWayBackToTheLogin) {
    gmgr::startScheduler();
    struct Case {
        const char* what;
        std::string failure;
        bool waiting;  // the player waits (spinner) rather than a run of background requests
        std::string message;
    } cases[] = {
        {"refused while waiting", wire::transportFailure("refused"), true, "网络连接失败"},
        {"never JSON while waiting", "<html>stand-in fault</html>", true, UIReconnectLayer::kUnreadableMessage},
        {"the server down under background requests", wire::transportFailure("refused"), false, "网络连接失败"},
    };
    // A retry answered ends a run of failed ones: the next failure offers the retry alone.
    smgr::openScreen(g_common_waiting);
    requesHttp([](const std::string&) {}, netmgr::getHttpRequestUrl() + "250001", "post", "{}");
    step();
    // With n for kRetriesBeforeWayOut, this makes n failures: the first one and n - 1 failed
    // retries. The nth retry is answered with success below. The failure after that is number n +
    // 1, which would bring the way back if the success had not cleared the count.
    for (int retry = 0; retry < eventmgr::kRetriesBeforeWayOut; ++retry) {
        answer(wire::transportFailure("timeout"));
        tapReconnectButton();
    }
    answer(R"({"result":0})");
    smgr::openScreen(g_common_waiting);
    requesHttp([](const std::string&) {}, netmgr::getHttpRequestUrl() + "250001", "post", "{}");
    step();
    answer(wire::transportFailure("timeout"));
    ASSERT_EQ(dialogKind(), g_Reconnect_Normal);
    EXPECT_FALSE(backToLogin());
    tapReconnectButton();
    answer(R"({"result":0})");
    smgr::removeWaitingLayer();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto send = [this] {
            requesHttp([](const std::string&) {}, netmgr::getHttpRequestUrl() + "250001", "post", "{}");
            step();
        };
        // A success, then the server fails.
        send();
        // Clears the count of failures left by the previous case, so each case starts its own run.
        answer(R"({"result":0})");
        if (c.waiting) {
            smgr::openScreen(g_common_waiting);
            send();
            answer(c.failure);
        } else {
            // With no spinner, one failure is not enough. Each failed request is given up and a
            // new one sent, and the dialog opens once kFailedRepliesBeforeNotice replies have
            // failed in a row.
            for (int i = 0; i < eventmgr::kFailedRepliesBeforeNotice; ++i) {
                send();
                answer(c.failure);
            }
        }
        // On entry to round r the dialog stands after r failed retries, from 0 to
        // kRetriesBeforeWayOut - 1, and the way back must still be hidden. The last answer in the
        // loop makes the count full.
        for (int retry = 0; retry < eventmgr::kRetriesBeforeWayOut; ++retry) {
            ASSERT_EQ(dialogKind(), g_Reconnect_Normal) << retry;
            EXPECT_EQ(dialogMessage(), c.message);
            EXPECT_FALSE(backToLogin()) << retry;
            tapReconnectButton();
            answer(c.failure);
        }
        ASSERT_EQ(dialogKind(), g_Reconnect_Normal);
        EXPECT_EQ(dialogMessage(), c.message);
        auto back = backToLogin();
        ASSERT_TRUE(back) << "offered after " << eventmgr::kRetriesBeforeWayOut << " failed retries";
        auto backButton = std::dynamic_pointer_cast<host::ui::Button>(back);
        ASSERT_TRUE(backButton);
        EXPECT_EQ(backButton->getTitleText(), "返回登录");

        // The retry still works and still fails; the way back stays offered.
        tapReconnectButton();
        answer(c.failure);
        ASSERT_TRUE(backToLogin());
        // Taken just before the tap, so a request sent by leaving the dialog would show up as a
        // difference.
        std::size_t sent = net.sent.size();
        ASSERT_TRUE(h.tap(backToLogin()));
        EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
        EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_login);
        EXPECT_EQ(net.sent.size(), sent) << "nothing sent on the way back";
        smgr::removeLoadingLayer();
        step();
    }

    gmgr::stopScheduler();
}

TEST_F(RequestRoad, ABackgroundFailureShowsNothingAndTheQueueGoesOn) {
    gmgr::startScheduler();
    std::vector<std::string> replies;
    requesHttp([&](const std::string& r) { replies.push_back(r); }, netmgr::getHttpRequestUrl() + "250001", "post",
               "{}");
    requesHttp([&](const std::string& r) { replies.push_back(r); }, netmgr::getHttpRequestUrl() + "110003", "post",
               "{}");
    step();
    // No waiting layer was opened, so this counts as a background failure.
    answer(wire::transportFailure("refused"));
    // Unlike in the waiting case, the callback receives the failure, and decodeReply finds an
    // integer result in it. Handing that code to processErrorMsg, as a feature does, must still
    // put up neither dialog nor toast.
    ASSERT_EQ(replies.size(), 1u);
    smgr::processErrorMsg(decodeReply(replies[0])["result"].get<int>());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar));
    step();
    // One quiet failure does not block the queue: 110003 goes out on the next step and 250001 is
    // not sent again.
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_TRUE(net.sent[1].url.ends_with("110003"));
    gmgr::stopScheduler();
}

TEST_F(RequestRoad, ALostReconnectIsRetriedAndThePutBackRequestCarriesTheNewSession) {
    gmgr::startScheduler();
    // The record and the request body below start with the same session, so a later "new" in the
    // body can only come from the reconnect.
    netmgr::getCurUserInfo().game_session = "old";
    netmgr::getCurUserInfo().character_ID = 10001;
    int calls = 0;
    // Passing the code to processErrorMsg is the step that starts the reconnect on 103, so the
    // callback has to do it as a real feature would.
    auto feature = [&](const std::string& r) {
        ++calls;
        auto j = decodeReply(r);
        if (j["result"] != 0) smgr::processErrorMsg(j["result"].get<int>());
    };
    requesHttp(feature, netmgr::getHttpRequestUrl() + "130008", "post", R"({"character_id":10001,"session":"old"})");
    step();
    answer(R"({"result":103})");
    // The reconnect request 100002 goes out straight from the reply, without a step, and 130008 is
    // put back to wait for it.
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_TRUE(net.sent[1].url.ends_with("100002"));
    EXPECT_TRUE(spinnerUp());

    // The reconnect is lost in transport: the retry dialog, not a failed reconnect.
    answer(wire::transportFailure("timeout"));
    EXPECT_EQ(dialogKind(), g_Reconnect_Normal);
    EXPECT_TRUE(eventmgr::GetReconnectFlag());
    // While the reconnect is unsettled its flag stays up and the queue stands still, so the
    // put-back 130008 cannot leave with the old session.
    step(3);
    EXPECT_EQ(net.sent.size(), 2u);
    tapReconnectButton();
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_TRUE(net.sent[2].url.ends_with("100002"));
    // The retried reconnect still names the old session, since no reply has brought another one
    // yet.
    EXPECT_EQ(nlohmann::json::parse(net.sent[2].body)["session"], "old");

    answer(R"({"result":0,"session_key":"new"})");
    EXPECT_FALSE(spinnerUp());
    step();
    ASSERT_EQ(net.sent.size(), 4u);
    EXPECT_TRUE(net.sent[3].url.ends_with("130008"));
    // The body was written with "old". The session in it is replaced before it is sent again;
    // otherwise the request would go out under the session the server had just answered with 103.
    EXPECT_EQ(nlohmann::json::parse(net.sent[3].body)["session"], "new");
    answer(R"({"result":0})");
    EXPECT_EQ(calls, 2) << "the 103 and the answer to the request sent again";
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
    gmgr::stopScheduler();
}

TEST_F(RequestRoad, OnlyAReconnectTheServerRefusesIsAFailedReconnect) {
    gmgr::startScheduler();
    requesHttp([](const std::string& r) { smgr::processErrorMsg(decodeReply(r)["result"].get<int>()); },
               netmgr::getHttpRequestUrl() + "130008", "post", "{}");
    step();
    answer(R"({"result":103})");
    // Answers the newest request, which is now the reconnect and not 130008. A refusal by code
    // lowers the flag and opens the failed dialog, whereas a loss in transport keeps the flag up
    // and offers a retry.
    answer(R"({"result":107})");
    EXPECT_EQ(dialogKind(), g_Reconnect_Failed);
    EXPECT_FALSE(eventmgr::GetReconnectFlag());
    gmgr::stopScheduler();
}

}  // namespace
