// The manager table's columns against the orders the client must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/mgr/game.h"

namespace {

using Names = std::vector<std::string>;

// The expected order with the managers that do not exist yet left out; every manager of the column
// must stand in the expected order.
Names present(const Names& expected, const Names& column) {
    Names out;
    for (const auto& n : expected)
        if (std::find(column.begin(), column.end(), n) != column.end()) out.push_back(n);
    return out;
}

TEST(ManagerTable, StartTickAndSwitchOrders) {
    const Names start = {"eventmgr",    "smgr",     "amgr",      "rmgr",          "netmgr",
                         "msgDispatcher", "rolemgr", "fightMgr", "dungeonMgr",    "arenaMgr",
                         "shopMgr",     "activityMgr", "vipMgr", "detentionHouseMgr", "guideMgr",
                         "mainLayerMgr", "rankmgr", "familyMgr", "fateMgr"};
    EXPECT_EQ(gmgr::startOrder(), start);

    const Names tick = {"netmgr.update",      "eventmgr.update",    "msgDispatcher.updateMsg", "mainLayerMgr.update",
                        "fightMgr.update",    "activityMgr.update", "arenaMgr.update"};
    Names tickNames;
    for (const auto& row : gmgr::managerTable())
        if (row.tickOrder > 0) tickNames.push_back(row.tickName);
    EXPECT_EQ(tickNames.size(), tick.size());
    Names ordered;
    for (const auto& n : gmgr::tickOrder())
        for (const auto& row : gmgr::managerTable())
            if (n == row.name) ordered.push_back(row.tickName);
    EXPECT_EQ(ordered, tick);

    // Forgotten first: the main scene's standing parts, the bag manager and the player model; then made
    // afresh from the event bus on.
    const Names remake = {"screen modules", "bagMgr",      "player",       "eventmgr",  "dungeonMgr", "arenaMgr",
                          "shopMgr",        "mailMgr",     "activityMgr",  "mainLayerMgr", "friendMgr", "rolemgr",
                          "guideMgr",       "taskMgr",     "vipMgr",       "waveTextMgr", "detentionHouseMgr"};
    Names remakeColumn = gmgr::remakeOrder();
    EXPECT_EQ(remakeColumn, present(remake, remakeColumn));
    EXPECT_EQ(present(remake, remakeColumn).size(), remakeColumn.size());

    const Names switchInit = {"eventmgr", "msgDispatcher", "rolemgr", "fightMgr",          "dungeonMgr", "arenaMgr",
                              "shopMgr",  "activityMgr",   "vipMgr",  "detentionHouseMgr", "guideMgr",   "mainLayerMgr"};
    EXPECT_EQ(gmgr::switchInitOrder(), switchInit);
}

TEST(ManagerTable, EveryManagerOnceAndTheSwitchKeepsTheProcessScope) {
    std::set<std::string> seen;
    for (const auto& row : gmgr::managerTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(seen.insert(row.name).second) << "listed twice";
        bool account = row.scope == gmgr::Scope::Account;
        EXPECT_EQ(account, row.remake != nullptr);
        EXPECT_EQ(account, row.remakeOrder > 0);
        EXPECT_EQ(row.tickOrder > 0, row.update != nullptr);
        EXPECT_EQ(row.tickOrder > 0, row.tickName != nullptr);
        if (row.switchInitOrder > 0) {
            EXPECT_NE(row.init, nullptr);
        }
    }
    // What the account switch keeps.
    for (const char* kept : {"smgr", "amgr", "rmgr", "netmgr", "rankmgr", "familyMgr", "fateMgr", "fightMgr",
                             "msgDispatcher", "rolemgr"}) {
        auto rows = gmgr::managerTable();
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return std::string(r.name) == kept; });
        ASSERT_NE(it, rows.end()) << kept;
        EXPECT_EQ(it->scope, gmgr::Scope::Process) << kept;
    }
}

}  // namespace
