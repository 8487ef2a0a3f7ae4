// The measured part of a window benchmark that scrolls a screen's list: each frame takes the window's
// events, moves the list a step and draws; then the screen goes and the window closes.
#pragma once

#include <benchmark/benchmark.h>

#include "../tests/desktop_sdl/sdl_boot.h"
#include "bench_support.h"
#include "game/common/http.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/render/sdl/SdlBackend.h"
#include "host/ui/ScrollView.h"

namespace benchsupport {

// list null: the screen did not open as the benchmark needs, which is reported as `missing`.
inline void scrollInWindow(benchmark::State& state, sdlboot::Window& window, host::ui::ScrollView* list,
                           const char* missing) {
    if (list) {
        auto& d = host::Director::getInstance();
        auto frame = [&] {
            window.backend->pollEvents();
            d.mainLoop(1.0f / 60);
        };
        scrollEachFrame(state, *list, frame);
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.SetLabel(sdlboot::rendererLabel(*window.backend));
        smgr::reset();
    } else {
        state.SkipWithError(missing);
    }
    setHttpTransport(nullptr);
    window.close();
}

}  // namespace benchsupport
