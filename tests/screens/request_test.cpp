// The request helper: spinner, accepted data, refusals through the code table, 103 through the
// reconnect, and the reply of a screen that has gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/define/requestPairs.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "support/GameHarness.h"

namespace {

constexpr request::Pair kWithSpinner{"999001", true};
constexpr request::Pair kQuiet{"999002"};

class RequestTest : public testsupport::GameTest {
protected:
    // The spinner and the toasts are looked up on a scene, so one has to stand before a request is
    // sent.
    void SetUp() override {
        GameTest::SetUp();
        withScene();
    }
    bool spinnerShows() const { return smgr::checkLayerExist(g_common_waiting); }
    // Hands the queued requests to the transport, one at a time as each is answered.
    static void pump() {
        for (int i = 0; i < 10; ++i) eventmgr::update(0);
    }
    // Pumps before, so that the request is in net.sent, and after, so that whatever the reply sets
    // off, such as a reconnect, is sent too. A failed index check leaves this helper but not the
    // calling test.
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
        // An accepted reply without data must still give the handler an object, since value()
        // throws on other kinds of JSON. A data of -1 then means that the handler ran and found no
        // n.
        request::send(
            c.pair, {{"k", 1}}, {}, [&](const nlohmann::json& d) { data = d.value("n", -1); },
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
        // A refusal passes on the code from the reply, 3 here; a reply that cannot be read has
        // none and gives -1.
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
    request::send(kQuiet, {}, {}, [&](const nlohmann::json&) { handled = true; });
    // The second pump inside reply sends the reconnect that the 103 sets off, so it stands at
    // index 1.
    reply(0, R"({"result":103})");
    EXPECT_FALSE(handled);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_NE(net.sent[1].url.find(g_C2G_REQ_RECONNECT_GAME), std::string::npos);
}

TEST_F(RequestTest, TheReplyOfAScreenThatHasGoneChangesNothing) {
    auto screen = std::make_shared<host::Layer>();
    bool handled = false, refused = false;
    request::send(
        kWithSpinner, {}, screen, [&](const nlohmann::json&) { handled = true; }, [&](int) { refused = true; });
    // Has no refusal handler: the missing toast, rather than a flag, shows that its refusal went
    // nowhere.
    request::send(kWithSpinner, {}, screen, [&](const nlohmann::json&) { handled = true; });
    // Both requests are still unanswered, so dropping their owner makes both replies late.
    // Requests go out one at a time, so reply(0) has to come before reply(1).
    screen.reset();
    reply(0, R"({"result":0,"data":{}})");
    reply(1, R"({"result":5})");
    EXPECT_FALSE(handled);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(toastShows(smgr::errorText(5)));
    EXPECT_FALSE(spinnerShows()) << "its spinner goes with it";
}

TEST_F(RequestTest, ALostSessionIsTakenUpThoughTheScreenHasGone) {
    netmgr::getCurUserInfo().character_ID = 10001;
    auto screen = std::make_shared<host::Layer>();
    bool handled = false;
    request::send(kWithSpinner, {}, screen, [&](const nlohmann::json&) { handled = true; });
    screen.reset();
    reply(0, R"({"result":103})");
    // The gone screen silences its handler, but the lost session concerns more than that screen,
    // so the reconnect goes out all the same.
    EXPECT_FALSE(handled);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_NE(net.sent[1].url.find(g_C2G_REQ_RECONNECT_GAME), std::string::npos);
}

// The rows that screens and managers once declared apart, each with its own flag.
TEST(RequestPairs, EachCodeHasOneRowWithItsSpinnerAndState) {
    struct Case {
        const char* code;
        // stays leaves the spinner up when the reply comes, as the chain test at the end shows;
        // one row here sets it.
        bool spinner, stays, changes;
    };
    const std::vector<Case> cases = {
        {g_C2G_REQ_GET_CHARACTER_BASE_INFO, false, false, false},
        {g_C2G_REQ_GET_FELLOW_LIST, false, false, false},
        {g_C2G_REQ_FELLOW_LEVEL_UP, true, false, true},  // the batch's spinner goes with its request
        {g_C2G_REQ_FELLOW_STAR_UP, true, false, true},
        {g_C2G_REQ_FELLOW_EVOLUTION, true, false, true},
        {g_C2G_REQ_FELLOW_SKILL_LEVEL_UP, true, false, true},
        {g_C2G_REQ_FELLOW_EQUIP_LEVEL_UP, true, false, true},
        {g_C2G_REQ_FELLOW_EQUIP_AUTO_LEVEL_UP, true, false, true},
        {g_C2G_REQ_FELLOW_EQUIP_EVOLUTION, true, false, true},
        {g_C2G_REQ_SELL_BAG_ITEM, true, false, true},  // a sale whose reply is lost reads the bag again
        {g_C2G_REQ_CHARACTER_LEVEL_UP, false, false, true},
        {g_C2G_REQ_SET_GUIDE_ID, false, false, true},
        {g_C2G_REQ_GET_STAR_MARK_INFO, true, true, false},
        {g_C2G_REQ_RESUME_STRENGTH, false, false, false},
        {g_C2G_REQ_RECONNECT_GAME, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const request::Pair* p = request::findPair(c.code);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->spinner, c.spinner);
        EXPECT_EQ(p->spinnerStays, c.stays);
        EXPECT_EQ(p->changesState, c.changes);
        EXPECT_EQ(request::changesState(c.code), c.changes);
        // Compares addresses: the lookup by number has to reach the very same row, not an equal
        // copy. std::stoi needs the codes to be written in digits.
        EXPECT_EQ(request::findPair(std::stoi(c.code)), p) << "the stand-in finds the same row by number";
    }
    // An unknown code is no error: it has no row and counts as changing nothing.
    EXPECT_EQ(request::findPair("999999"), nullptr);
    EXPECT_FALSE(request::changesState("999999"));
}

namespace {
struct Level {
    int level = 0;
    // Decides whether a reply fits the type; nullopt turns it into a refusal. A missing key, a
    // text such as "four" and a fraction such as 4.5 all give nullopt, and so does data that is no
    // object, because find then returns end().
    static std::optional<Level> read(const nlohmann::json& data) {
        auto it = data.find("level");
        if (it == data.end() || !it->is_number_integer()) return std::nullopt;
        return Level{it->get<int>()};
    }
};
}  // namespace

TEST_F(RequestTest, TheHandlerIsGivenWhatTheRowNames) {
    // Apart from their codes the three rows differ in the last field alone, which picks the part
    // of the reply that the handler gets.
    static constexpr request::Pair kData{"999004", false, false, false, request::Reply::data};
    static constexpr request::Pair kList{"999005", false, false, false, request::Reply::list};
    static constexpr request::Pair kWhole{"999006", false, false, false, request::Reply::whole};
    struct Case {
        const char* name;
        const request::Pair& pair;
        std::string reply;
        nlohmann::json given;
    };
    // nlohmann reads {{"n", 1}}, a list of pairs that start with a string, as an object, and {2}
    // as the array [2]. A data_list that is not an array counts as no list and gives an empty one.
    const std::vector<Case> cases = {
        {"data", kData, R"({"result":0,"data":{"n":1},"data_list":[2]})", {{"n", 1}}},
        {"list", kList, R"({"result":0,"data":{"n":1},"data_list":[2]})", {2}},
        {"no list", kList, R"({"result":0,"data_list":{"n":1}})", nlohmann::json::array()},
        {"whole", kWhole, R"({"result":0,"session_key":"s"})", {{"result", 0}, {"session_key", "s"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.sent.clear();
        // Starts as null, which no row expects, so a handler that never runs fails the comparison.
        nlohmann::json given;
        request::send(c.pair, {}, {}, [&](const nlohmann::json& r) { given = r; });
        reply(0, c.reply);
        EXPECT_EQ(given, c.given);
    }
}

TEST_F(RequestTest, ATypedReplyThatDoesNotFitIsRefused) {
    std::optional<int> level, refused;
    // Clearing net.sent makes the newest request index 0 again, and the reset optionals keep the
    // first answer out of the second check.
    auto sendLevel = [&] {
        net.sent.clear();
        level.reset();
        refused.reset();
        request::send<Level>(
            kWithSpinner, {}, {}, [&](const Level& l) { level = l.level; }, [&](int code) { refused = code; });
    };
    sendLevel();
    reply(0, R"({"result":0,"data":{"level":4}})");
    EXPECT_EQ(level, 4);
    EXPECT_EQ(refused, std::nullopt);
    sendLevel();
    reply(0, R"({"result":0,"data":{"level":"four"}})");
    EXPECT_EQ(level, std::nullopt);
    // result is 0, yet Level::read finds no integer, so the request ends as refused with the same
    // -1 as an unreadable reply.
    EXPECT_EQ(refused, -1);
    EXPECT_FALSE(spinnerShows());
}

TEST_F(RequestTest, AChainStepLeavesTheSpinnerToTheNextStep) {
    static constexpr request::Pair kFirst{"999003", true, true};
    // post hands over the raw reply text, so the callback itself runs accepted with the row. The
    // second flag in kFirst makes the spinner outlast the accepted reply.
    request::post(kFirst, [](const std::string& reply) { EXPECT_TRUE(request::accepted(kFirst, reply)); });
    reply(0, R"({"result":0})");
    EXPECT_TRUE(spinnerShows());
}

}  // namespace
