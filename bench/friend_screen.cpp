// Opening the friends screen headless with 120 friends: the screen built from its layout, the friend
// list's reply read and its 120 rows drawn (head, level, name, VIP, gift button), one frame drawn
// (goal: under 8 ms).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "game/common/log.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"

namespace {

void BM_OpenFriendScreen120(benchmark::State& state) {
    benchsupport::HeldNet net;
    benchsupport::enterGame(net, false);
    auto& director = host::Director::getInstance();
    const std::string reply = benchsupport::friendListReply(120);
    for (auto _ : state) {
        smgr::openScreen(g_common_ui_friend);
        eventmgr::update(0);
        net.answer(reply);
        director.mainLoop(1.0f / 60);
        state.PauseTiming();
        smgr::closeAllUILayer();
        director.mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["friends"] = double(friendMgr::getFriendsCount());
    gmgr::resetAllManagers();
    setHttpTransport(nullptr);
}
BENCHMARK(BM_OpenFriendScreen120)->Unit(benchmark::kMillisecond);

}  // namespace
