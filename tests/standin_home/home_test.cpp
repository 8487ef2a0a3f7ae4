// The stand-in game server's main-screen requests: tips, pushes, marquee and coffee from the state in
// the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "standin/activities/activities.h"
#include "standin/arena/arena.h"
#include "standin/commerce/commerce.h"
#include "standin/dungeon/dungeon.h"
#include "standin/friends/friends.h"
#include "standin/home/home.h"
#include "standin/mail/mail.h"

namespace {

using nlohmann::json;

// Drives the home request handler against an in-memory store and one fixed character, with a clock
// the tests move by hand. SetUp creates the tables of the modules, then call() sends a numbered
// request with an empty body at the time in now. tipsValue() and coin() read results back through
// requests too, so a test sees what a client would. Changes between calls live in the store, and
// the order of calls within a test matters.
class StandinHome : public ::testing::Test {
protected:
    // Coffee hours go by local time, so the zone is pinned to UTC to make at(1, 12) noon on every
    // machine. A fatal failure here keeps the test body from running on a null store or missing
    // tables.
    void SetUp() override {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        std::string error;
        store = standin::Store::openMemory(error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(standin::heroes::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::dungeon::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::arena::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::home::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::activities::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::commerce::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::friends::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::mail::migrate(*store, error)) << error;
        ch.id = "10001";
        ch.name = "玩家";
    }
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }
    json call(int code) {
        auto lock = store->lock();
        return standin::home::handle(code, *store, ch, json::object(), now);
    }
    // Each reply row is a pair of module and value. A module that is not listed gives null, which
    // equals no number, so a missing row fails a comparison with 0.
    json tipsValue(int module) {
        json reply = call(110006);
        for (const auto& r : reply["data_list"])
            if (r[0] == module) return r[1];
        return nullptr;
    }
    std::int64_t coin() {
        auto lock = store->lock();
        return standin::heroes::handle(110002, *store, ch, json::object(), now)["data"]["money"];
    }
    static std::int64_t at(int day, int hour, int minute = 0) {
        return 1'798'761'600 + (day - 1) * 86400 + hour * 3600 + minute * 60;
    }  // 2027-01-dd

    std::unique_ptr<standin::Store> store;
    standin::heroes::Character ch;
    std::int64_t now = at(1, 12);
};

TEST_F(StandinHome, TipsComeFromTheCharactersState) {
    auto reply = call(110006);
    ASSERT_EQ(reply["result"], 0);
    EXPECT_EQ(reply["data_list"].size(), 15u);
    EXPECT_EQ(tipsValue(100), 1) << "no free draw made yet";
    EXPECT_EQ(tipsValue(105), 1);
    EXPECT_EQ(tipsValue(5), 0) << "no recharge yet";
    EXPECT_EQ(tipsValue(102), 1) << "coffee hours are waiting at noon";
    // Hours left unclaimed at noon the day before do not carry over to this morning.
    now = at(2, 7, 59);
    EXPECT_EQ(tipsValue(102), 0) << "before 8 o'clock there is no coffee";
}

TEST_F(StandinHome, CoffeeClaimsPayEachFullHourFromEightOnce) {
    std::int64_t before = coin();
    now = at(1, 10, 30);
    auto reply = call(230004);
    ASSERT_EQ(reply["result"], 0);
    EXPECT_EQ(reply["data"]["times"], 3) << "8, 9 and 10 o'clock";
    EXPECT_EQ(reply["data"]["money_get"], 3 * standin::home::kCoffeeCoin);
    EXPECT_EQ(coin(), before + 3 * standin::home::kCoffeeCoin);
    EXPECT_EQ(call(230004)["result"], 106) << "the same hour pays once";
    EXPECT_EQ(tipsValue(102), 0);
    // The hour counts from its first minute: 8 to 10 are already paid, so just the 11 o'clock
    // share is left.
    now = at(1, 11, 0);
    EXPECT_EQ(tipsValue(102), 1);
    EXPECT_EQ(call(230004)["data"]["times"], 1);
    now = at(2, 6);
    EXPECT_EQ(call(230004)["result"], 106);
}

TEST_F(StandinHome, NoticesAreDeliveredOnceAndAnnouncementsReachEveryKnownCharacter) {
    EXPECT_EQ(call(250001)["data_list"], json::array());
    {
        auto lock = store->lock();
        standin::home::notify(*store, ch.id, 1);
        // A zero third argument and a negative duration are both refused, and neither leaves a row
        // in the marquee list read below.
        EXPECT_FALSE(standin::home::announce(*store, now, 0, 10, "x"));
        EXPECT_FALSE(standin::home::announce(*store, now, 1, -1, "x"));
        ASSERT_TRUE(standin::home::announce(*store, now, 2, 30, "2∮公告∮1∮今晚维护"));
    }
    EXPECT_EQ(call(250001)["data_list"], json::parse("[[1,1],[2,1]]"));
    EXPECT_EQ(call(250001)["data_list"], json::array());
    EXPECT_EQ(call(240002)["data_list"], json::parse(R"([[)" + std::to_string(now) + R"(,2,30,"2∮公告∮1∮今晚维护"]])"));
    // One second beyond the 30 seconds of running plus the time an ended marquee is kept.
    now += 30 + standin::home::kMarqueeKeepSeconds + 1;
    EXPECT_EQ(call(240002)["data_list"], json::array()) << "long over: no longer sent";
}

}  // namespace

namespace {

TEST_F(StandinHome, AFamilyEmblemIsRefusedForAPlayerWithoutAFamilyAndABadEmblemForAnyone) {
    // call() sends an empty body, so this test needs its own way to pass one.
    auto emblem = [&](const json& body) {
        auto lock = store->lock();
        return standin::home::handle(310012, *store, ch, body, now)["result"];
    };
    EXPECT_EQ(emblem({{"icon_id", 102}}), 500) << "this server keeps no families";
    // This player has no family either, yet gets 102, so the emblem is checked before the family.
    // The bodies cover a missing, a non-numeric and two unknown ids.
    for (const json& body : {json::object(), json{{"icon_id", "x"}}, json{{"icon_id", 99}}, json{{"icon_id", 300}}})
        EXPECT_EQ(emblem(body), 102) << body.dump();
}

}  // namespace
