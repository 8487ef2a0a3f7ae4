// Resident memory of the desktop window after visiting every screen: the client started in a private
// X server at the design size, every screen that opens without arguments opened over the login scene
// and then over the main scene (whose loading screen loads all of its sheets), a few frames drawn
// each, closed again. Counters: resident and peak resident memory in MB (goal: under 150), the
// texels the window holds at the end, and how many screens were visited.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/desktop_sdl/Xvfb.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/start.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/sdl/SdlBackend.h"

namespace {

testsupport::Xvfb& server() {
    static testsupport::Xvfb x;
    return x;
}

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

// Opens and closes every screen that takes no arguments; the number opened.
int visitScreens(host::sdl::SdlBackend& b) {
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
    }
    return visited;
}

void BM_SdlEveryScreenResidentMemory(benchmark::State& state) {
    std::string why;
    if (!server().running() && !server().start(&why)) {
        state.SkipWithError(("skipped: " + why).c_str());
        return;
    }
    testsupport::useDisplayForSdl(server());
    std::string dir = (std::filesystem::temp_directory_path() / "benchscreens-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    for (auto _ : state) {
        auto& d = host::Director::getInstance();
        d.reset();
        host::FileUtils::getInstance().reset();
        host::FileUtils::getInstance().setWritablePath(dir + "/writable");
        host::sdl::SdlOptions o;
        o.vsync = false;
        auto created = host::sdl::SdlBackend::create(o, &why);
        if (!created) {
            state.SkipWithError(("skipped: " + why).c_str());
            break;
        }
        auto* b = created.get();
        d.setBackend(std::move(created));
        start::setConsoleSink([](const std::string&) {});
        if (!start::run()) {
            state.SkipWithError("the client did not start");
            break;
        }
        frames(*b, 120);  // logo, then the login scene
        int visited = visitScreens(*b);
        smgr::setNextSceneId(g_scene_type_main);
        smgr::addLoadingLayer();
        frames(*b, 600);  // the loading screen loads the main scene's sheets and builds it
        visited += visitScreens(*b);
        frames(*b, 10);
        state.counters["rss_mb"] = statusMb("VmRSS");
        state.counters["peak_rss_mb"] = statusMb("VmHWM");
        state.counters["texel_mb"] = static_cast<double>(b->textures().bytes()) / (1024.0 * 1024.0);
        state.counters["screens"] = visited;
        d.reset();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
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
