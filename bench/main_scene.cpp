// One idle frame of the main scene, headless: the client started, the main scene loaded through its
// loading screen with the real home scene (figures, idle beat, cup and smoke), main menu and top bar,
// nothing pressed and no request answered. Goal: under 50 us a frame.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../tests/support/ClientStart.h"
#include "bench_support.h"
#include "game/common/http.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/null/NullBackend.h"

namespace {

using benchsupport::SilentNet;

void BM_MainSceneIdleFrameHeadless(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "benchmain-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    SilentNet net;
    auto& d = host::Director::getInstance();
    d.reset();
    host::FileUtils::getInstance().reset();
    host::FileUtils::getInstance().setWritablePath(dir + "/writable");
    d.setBackend(std::make_unique<host::NullBackend>());
    if (!testsupport::startClient()) {
        state.SkipWithError("the client did not start");
        return;
    }
    setHttpTransport(&net);
    for (int i = 0; i < 120; ++i) d.mainLoop(1.0f / 60);
    smgr::setNextSceneId(g_scene_type_main);
    smgr::addLoadingLayer();
    for (int i = 0;
         i < 600 && !(smgr::checkLayerExist(g_main_ui_homeLayer) && !smgr::checkLayerExist(g_common_ui_loading)); ++i)
        d.mainLoop(1.0f / 60);
    if (!smgr::checkLayerExist(g_main_ui_homeLayer) || !smgr::checkLayerExist(g_main_ui_menu)) {
        state.SkipWithError("the main scene did not come");
        return;
    }
    for (auto _ : state) d.mainLoop(1.0f / 60);
    setHttpTransport(nullptr);
    d.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_MainSceneIdleFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
