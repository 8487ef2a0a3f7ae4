// Resident memory of the desktop window after visiting every screen: the client started in a private
// X server at the design size, every screen that opens without arguments opened over the login scene
// and then over the main scene (whose loading screen loads all of its sheets), a few frames drawn
// each, closed again. Counters: resident memory in MB at the end and the most after any screen (goal:
// under 150), the process's peak, the texels the window holds at the end (images and their derived
// forms), the texts it keeps drawn, and how many screens were visited.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <algorithm>
#include <fstream>
#include <string>

#include "../tests/desktop_sdl/sdl_boot.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "host/Director.h"

namespace {

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB; 0 when it cannot be read.
double statusMb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

void frames(host::sdl::SdlBackend& b, int n) {
    for (int i = 0; i < n; ++i) {
        b.pollEvents();
        host::Director::getInstance().mainLoop(1.0f / 60);
    }
}

// Opens and closes every screen that takes no arguments; the number opened. worstMb: the most
// resident memory after a screen.
int visitScreens(host::sdl::SdlBackend& b, double& worstMb) {
    int visited = 0;
    for (int id = 1; id < 10000; ++id) {
        const auto* s = smgr::registry::find(id);
        if (!s || !s->opens || s->required > 0) continue;
        smgr::OpenUILayer(id);
        frames(b, 4);
        if (smgr::checkLayerExist(id)) ++visited;
        smgr::closeAllUILayer();
        smgr::removeLayerByTag(id);
        frames(b, 2);
        worstMb = std::max(worstMb, statusMb("VmRSS"));
    }
    return visited;
}

void BM_SdlEveryScreenResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        sdlboot::Window w;
        if (!w.openClient("benchscreens")) {
            state.SkipWithError(w.why.c_str());
            w.close();
            break;
        }
        auto& b = *w.backend;
        frames(b, 120);  // logo, then the login scene
        double worst = 0;
        int visited = visitScreens(b, worst);
        smgr::setNextSceneId(g_scene_type_main);
        smgr::addLoadingLayer();
        frames(b, 600);  // the loading screen loads the main scene's sheets and builds it
        visited += visitScreens(b, worst);
        frames(b, 10);
        state.counters["rss_mb"] = statusMb("VmRSS");
        state.counters["peak_rss_mb"] = statusMb("VmHWM");
        state.counters["worst_rss_mb"] = worst;
        state.counters["texel_mb"] = static_cast<double>(b.textures().bytes()) / (1024.0 * 1024.0);
        state.counters["derived_mb"] = static_cast<double>(b.textures().derivedBytes()) / (1024.0 * 1024.0);
        state.counters["texts"] = static_cast<double>(b.text().cachedTextures());
        state.counters["screens"] = visited;
        w.close();
    }
}
BENCHMARK(BM_SdlEveryScreenResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#else
namespace {
void BM_SdlEveryScreenResidentMemory(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlEveryScreenResidentMemory);
}  // namespace
#endif  // CLIENT_HAVE_SDL
