// The chat screen headless with a history of 200 world lines: the screen built from its layout, the
// history reply read and every line made, placed and drawn in one frame (goal: under 8 ms).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Chat/ChatUI.h"
#include "host/Director.h"

namespace {

void BM_OpenChatWith200Lines(benchmark::State& state) {
    benchsupport::HeldNet net;
    benchsupport::enterGame(net, false);
    auto& director = host::Director::getInstance();
    const std::string history = benchsupport::chatHistoryReply(200);
    const std::string count = R"({"result": 0, "data": {"send_count": 3}})";
    std::size_t lines = 0;
    for (auto _ : state) {
        smgr::openScreen(g_common_ui_chat);
        eventmgr::update(0);
        net.answer(history);
        director.mainLoop(1.0f / 60);
        state.PauseTiming();
        auto chat = std::dynamic_pointer_cast<chatLayer>(smgr::getUILayerByLayerId(g_common_ui_chat));
        lines = chat ? chat->lines(g_ChatType_World).size() : 0;
        // The day's count, asked after the history.
        eventmgr::update(0);
        net.answer(count);
        smgr::removeLayerByTag(g_common_ui_chat);
        director.mainLoop(0);
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
    gmgr::resetAllManagers();
    setHttpTransport(nullptr);
    director.reset();
}
BENCHMARK(BM_OpenChatWith200Lines)->Unit(benchmark::kMillisecond);

}  // namespace
