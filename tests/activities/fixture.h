// Fixture of the activity and task managers' tests: the main-screen fixture (dot signals) with fresh task and activity
// managers, a server clock, and the road of one request (answer the request last sent).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/common/serverDay.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/taskManager.h"
#include "home/fixture.h"

class ActivityTest : public HomeTest {
protected:
    // 2026-12-30 00:00 in the server's zone (UTC+8).
    static constexpr double kDayStart = 1798588800 - 8 * 3600;

    void SetUp() override {
        HomeTest::SetUp();
        serverDay::setZoneOffset(serverDay::kDefaultZoneOffset);
        taskMgr::reload();
        activityMgr::reload();
        activityMgr::init();
        dungeonMgr::reload();
        dungeonMgr::init();
        mainLayerMgr::reload();
        player::setLevel(30);
        clockAt(12, 30);
    }
    void TearDown() override {
        serverDay::setZoneOffset(serverDay::kDefaultZoneOffset);
        HomeTest::TearDown();
    }
    // The server clock at that hour and minute of 2026-12-30, plus whole days.
    static void clockAt(int hour, int minute = 0, int days = 0) {
        netmgr::setSystemTime(kDayStart + days * 86400.0 + hour * 3600.0 + minute * 60.0);
    }
    static nlohmann::json ok(nlohmann::json fields = nlohmann::json::object()) {
        fields["result"] = 0;
        return fields;
    }
    static nlohmann::json okData(const nlohmann::json& data) { return {{"result", 0}, {"data", data}}; }
};
