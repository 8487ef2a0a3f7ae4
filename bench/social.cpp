// The social managers, headless: a friend list of 100 and a leaderboard of 50 rows applied from their
// replies along the request road (decoded, checked at the boundary, cached); goal: well under a
// millisecond each.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/rankManager.h"

namespace {

using nlohmann::json;

// Times one whole round trip per iteration: send issues the request, the event update runs, and
// net answers with the same prepared text, so building the JSON stays outside the measurement. The
// managers keep what they applied after this returns, which is why callers read their counters
// afterwards.
template <class Send>
void road(benchmark::State& state, const std::string& reply, Send send) {
    // Logging is off so that its output does not count in the timings.
    Log::setLevel(Log::OFF);
    benchsupport::HeldNet net;
    setHttpTransport(&net);
    eventmgr::init();
    for (auto _ : state) {
        send();
        eventmgr::update(0);
        net.answer(reply);
    }
    // net is a local, so the global transport pointer must be cleared before it goes out of scope.
    setHttpTransport(nullptr);
}

// The first number cycles through 101 to 108: i = 7 gives 108 and i = 8 gives 101 again.
json heroRow(int i) { return {101 + i % 8, 3, 40000, 40, 8}; }

void BM_FriendListOf100(benchmark::State& state) {
    // Friend ids run from 20000 to 20099 and request ids from 30000 to 30019, so the two lists
    // never share an id.
    json friends = json::array(), requests = json::array();
    for (int i = 0; i < 100; ++i)
        friends.push_back({20000 + i, 30 + i % 50, "好友名字" + std::to_string(i), 101, i % 16, i % 5});
    for (int i = 0; i < 20; ++i) requests.push_back({30000 + i, 10, "新朋友", 102, 0});
    std::string reply =
        json{{"result", 0}, {"data", {{"friend_list", friends}, {"request_list", requests}, {"energy_count", 3}}}}
            .dump();
    road(state, reply, [] { friendMgr::requestFriendInfo(); });
    state.counters["friends"] = friendMgr::getFriendsCount();
}
BENCHMARK(BM_FriendListOf100)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardOf50(benchmark::State& state) {
    json rows = json::array();
    for (int i = 0; i < 50; ++i) {
        json team = json::array();
        // Six consecutive values out of a cycle of eight, so no first number repeats within a
        // team. The fight values fall by 100 a row, from 90000 to 85100.
        for (int h = 0; h < 6; ++h) team.push_back(heroRow(i + h));
        rows.push_back({10000 + i, 60, "排行玩家" + std::to_string(i), 101, 90000 - i * 100, team});
    }
    std::string reply = json{{"result", 0}, {"data_list", rows}, {"my_rank", 7}, {"my_fight_values", 89300}}.dump();
    road(state, reply, [] { rankmgr::requestGetFigthtValueRank(); });
    state.counters["rows"] = rankmgr::getRankCountBySubType(g_Rank_FightValue);
}
BENCHMARK(BM_LeaderboardOf50)->Unit(benchmark::kMicrosecond);

}  // namespace
