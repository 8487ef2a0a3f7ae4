// Pieces the benchmarks share: a screen's set-up, a game server that never answers or one whose answers the benchmark
// gives itself, the frames of a scrolling list, the shipped item table widened so that a bag can hold
// many different items, a friend list and a chat history of many lines, and the window benchmarks' two renderers.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/RendererChoice.h"
#include "host/ui/ScrollView.h"

namespace benchsupport {

// Sends go nowhere and no reply ever comes: a request stays in flight once sent.
class SilentNet : public HttpTransport {
public:
    void send(HttpCallback, const std::string&, const std::string&, const std::string&, bool) override {}
    bool inFlight() const override { return flag; }
    void setInFlight(bool f) override { flag = f; }
    bool flag = false;
};

// Keeps the last request's callback so that the benchmark answers it itself.
class HeldNet : public HttpTransport {
public:
    void send(HttpCallback cb, const std::string&, const std::string&, const std::string&, bool) override {
        held = std::move(cb);
    }
    bool inFlight() const override { return flag; }
    void setInFlight(bool f) override { flag = f; }
    // Answers the request in flight; false when none is.
    bool answer(const std::string& reply) {
        if (!held) return false;
        flag = false;
        auto cb = std::move(held);
        held = nullptr;
        cb(reply);
        return true;
    }
    HttpCallback held;
    bool flag = false;
};

// A screen's benchmark set up: logs off, the net in place, every manager made afresh, the main scene
// entered (on a scene of its own in the window, where the director already runs; on the reset headless
// director otherwise), and a character on a game server to address.
inline void enterGame(HttpTransport& net, bool window) {
    Log::setLevel(Log::OFF);
    setHttpTransport(&net);
    auto& d = host::Director::getInstance();
    if (!window) d.reset();
    gmgr::resetAllManagers();
    if (window) d.runWithScene(host::Scene::create());
    smgr::enterGame();
    if (!window) d.mainLoop(0);
    netmgr::getCurUserInfo().character_ID = 10001;
    netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
    netmgr::getSelectServerInfo().select_ServerPort = "1";
}

// The benchmark's frames while the list scrolls: 30 frames to settle, then each measured frame moves
// the list 12 units, from the top to the bottom and back, and draws it.
template <class Frame>
void scrollEachFrame(benchmark::State& state, host::ui::ScrollView& list, Frame frame) {
    for (int i = 0; i < 30; ++i) frame();
    float span = list.getInnerContainerSize().height - list.getContentSize().height, offset = 0, step = 12;
    for (auto _ : state) {
        offset += step;
        if (offset > span || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        list.jumpToPercentVertical(span > 0 ? offset / span * 100 : 0);
        frame();
    }
}

// The reply of the friend list: n friends in every gift state, two requests.
inline std::string friendListReply(int n) {
    nlohmann::json friends = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        friends.push_back({20001 + i, 10 + i % 60, "好友" + std::to_string(i + 1), 101 + i % 30, i % 16, i % 5});
    nlohmann::json requests = {{30001, 5, "新人甲", 102, 0}, {30002, 6, "新人乙", 103, 1}};
    return nlohmann::json{{"result", 0},
                          {"data", {{"friend_list", friends}, {"request_list", requests}, {"energy_count", 3}}}}
        .dump();
}

// An accepted chat history of `lines` world lines, every fifth one long enough to wrap.
inline std::string chatHistoryReply(int lines) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < lines; ++i) {
        std::string text = "第" + std::to_string(i + 1) + "句：今晚八点集合";
        if (i % 5 == 0)
            for (int k = 0; k < 4; ++k) text += "，带上最好的队伍一起去打副本";
        rows.push_back({0, 10001 + i % 20, 101 + i % 10, "玩家" + std::to_string(i % 20), 10 + i % 50, text,
                        1'800'000'000 + 30 * i});
    }
    return nlohmann::json{{"result", 0}, {"data", {{"chat_list", rows}}}}.dump();
}

// The shipped item table with copies of its bag rows under new ids, so that 500 different items can be
// held; written to the package folder of the writable directory, which is read first.
inline void widenItemTable(const std::filesystem::path& writable, int items) {
    auto data = writable / "qmCache/Scripts/data";
    std::filesystem::create_directories(data);
    auto res = host::FileUtils::getInstance().getResourceRoot() + "/Scripts/data/";
    nlohmann::json table = nlohmann::json::parse(std::ifstream(res + "DB_item.json"));
    nlohmann::json held = nlohmann::json::array();
    for (const auto& row : table["rows"])
        if (row[1].get<int>() >= 11) held.push_back(row);  // gifts, consumables, soul stones
    for (int i = 0; i < items; ++i) {
        auto row = held[std::size_t(i) % held.size()];
        row[0] = 900000 + i;
        table["rows"].push_back(row);
    }
    std::ofstream(data / "DB_item.json") << table.dump();
    DB_item::module().reload();
}

// Registers a benchmark of the desktop window both ways, as name/software (SDL's software renderer
// and the painter) and name/gpu (SDL's accelerated renderer), so that one run gives both figures side
// by side; iterations 0 leaves them to the library. Returns true, for a static registration.
template <class Fn>
bool bothRenderers(const std::string& name, Fn fn, benchmark::TimeUnit unit, benchmark::IterationCount iterations = 0) {
    for (auto [suffix, mode] :
         {std::pair{"/software", host::RendererMode::Software}, std::pair{"/gpu", host::RendererMode::Accelerated}}) {
        auto* b = benchmark::RegisterBenchmark((name + suffix).c_str(), fn, mode)->Unit(unit)->UseRealTime();
        if (iterations > 0) b->Iterations(iterations);
    }
    return true;
}

}  // namespace benchsupport
