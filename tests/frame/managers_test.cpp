// The manager table: each row stands in the orders its functions allow, the walks follow the order
// lists, the orders keep the relations the client relies on, and the tests' reset makes every manager
// fresh. (That each list names rows, once, is held when game.cpp compiles.)
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/fixture.h"
#include "game/mgr/errorManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netFileManager.h"

namespace {

const gmgr::ManagerRow& row(std::string_view name) {
    auto rows = gmgr::managerTable();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return name == r.name; });
    if (it == rows.end()) ADD_FAILURE() << "no row " << name;
    return it == rows.end() ? rows.front() : *it;
}

// The place of a manager in an order, or -1.
int place(std::span<const char* const> order, std::string_view name) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (name == order[i]) return int(i);
    return -1;
}

// A manager ticks exactly when it has an update, is made afresh exactly when it is account-scoped, and
// has an init wherever an order initialises it.
TEST(ManagerTable, EveryRowStandsInTheOrdersItsFunctionsAllow) {
    for (const auto& r : gmgr::managerTable()) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(place(gmgr::tickOrder(), r.name) >= 0, r.update != nullptr);
        EXPECT_EQ(r.update != nullptr, r.tickName != nullptr);
        bool account = r.scope == gmgr::Scope::Account;
        EXPECT_EQ(place(gmgr::remakeOrder(), r.name) >= 0, account);
        EXPECT_EQ(account, r.remake != nullptr);
        if (place(gmgr::startOrder(), r.name) >= 0 || place(gmgr::switchInitOrder(), r.name) >= 0) {
            EXPECT_NE(r.init, nullptr);
        }
    }
}

TEST_F(FrameTest, TheTickRunsTheUpdatesInTickOrder) {
    std::vector<std::string> ran;
    gmgr::setTickProbe([&](const char* step) { ran.emplace_back(step); });
    gmgr::tick(1.0f / 60);
    gmgr::setTickProbe({});

    std::vector<std::string> expected;
    for (const char* name : gmgr::tickOrder()) expected.emplace_back(row(name).tickName);
    EXPECT_EQ(ran, expected);
}

TEST(ManagerOrders, KeepTheRelationsTheClientReliesOn) {
    struct Case {
        const char* what;
        std::span<const char* const> order;
        const char* first;
        const char* then;
    };
    const auto start = gmgr::startOrder();
    const auto tick = gmgr::tickOrder();
    const auto remake = gmgr::remakeOrder();
    const auto switchInit = gmgr::switchInitOrder();
    const Case cases[] = {
        {"the error reporter is ready before any manager starts", start, "emgr", "eventmgr"},
        {"the event bus starts before the scene manager", start, "eventmgr", "smgr"},
        {"the network starts before the managers that send", start, "netmgr", "dungeonMgr"},
        {"a frame hands out the network's completions first", tick, "netmgr", "eventmgr"},
        {"the delayed battle messages reach the battle in the same frame", tick, "msgDispatcher", "fightMgr"},
        {"the switch forgets the screen modules before the bag", remake, "screen modules", "bagMgr"},
        {"the switch forgets the player before the event bus", remake, "player", "eventmgr"},
        {"the event bus is initialised again first", switchInit, "eventmgr", "msgDispatcher"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int a = place(c.order, c.first), b = place(c.order, c.then);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_LT(a, b);
    }
    EXPECT_EQ(place(start, "emgr"), 0);
    EXPECT_EQ(place(tick, "netmgr"), 0);
    EXPECT_EQ(place(remake, "screen modules"), 0);
    EXPECT_EQ(place(switchInit, "eventmgr"), 0);

    // What the account switch keeps.
    for (const char* kept :
         {"emgr", "smgr", "netmgr", "fightMgr", "msgDispatcher", "rolemgr", "attrMgr", "animgr", "netFileMgr"}) {
        EXPECT_EQ(row(kept).scope, gmgr::Scope::Process) << kept;
        EXPECT_EQ(place(remake, kept), -1) << kept;
    }
}

// Managers whose state the tests' reset must throw away; each case dirties one, resets all, and reads
// it back.
TEST_F(FrameTest, ResetMakesTheFormerManagersOutsideTheSwitchFresh) {
    struct Case {
        const char* manager;
        void (*dirty)();
        bool (*fresh)();
    };
    const Case cases[] = {
        {"netFileMgr",
         [] {
             netFileMgr::setDownloadInfo(
                 R"({"result":0,"data":[{"game_version":"9.9.9","resource_version":20000,"package_size":5,"path_file":"http://p/1.zip"}]})");
         },
         [] { return netFileMgr::getNetGameVersion() == "1.0.0" && netFileMgr::getDownLoadSize() == 0; }},
        {"emgr", [] { emgr::parseErrMsg("boom", "trace"); }, [] { return emgr::pool().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manager);
        c.dirty();
        ASSERT_FALSE(c.fresh()) << "the case does not dirty its manager";
        gmgr::resetAllManagers();
        EXPECT_TRUE(c.fresh());
    }
}

}  // namespace
