/*
 * Drives the request queue through the fixture's recording transport: requesHttp queues a request,
 * eventmgr::update sends the next one, and net.reply(i, text) answers the i-th entry of net.sent.
 * The reply runs the request's callback, which decodes it and passes a non-zero result to
 * smgr::processErrorMsg, and that call may reconnect, freeze the queue or show a dialog. The tests
 * share global state, namely the queue, the in-flight flag net.flag, the reconnect flag and the
 * account managers, so cases run in a loop must reset it. A send has to exist before it can be
 * answered, hence the strict alternation of pump and reply.
 */
#include "fixture.h"
#include "game/common/replyDecoder.h"
#include "game/define/requestCodes.h"
#include "game/mgr/gameRequest.h"
#include "host/Node.h"
#include "native/wire/transport.h"

namespace {

class RequestQueue : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        withScene();
        // Taken by reference so that the writes reach the global record from which
        // getHttpRequestUrl builds the prefix that url() expects.
        auto& server = netmgr::getSelectServerInfo();
        server.select_ServerIp = "10.0.0.1";
        server.select_ServerPort = "8000";
        netmgr::getCurUserInfo().character_ID = 10001;  // a character entered: a 103 reconnects
    }
    // One frame of the event manager. A single call starts at most one queued request, and none
    // while another is in flight.
    void pump() { eventmgr::update(0.016f); }
    // Queues a request whose callback records its reply and hands it to the error road like a
    // process function does.
    void queue(const std::string& code) {
        // The lambda captures the fixture, so a reply has to arrive while the test is still
        // running.
        requesHttp(
            [this, code](const std::string& reply) {
                replies.push_back(code + ":" + reply);
                auto j = decodeReply(reply);
                // Needs no check of its own: decodeReply turns an unreadable reply into result -1,
                // so the member is there and is an int.
                int result = j["result"].get<int>();
                // Runs inside net.reply, so whatever the error road sends or freezes has already
                // happened when net.reply returns.
                if (result != 0) smgr::processErrorMsg(result);
            },
            netmgr::getHttpRequestUrl() + code, "post", "{}");
    }
    std::string url(const std::string& code) { return "http://10.0.0.1:8000/" + code; }
    std::vector<std::string> replies;
};

TEST_F(RequestQueue, OneRequestInFlightInQueueOrder) {
    queue("110003");
    queue("120002");
    pump();
    // The second pump is the point: 120002 is waiting, yet it must stay queued while 110003 has no
    // reply.
    pump();
    ASSERT_EQ(net.urls(), std::vector<std::string>{url("110003")});
    EXPECT_TRUE(net.flag);
    // The answer frees the in-flight slot, but 120002 leaves only with the next pump.
    net.reply(0, R"({"result":0})");
    pump();
    EXPECT_EQ(net.urls(), (std::vector<std::string>{url("110003"), url("120002")}));
    EXPECT_EQ(net.sent[0].method, "post");
    EXPECT_TRUE(net.sent[0].encrypt);
}

TEST_F(RequestQueue, AFrozenQueueSendsNothing) {
    // A false reconnect flag means frozen: requests are still accepted into the queue, but pumping
    // does not take them out.
    eventmgr::SetReconnectFlag(false);
    queue("110003");
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(eventmgr::queueSize(), 1u);
}

TEST_F(RequestQueue, Code103SendsTheReconnectFirstThenTheFailedRequestThenTheRest) {
    queue("110003");
    queue("120002");
    queue("140001");
    pump();
    net.reply(0, R"({"result":103})");
    // The reconnect left at once, from inside the callback, with the in-flight flag kept set.
    ASSERT_EQ(net.urls(), (std::vector<std::string>{url("110003"), url("100002")}));
    EXPECT_TRUE(net.flag);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
    // The reconnect holds the in-flight slot, so neither the request put back nor the two waiting
    // ones may slip out before its answer.
    pump();
    EXPECT_EQ(net.sent.size(), 2u);
    // Index 1 is the reconnect. Its session_key becomes the user's game_session, which requests
    // sent afterwards rely on.
    net.reply(1, R"({"result":0,"session_key":"s2"})");
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_EQ(netmgr::getCurUserInfo().game_session, "s2");
    // Sends 2, 3 and 4 are 110003 again, then 120002 and 140001; each needs its own pump and reply
    // because only one may be out.
    for (std::size_t i = 2; i < 5; ++i) {
        pump();
        net.reply(i, R"({"result":0})");
    }
    EXPECT_EQ(net.urls(),
              (std::vector<std::string>{url("110003"), url("100002"), url("110003"), url("120002"), url("140001")}));
    EXPECT_EQ(net.sent[2].body, net.sent[0].body);
}

TEST_F(RequestQueue, Code103CannotLoop) {
    struct Case {
        const char* name;
        std::vector<const char*> replies;  // to the sends in order
        // Traced: in the first case 110003 was put back and 120002 still waits, which makes 2. In
        // the second 110003 was sent again as the third send and then dropped, so only 120002 is
        // left, which makes 1.
        std::size_t queued;                // left in the queue: the failed request at most once
    } cases[] = {
        // The reconnect itself draws 103: a failed reconnect; the request put back waits before the next.
        {"reconnect draws 103", {R"({"result":103})", R"({"result":103})"}, 2},
        // The request sent again after a good reconnect draws 103 once more: not put back again.
        {"request draws 103 twice", {R"({"result":103})", R"({"result":0})", R"({"result":103})"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the queue and lifts the freeze left by the previous case.
        gmgr::restartAccountManagers();
        // A dialog left over from the previous case would let the check at the end of this one
        // pass by itself.
        smgr::removeLayerByTag(g_common_reconnect);
        net.sent.clear();
        net.flag = false;
        queue("110003");
        queue("120002");
        pump();
        for (std::size_t i = 0; i < c.replies.size(); ++i) {
            // Stops the test before a reply is given to a send that was not made.
            ASSERT_LT(i, net.sent.size());
            net.reply(i, c.replies[i]);
            pump();
        }
        EXPECT_EQ(net.sent.size(), c.replies.size());  // no further reconnect
        EXPECT_FALSE(eventmgr::GetReconnectFlag());
        EXPECT_TRUE(smgr::checkLayerExist(g_common_reconnect));
        EXPECT_EQ(eventmgr::queueSize(), c.queued);
    }
}

TEST_F(RequestQueue, FreezingCodesStopTheQueueUntilTheAccountSwitch) {
    for (int code : {104, 107, 110}) {
        SCOPED_TRACE(code);
        // The previous code left the queue frozen with 120002 in it; without this restart the next
        // code would start from that state.
        gmgr::restartAccountManagers();
        net.sent.clear();
        net.flag = false;
        queue("110003");
        queue("120002");
        pump();
        net.reply(0, R"({"result":)" + std::to_string(code) + "}");
        // Three frames show that 120002 stays held back, not merely delayed by a frame.
        for (int i = 0; i < 3; ++i) pump();
        EXPECT_EQ(net.sent.size(), 1u);
        EXPECT_TRUE(smgr::checkLayerExist(g_common_reconnect));
        smgr::removeLayerByTag(g_common_reconnect);
    }
    gmgr::restartAccountManagers();
    EXPECT_TRUE(eventmgr::GetReconnectFlag());
    EXPECT_EQ(eventmgr::queueSize(), 0u);
}

TEST_F(RequestQueue, ResendingNeverRunsACallbackTwice) {
    queue("110003");
    pump();
    // The spinner timed out while the first attempt is still out: the dialog's button sends again.
    eventmgr::sendCurNetEvent();
    // The resend goes out at once, without a pump, and becomes entry 1 for the same request.
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting));
    queue("120002");
    net.reply(0, R"({"result":0,"late":1})");  // the superseded attempt: dropped
    EXPECT_TRUE(replies.empty());
    // The dropped reply must not free the in-flight slot either, or this pump would send 120002
    // beside the second attempt.
    pump();
    EXPECT_EQ(net.sent.size(), 2u) << "the second attempt is still out";
    net.reply(1, R"({"result":0})");
    EXPECT_EQ(replies, std::vector<std::string>{R"(110003:{"result":0})"});
    // Answered: a further resend sends nothing.
    eventmgr::sendCurNetEvent();
    pump();
    EXPECT_EQ(net.urls().back(), url("120002"));
    EXPECT_EQ(net.sent.size(), 3u);
}

TEST_F(RequestQueue, ATransportFailureMayBeSentAgain) {
    queue("110003");
    pump();
    net.reply(0, wire::transportFailure("refused"));
    eventmgr::sendCurNetEvent();
    ASSERT_EQ(net.sent.size(), 2u);
    net.reply(1, R"({"result":0})");
    // A transport failure counts as an answer and reaches the callback, so the callback records
    // two replies: the failure and then the success of the resend.
    EXPECT_EQ(replies.size(), 2u);
}

TEST_F(RequestQueue, AStateChangingRequestKeepsItsRequestIdWhenSentAgain) {
    auto sent = [&](std::size_t i) { return nlohmann::json::parse(net.sent[i].body); };
    // The replies take the result-code road, as process functions hand them.
    auto route = [](const std::string& reply) {
        int result = decodeReply(reply)["result"].get<int>();
        if (result != 0) smgr::processErrorMsg(result);
    };
    // Three kinds of body are queued: a nested one and a flat one that change state, and a read.
    // The sends become 0 and 1 for the sale, 2 for the reconnect, 3 for the sale again, 4 for the
    // stage result and 5 for the read.
    gameRequest::post(route, g_C2G_REQ_SELL_BAG_ITEM, {{"item_num", 1}});
    gameRequest::postFlat(route, g_C2G_REQ_DUNGEON_FIGHT_RESULT, tool::FlatRecord().add("iswin", 1));
    gameRequest::post(route, g_C2G_REQ_GET_BAG_INFO);
    pump();
    std::string id = sent(0).value("request_id", "");
    EXPECT_FALSE(id.empty());
    // Lost in transport, sent again by the retry; then expired, sent again after the reconnect.
    net.reply(0, wire::transportFailure("refused"));
    eventmgr::sendCurNetEvent();
    net.reply(1, R"({"result":103})");
    net.reply(2, R"({"result":0,"session_key":"s2"})");
    pump();
    ASSERT_EQ(net.urls(), (std::vector<std::string>{url("110004"), url("110004"), url("100002"), url("110004")}));
    EXPECT_EQ(sent(1)["request_id"], id);
    EXPECT_EQ(sent(3)["request_id"], id);
    // Only the session is renewed in the body sent again. The id stays, so both copies can be
    // recognised as one request.
    EXPECT_EQ(sent(3)["session"], "s2");
    net.reply(3, R"({"result":0})");
    pump();
    net.reply(4, R"({"result":0})");
    pump();
    ASSERT_EQ(net.sent.size(), 6u);
    std::string other = sent(4).value("request_id", "");
    EXPECT_FALSE(other.empty()) << "the flat body of a stage result";
    EXPECT_NE(other, id) << "another request, another id";
    EXPECT_FALSE(sent(5).contains("request_id")) << "a read changes nothing to repeat";
}

TEST_F(RequestQueue, EveryUnreadableReplyIsOneFailedForm) {
    // The last three are numbers outside int. 4294967296 is 2^32, which cut down to 32 bits would
    // read as 0 and pass for success.
    for (const char* reply : {"<html>502</html>", "", "[1,2]", R"({"data":1})", R"({"result":"0"})",
                              R"({"result":-1,"transport":"timeout"})", R"({"result":4294967296})",
                              R"({"result":18446744073709551615})", R"({"result":-2147483649})"}) {
        SCOPED_TRACE(reply);
        auto j = decodeReply(reply);
        EXPECT_EQ(j["result"], -1);
    }
    EXPECT_EQ(decodeReply(R"({"result":0,"data":{"a":1}})")["data"]["a"], 1);
}

TEST_F(RequestQueue, ARequestWithoutUrlOrCallbackIsRefused) {
    requesHttp([](const std::string&) {}, "", "post");
    requesHttp(nullptr, url("110003"), "post");
    EXPECT_EQ(eventmgr::queueSize(), 0u);
    EXPECT_TRUE(logged("[ERROR]http send error!"));
    // The method is given in capitals and must arrive in lower case.
    requesHttp([](const std::string&) {}, url("110003"), "GET");
    pump();
    EXPECT_EQ(net.sent.at(0).method, "get");
}

TEST_F(RequestQueue, ACallbackWhoseScreenHasGoneIsHarmless) {
    auto screen = host::Layer::create();
    int hits = 0;
    // wrap ties the callback to the layer's lifetime, so the reply that comes after the reset
    // finds no screen and does not touch hits.
    requesHttp(screen->wrap([&hits](const std::string&) { ++hits; }), url("110003"), "post", "{}");
    pump();
    screen.reset();
    net.reply(0, R"({"result":0})");
    EXPECT_EQ(hits, 0);
    // Dropping the callback must still free the in-flight slot, otherwise the queue would stall
    // behind a closed screen.
    EXPECT_FALSE(net.flag);
}

}  // namespace
