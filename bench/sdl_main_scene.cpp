// One idle frame of the main scene in the desktop window (software renderer, private X server): the
// client started, the main scene loaded through its loading screen with the real home scene, main menu
// and top bar, nothing pressed and no request answered. Goal: under 5 ms a frame.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <string>

#include "../tests/desktop_sdl/sdl_boot.h"
#include "bench_support.h"
#include "game/common/http.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/sceneManager.h"

namespace {

using benchsupport::SilentNet;

void BM_SdlMainSceneIdleFrame(benchmark::State& state) {
    SilentNet net;
    sdlboot::Window w;
    if (!w.openClient("benchsdlmain")) {
        state.SkipWithError(w.why.c_str());
        w.close();
        return;
    }
    setHttpTransport(&net);
    w.frames(120);
    smgr::setNextSceneId(g_scene_type_main);
    smgr::addLoadingLayer();
    for (int i = 0;
         i < 900 && !(smgr::checkLayerExist(g_main_ui_homeLayer) && !smgr::checkLayerExist(g_common_ui_loading)); ++i)
        w.frame();
    if (!smgr::checkLayerExist(g_main_ui_homeLayer) || !smgr::checkLayerExist(g_main_ui_menu)) {
        state.SkipWithError("the main scene did not come");
        setHttpTransport(nullptr);
        w.close();
        return;
    }
    w.frames(30);
    for (auto _ : state) w.frame();
    setHttpTransport(nullptr);
    w.close();
}
BENCHMARK(BM_SdlMainSceneIdleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#else
namespace {
void BM_SdlMainSceneIdleFrame(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlMainSceneIdleFrame);
}  // namespace
#endif
