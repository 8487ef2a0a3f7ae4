// One frame of the bag screen with 500 different items in the desktop window (private X server) while
// its list scrolls: each frame moves the grid a step and draws the screen; /software under SDL's
// software renderer and the painter, /gpu under SDL's accelerated renderer (on the server's OpenGL).
// Goal: 60 frames a second, under 16.7 ms a frame.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include <string>

#include <nlohmann/json.hpp>

#include "../tests/desktop_sdl/sdl_boot.h"
#include "bench_support.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagLayer.h"
#include "host/Director.h"
#include "host/SpriteFrameCache.h"
#include "host/render/sdl/SdlBackend.h"
#include "host/ui/ScrollView.h"
#include "sdl_scroll.h"

namespace {

using benchsupport::SilentNet;
using benchsupport::widenItemTable;

void BM_SdlBagScroll500(benchmark::State& state, host::RendererMode renderer) {
    sdlboot::Window window;
    window.renderer = renderer;
    if (!window.open("benchsdlbag", "writable")) {
        state.SkipWithError(window.why.c_str());
        return;
    }
    Log::setLevel(Log::OFF);
    SilentNet net;
    setHttpTransport(&net);
    auto& d = host::Director::getInstance();
    gmgr::resetAllManagers();
    d.runWithScene(host::Scene::create());
    smgr::enterGame();
    if (auto row = DB_ResInfo::getResInfoWithId(2))
        for (const auto& sheet : row->ResPath) host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    widenItemTable(window.dir + "/writable", 500);
    netmgr::getCurUserInfo().character_ID = 10001;
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 500; ++i) rows.push_back({i + 1, 900000 + i, 1 + i % 50});
    bagMgr::createNewBag(serverRows::itemRows(rows, "bench"));
    smgr::openScreen(g_common_ui_bag);
    auto bag = smgr::getUILayerByLayerId(g_common_ui_bag);
    auto list = bag ? std::dynamic_pointer_cast<host::ui::ScrollView>(host::ui::seekWidgetByTag(bag, bagLayer::kList))
                    : nullptr;
    if (list) state.counters["tiles"] = double(std::dynamic_pointer_cast<bagLayer>(bag)->tilesMade());
    benchsupport::scrollInWindow(state, window, list.get(), "the bag screen did not open");
    DB_item::module().reload();
}
const bool kSdlBagScroll500Registered =
    benchsupport::bothRenderers("BM_SdlBagScroll500", BM_SdlBagScroll500, benchmark::kMillisecond);

}  // namespace
#else
namespace {
void BM_SdlBagScroll500(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlBagScroll500);
}  // namespace
#endif
