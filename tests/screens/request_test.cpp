// The request helper: spinner, accepted data, refusals through the code table, 103 through the
// reconnect, and the reply of a screen that has gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "support/GameHarness.h"

namespace {

constexpr request::Pair kWithSpinner{"999001", true};
constexpr request::Pair kQuiet{"999002"};

class RequestTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        withScene();
    }
    bool spinnerShows() const { return smgr::checkLayerExist(g_common_waiting); }
    // Hands the queued requests to the transport, one at a time as each is answered.
    static void pump() {
        for (int i = 0; i < 10; ++i) eventmgr::update(0);
    }
    void reply(std::size_t i, const std::string& text) {
        pump();
        ASSERT_LT(i, net.sent.size());
        net.reply(i, text);
        pump();
    }
};

TEST_F(RequestTest, RepliesReachTheHandlerOrTheCodeTable) {
    struct Case {
        const char* name;
        request::Pair pair;
        std::string reply;
        std::optional<int> data;  // the handler's data.n, when it runs
        std::optional<int> refused;
        bool toast;
    };
    const std::vector<Case> cases = {
        {"accepted", kWithSpinner, R"({"result":0,"data":{"n":7}})", 7, std::nullopt, false},
        {"accepted without data", kQuiet, R"({"result":0})", -1, std::nullopt, false},
        {"refused", kWithSpinner, R"({"result":3})", std::nullopt, 3, true},
        {"not json", kQuiet, "<html>", std::nullopt, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.sent.clear();
        std::optional<int> data, refused;
        request::send(
            c.pair, {{"k", 1}}, [&](const nlohmann::json& d) { data = d.value("n", -1); }, {},
            [&](int code) { refused = code; });
        pump();
        ASSERT_EQ(net.sent.size(), 1u);
        EXPECT_NE(net.sent[0].url.find(c.pair.code), std::string::npos);
        auto body = nlohmann::json::parse(net.sent[0].body, nullptr, false);
        if (body.is_object()) {
            EXPECT_EQ(body.value("k", 0), 1);
            EXPECT_TRUE(body.contains("session") && body.contains("character_id"));
        }
        EXPECT_EQ(spinnerShows(), c.pair.spinner);
        reply(0, c.reply);
        EXPECT_FALSE(spinnerShows());
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(refused, c.refused);
        if (c.toast) {
            EXPECT_TRUE(toastShows(smgr::errorText(*c.refused)));
        }
        smgr::removeLayerByTag(g_common_ui_popbar);
    }
}

TEST_F(RequestTest, ALostSessionTakesTheReconnectRoad) {
    netmgr::getCurUserInfo().character_ID = 10001;  // a character entered: a 103 reconnects
    bool handled = false;
    request::send(kQuiet, {}, [&](const nlohmann::json&) { handled = true; });
    reply(0, R"({"result":103})");
    EXPECT_FALSE(handled);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_NE(net.sent[1].url.find(g_C2G_REQ_RECONNECT_GAME), std::string::npos);
}

TEST_F(RequestTest, TheReplyOfAScreenThatHasGoneChangesNothing) {
    auto screen = std::make_shared<host::Layer>();
    bool handled = false, refused = false;
    request::send(
        kWithSpinner, {}, [&](const nlohmann::json&) { handled = true; }, screen, [&](int) { refused = true; });
    request::send(
        kWithSpinner, {}, [&](const nlohmann::json&) { handled = true; }, screen);
    screen.reset();
    reply(0, R"({"result":0,"data":{}})");
    reply(1, R"({"result":5})");
    EXPECT_FALSE(handled);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(toastShows(smgr::errorText(5)));
    EXPECT_FALSE(spinnerShows()) << "its spinner goes with it";
}

TEST_F(RequestTest, AChainStepLeavesTheSpinnerToTheNextStep) {
    static constexpr request::Pair kFirst{"999003", true, true};
    request::post(kFirst, [](const std::string& reply) { EXPECT_TRUE(request::accepted(kFirst, reply)); });
    reply(0, R"({"result":0})");
    EXPECT_TRUE(spinnerShows());
}

}  // namespace
