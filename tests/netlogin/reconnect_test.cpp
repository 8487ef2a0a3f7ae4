// The request road's failures: a transport failure while the player waits opens the retry dialog at
// once; in the background it shows nothing; a lost reconnect is retried; the put-back request goes out
// under the new session.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/ui/UIReconnect.h"
#include "native/wire/transport.h"
#include "netlogin/retry.h"

namespace {

class RequestRoad : public NetLoginTest {
protected:
    int dialogKind() const {
        auto d = std::dynamic_pointer_cast<UIReconnectLayer>(smgr::getUILayerByLayerId(g_common_reconnect));
        return d ? d->getType() : 0;
    }
};

TEST_F(RequestRoad, ATransportFailureWhileThePlayerWaitsOpensTheRetryDialogAtOnce) {
    gmgr::startScheduler();
    for (const std::string& failure :
         {wire::transportFailure("refused"), wire::transportFailure("timeout"), std::string("<html>502</html>")}) {
        SCOPED_TRACE(failure);
        net.sent.clear();
        int calls = 0;
        smgr::openScreen(g_common_waiting);
        requesHttp([&](const std::string&) { ++calls; }, netmgr::getHttpRequestUrl() + "110002", "post", "{}");
        requesHttp([](const std::string&) {}, netmgr::getHttpRequestUrl() + "110003", "post", "{}");
        step();
        ASSERT_EQ(net.sent.size(), 1u);
        answer(failure);
        EXPECT_EQ(dialogKind(), g_Reconnect_Normal);
        EXPECT_FALSE(spinnerUp());
        EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar)) << "no unknown-error toast";
        EXPECT_EQ(calls, 0);
        step(5);
        EXPECT_EQ(net.sent.size(), 1u) << "the queue waits for the retry";

        tapReconnectButton();
        ASSERT_EQ(net.sent.size(), 2u);
        EXPECT_EQ(net.sent[1].url, net.sent[0].url);
        EXPECT_TRUE(spinnerUp());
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

TEST_F(RequestRoad, ABackgroundFailureShowsNothingAndTheQueueGoesOn) {
    gmgr::startScheduler();
    std::vector<std::string> replies;
    requesHttp([&](const std::string& r) { replies.push_back(r); }, netmgr::getHttpRequestUrl() + "250001", "post",
               "{}");
    requesHttp([&](const std::string& r) { replies.push_back(r); }, netmgr::getHttpRequestUrl() + "110003", "post",
               "{}");
    step();
    answer(wire::transportFailure("refused"));
    ASSERT_EQ(replies.size(), 1u);
    smgr::processErrorMsg(decodeReply(replies[0])["result"].get<int>());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar));
    step();
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_TRUE(net.sent[1].url.ends_with("110003"));
    gmgr::stopScheduler();
}

TEST_F(RequestRoad, ALostReconnectIsRetriedAndThePutBackRequestCarriesTheNewSession) {
    gmgr::startScheduler();
    netmgr::getCurUserInfo().game_session = "old";
    netmgr::getCurUserInfo().character_ID = 10001;
    int calls = 0;
    auto feature = [&](const std::string& r) {
        ++calls;
        auto j = decodeReply(r);
        if (j["result"] != 0) smgr::processErrorMsg(j["result"].get<int>());
    };
    requesHttp(feature, netmgr::getHttpRequestUrl() + "130008", "post", R"({"character_id":10001,"session":"old"})");
    step();
    answer(R"({"result":103})");
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_TRUE(net.sent[1].url.ends_with("100002"));
    EXPECT_TRUE(spinnerUp());

    // The reconnect is lost in transport: the retry dialog, not a failed reconnect.
    answer(wire::transportFailure("timeout"));
    EXPECT_EQ(dialogKind(), g_Reconnect_Normal);
    EXPECT_TRUE(eventmgr::GetReconnectFlag());
    step(3);
    EXPECT_EQ(net.sent.size(), 2u);
    tapReconnectButton();
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_TRUE(net.sent[2].url.ends_with("100002"));
    EXPECT_EQ(nlohmann::json::parse(net.sent[2].body)["session"], "old");

    answer(R"({"result":0,"session_key":"new"})");
    EXPECT_FALSE(spinnerUp());
    step();
    ASSERT_EQ(net.sent.size(), 4u);
    EXPECT_TRUE(net.sent[3].url.ends_with("130008"));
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
    answer(R"({"result":107})");
    EXPECT_EQ(dialogKind(), g_Reconnect_Failed);
    EXPECT_FALSE(eventmgr::GetReconnectFlag());
    gmgr::stopScheduler();
}

}  // namespace
