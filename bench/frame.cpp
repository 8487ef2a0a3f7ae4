// One tick of the frame under load, and the JSON conversion of a reply of about 10 KB.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "game/common/http.h"
#include "game/common/toolJson.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "host/Clock.h"
#include "host/Director.h"

namespace {

using benchsupport::SilentNet;

// 500 listeners, 100 delayed events that are not yet due and one request waiting in the queue.
void BM_TickLoaded(benchmark::State& state) {
    host::clock::ManualClock clock;
    SilentNet net;
    setHttpTransport(&net);
    host::Director::getInstance().reset();
    gmgr::restartAccountManagers();
    gmgr::startScheduler();
    // The addresses serve as 500 distinct listener keys, and static storage keeps them valid after
    // the function returns.
    static int keys[500];
    // Spread over 24 event ids, 500 listeners put 21 on each of the first 20 events and 20 on each
    // of the last four.
    for (int i = 0; i < 500; ++i)
        eventmgr::registerEvent(g_Event_Refresh_Bag_View + i % 24, &keys[i], [](const EventArgs&) {});
    for (int i = 0; i < 100; ++i) eventmgr::dispatchEvent(g_Event_Refresh_Bag_View + i % 24, 1e9, i);
    net.flag = true;  // a request is out, so the queued one waits
    requesHttp([](const std::string&) {}, "http://127.0.0.1:1/110003", "post", "{}");
    auto& director = host::Director::getInstance();
    for (auto _ : state) director.getScheduler().update(1.0f / 60);
    // Read after the loop, 100 delayed and 1 queued show that the load stayed in place through the
    // run and was not drained by the first ticks.
    state.counters["delayed"] = static_cast<double>(eventmgr::delayedCount());
    state.counters["queued"] = static_cast<double>(eventmgr::queueSize());
    gmgr::stopScheduler();
    gmgr::restartAccountManagers();
    // net is local to this function, so the transport must stop pointing at it before it returns.
    setHttpTransport(nullptr);
}
BENCHMARK(BM_TickLoaded);

std::string reply10k() {
    nlohmann::json data = nlohmann::json::array();
    // The size is measured in bytes by dumping the whole array before each row, which is slow but
    // happens outside any timing. The rows mix types: i = 5 gives 5, 1005, 15, a name, 1.25 and
    // false.
    for (int i = 0; data.dump().size() < 10000; ++i)
        data.push_back({i, 1000 + i, i * 3, "名字" + std::to_string(i), 0.25 * i, i % 2 == 0});
    return tool::tableToJson({{"result", 0}, {"data_list", data}, {"sys_time", 1700000000}});
}

void BM_JsonDecode10K(benchmark::State& state) {
    std::string text = reply10k();
    for (auto _ : state) benchmark::DoNotOptimize(tool::jsonToTable(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonDecode10K);

void BM_JsonEncode10K(benchmark::State& state) {
    // Decoding the text first gives the encoder a value of the kind the decoder produces.
    auto value = *tool::jsonToTable(reply10k());
    std::size_t n = 0;
    for (auto _ : state) {
        std::string s = tool::tableToJson(value);
        n = s.size();
        benchmark::DoNotOptimize(s);
    }
    // The value does not change between passes, so the last length n stands for every pass.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_JsonEncode10K);

}  // namespace
