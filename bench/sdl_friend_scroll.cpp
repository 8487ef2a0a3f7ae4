// One frame of the friends screen with 120 friends in the desktop window (private X server) while its
// list scrolls: each frame moves the list a step and draws the screen; /software under SDL's software
// renderer and the painter, /gpu under SDL's accelerated renderer. Goal: 60 frames a second, under
// 16.7 ms a frame.
#include <benchmark/benchmark.h>

#ifdef CLIENT_HAVE_SDL
#include "../tests/desktop_sdl/sdl_boot.h"
#include "bench_support.h"
#include "game/common/log.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Friend/UIFriend.h"
#include "host/Director.h"
#include "host/render/sdl/SdlBackend.h"
#include "host/ui/ScrollView.h"
#include "sdl_scroll.h"

namespace {

void BM_SdlFriendScroll120(benchmark::State& state, host::RendererMode renderer) {
    sdlboot::Window window;
    window.renderer = renderer;
    if (!window.open("benchsdlfriend", "writable")) {
        state.SkipWithError(window.why.c_str());
        return;
    }
    benchsupport::HeldNet net;
    benchsupport::enterGame(net, true);
    smgr::openScreen(g_common_ui_friend);
    eventmgr::update(0);
    net.answer(benchsupport::friendListReply(120));
    auto screen = smgr::getUILayerByLayerId(g_common_ui_friend);
    auto list = screen ? host::ui::seekWidgetByTag<host::ui::ScrollView>(screen, friendLayer::kListBase) : nullptr;
    if (friendMgr::getFriendsCount() != 120) list = nullptr;
    benchsupport::scrollInWindow(state, window, list.get(), "the friends screen did not open with its list");
}
const bool kSdlFriendScroll120Registered =
    benchsupport::bothRenderers("BM_SdlFriendScroll120", BM_SdlFriendScroll120, benchmark::kMillisecond);

}  // namespace
#else
namespace {
void BM_SdlFriendScroll120(benchmark::State& state) {
    state.SkipWithError("skipped: SDL2 was not found, no desktop backend");
}
BENCHMARK(BM_SdlFriendScroll120);
}  // namespace
#endif
