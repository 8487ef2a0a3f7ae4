// One idle frame of the main scene in the desktop window (software renderer, private X server): the
// client started, the main scene loaded through its loading screen with the real home scene, main menu
// and top bar, nothing pressed and no request answered. Goal: under 5 ms a frame.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../tests/desktop_sdl/Xvfb.h"
#include "game/common/http.h"
#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/sceneManager.h"
#include "game/start.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/sdl/SdlBackend.h"

namespace {

testsupport::Xvfb& server() {
    static testsupport::Xvfb x;
    return x;
}

class SilentNet : public HttpTransport {
public:
    void send(HttpCallback, const std::string&, const std::string&, const std::string&, bool) override {}
    bool inFlight() const override { return flag; }
    void setInFlight(bool f) override { flag = f; }
    bool flag = false;
};

void BM_SdlMainSceneIdleFrame(benchmark::State& state) {
    std::string why;
    if (!server().running() && !server().start(&why)) {
        state.SkipWithError(("skipped: " + why).c_str());
        return;
    }
    testsupport::useDisplayForSdl(server());
    std::string dir = (std::filesystem::temp_directory_path() / "benchsdlmain-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    SilentNet net;
    auto& d = host::Director::getInstance();
    d.reset();
    host::FileUtils::getInstance().reset();
    host::FileUtils::getInstance().setWritablePath(dir + "/writable");
    host::sdl::SdlOptions o;
    o.vsync = false;
    auto created = host::sdl::SdlBackend::create(o, &why);
    if (!created) {
        state.SkipWithError(("skipped: " + why).c_str());
        return;
    }
    auto* b = created.get();
    d.setBackend(std::move(created));
    start::setConsoleSink([](const std::string&) {});
    if (!start::run()) {
        state.SkipWithError("the client did not start");
        return;
    }
    setHttpTransport(&net);
    auto frame = [&] {
        b->pollEvents();
        d.mainLoop(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) frame();
    smgr::setNextSceneId(g_scene_type_main);
    smgr::addLoadingLayer();
    for (int i = 0;
         i < 900 && !(smgr::checkLayerExist(g_main_ui_homeLayer) && !smgr::checkLayerExist(g_common_ui_loading)); ++i)
        frame();
    if (!smgr::checkLayerExist(g_main_ui_homeLayer) || !smgr::checkLayerExist(g_main_ui_menu)) {
        state.SkipWithError("the main scene did not come");
        return;
    }
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    setHttpTransport(nullptr);
    d.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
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
