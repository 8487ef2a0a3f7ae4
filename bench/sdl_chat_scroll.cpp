// One frame of the chat screen with 200 world lines in the desktop window (private X server) while its
// world panel scrolls: each frame moves the lines a step and draws the screen. Goal: 60 frames a
// second, under 16.7 ms a frame.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include "../tests/desktop_sdl/sdl_boot.h"
#include "bench_support.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Chat/ChatUI.h"
#include "host/Director.h"
#include "host/render/sdl/SdlBackend.h"
#include "host/ui/ScrollView.h"
#include "sdl_scroll.h"

namespace {

void BM_SdlChatScroll200(benchmark::State& state, host::RendererMode renderer) {
    sdlboot::Window window;
    window.renderer = renderer;
    if (!window.open("benchsdlchat", "writable")) {
        state.SkipWithError(window.why.c_str());
        return;
    }
    benchsupport::HeldNet net;
    benchsupport::enterGame(net, true);
    rmgr::loadSpriteFramesWithFile("Image/Common/OutputCommon_01.plist");
    smgr::openScreen(g_common_ui_chat);
    eventmgr::update(0);
    net.answer(benchsupport::chatHistoryReply(200));
    eventmgr::update(0);
    net.answer(R"({"result": 0, "data": {"send_count": 3}})");
    auto chat = std::dynamic_pointer_cast<chatLayer>(smgr::getUILayerByLayerId(g_common_ui_chat));
    auto panel = chat ? std::dynamic_pointer_cast<host::ui::ScrollView>(
                            host::ui::seekWidgetByTag(chat.get(), chatLayer::kWorldPanelTag))
                      : nullptr;
    if (chat && chat->lines(g_ChatType_World).size() == 200)
        state.counters["lines"] = double(chat->lines(g_ChatType_World).size());
    else
        panel = nullptr;
    benchsupport::scrollInWindow(state, window, panel.get(), "the chat did not open with its 200 lines");
}
const bool kSdlChatScroll200Registered =
    benchsupport::bothRenderers("BM_SdlChatScroll200", BM_SdlChatScroll200, benchmark::kMillisecond);

}  // namespace
#else
namespace {
void BM_SdlChatScroll200(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlChatScroll200);
}  // namespace
#endif
