// The idle main scene in the desktop window (private X server): the client started, the main scene
// loaded through its loading screen with the real home scene, main menu and top bar, nothing pressed
// and no request answered. Both ways: /software under SDL's software renderer and the painter, /gpu
// under SDL's accelerated renderer (on the server's OpenGL).
// BM_SdlMainSceneIdleFrame: one frame as fast as it goes. Goal: under 5 ms a frame.
// BM_SdlMainSceneIdleCpu: a few seconds of the desktop run loop at 60 frames a second, and the share
// of one core the whole process takes meanwhile, every thread counted (getrusage). Goal: well under
// a quarter of a core.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "../tests/desktop_sdl/sdl_boot.h"
#include "bench_support.h"
#include "game/common/http.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/sceneManager.h"
#include "host/Clock.h"

namespace {

using benchsupport::SilentNet;

// The client in a window with the main scene shown and settled; empty when it stands, else why not.
struct MainScene {
    SilentNet net;
    sdlboot::Window w;

    std::string open(host::RendererMode renderer) {
        w.renderer = renderer;
        if (!w.openClient("benchsdlmain")) return w.why;
        setHttpTransport(&net);
        w.frames(120);
        smgr::setNextSceneId(g_scene_type_main);
        smgr::addLoadingLayer();
        for (int i = 0;
             i < 900 && !(smgr::checkLayerExist(g_main_ui_homeLayer) && !smgr::checkLayerExist(g_common_ui_loading));
             ++i)
            w.frame();
        if (!smgr::checkLayerExist(g_main_ui_homeLayer) || !smgr::checkLayerExist(g_main_ui_menu))
            return "the main scene did not come";
        w.frames(30);
        return "";
    }
    ~MainScene() {
        setHttpTransport(nullptr);
        w.close();
    }
};

void BM_SdlMainSceneIdleFrame(benchmark::State& state, host::RendererMode renderer) {
    MainScene m;
    if (std::string why = m.open(renderer); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) m.w.frame();
    state.SetLabel(sdlboot::rendererLabel(*m.w.backend));
}
const bool kSdlMainSceneIdleFrameRegistered =
    benchsupport::bothRenderers("BM_SdlMainSceneIdleFrame", BM_SdlMainSceneIdleFrame, benchmark::kMillisecond);

// Processor seconds of the whole process so far, user and system, every thread counted.
double processSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

void BM_SdlMainSceneIdleCpu(benchmark::State& state, host::RendererMode renderer) {
    MainScene m;
    if (std::string why = m.open(renderer); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Three seconds at 60 frames a second (a brief run takes a third of a second).
    host::sdl::RunOptions run;
    run.maxFps = 60;
    run.frames = std::getenv("BENCH_BRIEF") ? 20 : 180;
    double cpu = 0, wall = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        double c0 = processSeconds(), t0 = host::clock::monotonicSeconds();
        host::sdl::runLoop(run);
        cpu += processSeconds() - c0;
        wall += host::clock::monotonicSeconds() - t0;
        frames += run.frames;
    }
    state.counters["core_share"] = wall > 0 ? cpu / wall : 0;
    state.counters["frames_per_s"] = wall > 0 ? double(frames) / wall : 0;
    state.SetLabel(sdlboot::rendererLabel(*m.w.backend));
}
const bool kSdlMainSceneIdleCpuRegistered =
    benchsupport::bothRenderers("BM_SdlMainSceneIdleCpu", BM_SdlMainSceneIdleCpu, benchmark::kMillisecond, 1);

}  // namespace
#else
namespace {
void BM_SdlMainSceneIdleFrame(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlMainSceneIdleFrame);
}  // namespace
#endif
