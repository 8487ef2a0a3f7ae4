// The family manager headless: a family information reply of 50 members applied through the request
// road (queued, answered, read at the boundary, the record rebuilt and the members sorted; goal: well
// under 1 ms); the my-family screen of those 50 members built from its layout and drawn for one frame
// (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"

namespace {

// A client with no window and the reply of a family of 50 members at hand.
class FamilyOf50 {
public:
    FamilyOf50() {
        Log::setLevel(Log::OFF);
        setHttpTransport(&net);
        host::Director::getInstance().reset();
        gmgr::resetAllManagers();
        smgr::enterGame();
        host::Director::getInstance().mainLoop(0);
        netmgr::getCurUserInfo().character_ID = 10001;
        netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
        netmgr::getSelectServerInfo().select_ServerPort = "1";
        nlohmann::json members = nlohmann::json::array();
        for (int i = 0; i < 50; ++i)
            members.push_back({10001 + i, "成员" + std::to_string(i), 20 + i % 40, 101 + i % 30, 1000 * (i % 7),
                               i == 0  ? 60
                               : i < 4 ? 50
                                       : 0,
                               i % 3 == 0 ? 1 : 0, 1'800'000'000 - 600 * (i % 11)});
        reply = nlohmann::json{{"result", 0},
                               {"data",
                                {{"family_id", 10001},
                                 {"family_level", 5},
                                 {"family_exp", 12345},
                                 {"family_name", "守夜人"},
                                 {"icon_id", 101},
                                 {"broadcast", "今晚八点集合"},
                                 {"devote_times", 0},
                                 {"reward_times", 0},
                                 {"member_list", members}}}}
                    .dump();
    }
    ~FamilyOf50() {
        gmgr::resetAllManagers();
        setHttpTransport(nullptr);
        host::Director::getInstance().reset();
    }
    // Asks for the family and answers with the reply; true when it was applied.
    bool apply() {
        bool applied = false;
        familyMgr::requestGetFamilyInfo([&](int result) { applied = result == 0; });
        eventmgr::update(0);
        net.answer(reply);
        return applied;
    }

private:
    benchsupport::HeldNet net;
    std::string reply;
};

void BM_ApplyFamilyReplyOf50Members(benchmark::State& state) {
    FamilyOf50 client;
    int applied = 0;
    for (auto _ : state) {
        applied += client.apply() ? 1 : 0;
        benchmark::DoNotOptimize(familyMgr::GetMemberCount());
    }
    state.counters["members"] = familyMgr::GetMemberCount();
    state.counters["applied"] = applied == int(state.iterations()) ? 1 : 0;
}
BENCHMARK(BM_ApplyFamilyReplyOf50Members)->Unit(benchmark::kMicrosecond);

void BM_OpenMyFamilyScreen50(benchmark::State& state) {
    FamilyOf50 client;
    state.counters["applied"] = client.apply() ? 1 : 0;
    auto& director = host::Director::getInstance();
    for (auto _ : state) {
        smgr::openScreen(g_common_ui_myFamily);
        director.mainLoop(1.0f / 60);
        state.PauseTiming();
        smgr::closeAllUILayer();
        director.mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["members"] = familyMgr::GetMemberCount();
}
BENCHMARK(BM_OpenMyFamilyScreen50)->Unit(benchmark::kMillisecond);

}  // namespace
