// The activity and task lists recomputed headless: the open-activity list of a full time table (19
// activities in tab order) and the task lists (eight main chains over 60 owned heroes with their
// equipment, sixteen daily tasks with the meal) worked out again; goal: under 100 us each.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/taskManager.h"

namespace {

using nlohmann::json;

// The replies are built by hand and handed straight to the managers, so no network takes part. The
// managers keep their state outside the benchmarks, so each benchmark reloads the ones it measures
// and sets the server time itself before its loop. The activity reply is applied once and then
// queried over and over, while the task reply is applied anew after each pass, outside the timing.
// kNow comes to 1798603200, which is 04:00 UTC and so noon in a zone eight hours ahead.
constexpr double kNow = 1798588800 + 4 * 3600;  // 12:00 in the server's zone

void BM_OpenActivityList(benchmark::State& state) {
    Log::setLevel(Log::OFF);
    activityMgr::reload();
    activityMgr::init();
    netmgr::setSystemTime(kNow);
    json rows = json::array();
    // Each window reaches an hour to either side of kNow, 11:00 to 13:00, so the set time falls
    // inside all 19. The ids go in from 19 down to 1, so the reply does not supply them in rising
    // order.
    for (int id = 19; id >= 1; --id) rows.push_back({id, kNow - 3600, kNow + 3600, {{0, 1439}}});
    activityMgr::processGetActivityTime(json{{"result", 0}, {"data_list", rows}}.dump());
    std::size_t n = 0;
    for (auto _ : state) {
        n = activityMgr::getActivityAvailableTable().size();
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(activityMgr::checkActivityAvailable(8));
    }
    state.counters["open"] = double(n);
}
BENCHMARK(BM_OpenActivityList)->Unit(benchmark::kMicrosecond);

void BM_TaskListsRecomputed(benchmark::State& state) {
    Log::setLevel(Log::OFF);
    DB_career::load();
    DB_career_resouse::load();
    player::release();
    taskMgr::reload();
    netmgr::setSystemTime(kNow);
    player::setLevel(40);
    for (const auto& row : DB_career::module().rows()) {
        // Tested before a hero is made, so the loop stops at 60 owned; a table that yields fewer
        // shows in the heroes counter.
        if (player::getOwnedFellowIds().size() >= 60) break;
        auto hero = fellow::make(row->id());
        if (!hero) continue;
        hero->setStarLevel(int(row->id() % 5) + 1);
        for (int slot = 1; slot <= 6; ++slot) hero->addEquipmentWithPos(slot, int(row->id() % 20), 1);
        player::addFellow(row->id(), hero);
    }
    json main = json::array(), daily = json::array();
    for (int type = 1; type <= 8; ++type) main.push_back({type, 1, 0});
    for (int id = 1; id <= 16; ++id) daily.push_back({id, 0, 0});
    std::string reply = json{{"result", 0}, {"main_task_list", main}, {"daily_task_list", daily}}.dump();
    for (auto _ : state) {
        for (int type = 1; type <= 8; ++type) taskMgr::modifyMainTaskProgress(type, 0);
        taskMgr::modifyStrtengTask();
        benchmark::DoNotOptimize(taskMgr::GetTaskIsCmp());
        state.PauseTiming();
        // Reading the reply into reloaded lists gives the next pass progress that this one has not
        // touched.
        taskMgr::reload();
        taskMgr::processTaskInfoData(reply);
        state.ResumeTiming();
    }
    state.counters["heroes"] = double(player::getOwnedFellowIds().size());
    state.counters["daily"] = taskMgr::getDailyTaskIdListLen();
}
BENCHMARK(BM_TaskListsRecomputed)->Unit(benchmark::kMicrosecond);

}  // namespace
