// Opening the bag screen headless with 500 different items held: the screen built from its layout, its
// grid of 500 tiles and the first item's panel, one frame drawn (goal: under 16 ms, one frame).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/FileUtils.h"

namespace {

using benchsupport::SilentNet;
using benchsupport::widenItemTable;

// Times the opening of the bag screen together with its first frame; closing it and drawing a
// frame without it happen while the timer is paused, so the next pass opens it again. The order of
// the set-up matters: the writable path is set before the item table is widened into it, and the
// table is widened before the bag is filled, because ids 900000 to 900499 exist only in the
// widened copy. At the end the transport is cleared because net is a local object.
void BM_OpenBagScreen500(benchmark::State& state) {
    Log::setLevel(Log::OFF);
    SilentNet net;
    setHttpTransport(&net);
    auto dir = std::filesystem::temp_directory_path() / ("bench_bag_screen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    host::Director::getInstance().reset();
    host::FileUtils::getInstance().setWritablePath(dir.string() + "/");
    gmgr::resetAllManagers();
    smgr::enterGame();
    host::Director::getInstance().mainLoop(0);
    widenItemTable(dir, 500);
    netmgr::getCurUserInfo().character_ID = 10001;
    nlohmann::json rows = nlohmann::json::array();
    // Entry ids start at 1 and counts cycle from 1 to 50: i = 499 gives entry 500, item 900499,
    // count 50.
    for (int i = 0; i < 500; ++i) rows.push_back({i + 1, 900000 + i, 1 + i % 50});
    bagMgr::createNewBag(serverRows::itemRows(rows, "bench"));
    auto& director = host::Director::getInstance();
    for (auto _ : state) {
        smgr::openScreen(g_common_ui_bag);
        director.mainLoop(1.0f / 60);
        state.PauseTiming();
        smgr::closeAllUILayer();
        director.mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["items"] = double(bagMgr::getBagByType(0)->getItemIDListLen());
    gmgr::resetAllManagers();
    setHttpTransport(nullptr);
    // The folder goes before the reload, which would otherwise find the widened table there again.
    std::filesystem::remove_all(dir);
    DB_item::module().reload();
}
BENCHMARK(BM_OpenBagScreen500)->Unit(benchmark::kMillisecond);

}  // namespace
