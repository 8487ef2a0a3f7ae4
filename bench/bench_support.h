// Pieces the benchmarks share: a game server that never answers, and the shipped item table widened
// so that a bag can hold many different items.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "game/common/http.h"
#include "game/data/DBModules.h"
#include "host/FileUtils.h"
#include "host/render/RendererChoice.h"

namespace benchsupport {

// Sends go nowhere and no reply ever comes: a request stays in flight once sent.
class SilentNet : public HttpTransport {
public:
    void send(HttpCallback, const std::string&, const std::string&, const std::string&, bool) override {}
    bool inFlight() const override { return flag; }
    void setInFlight(bool f) override { flag = f; }
    bool flag = false;
};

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
