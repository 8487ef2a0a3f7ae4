// Configuration tables: cold loading of every module, of the largest table, and lookups by id.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/data/tableRegistry.h"

namespace {

void BM_LoadAllModulesCold(benchmark::State& state) {
    Log::setLevel(Log::OFF);  // a module without its file would log on every round
    std::size_t rows = 0;
    for (auto _ : state) {
        for (auto& name : tables::moduleNames()) tables::findModule(name)->release();
        rows = 0;
        for (auto& name : tables::moduleNames()) {
            auto* m = tables::findModule(name);
            m->load();
            if (auto* t = tables::findTable(name)) rows += t->getdatalen();
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllModulesCold)->Unit(benchmark::kMillisecond);

void BM_LoadMonsterTableCold(benchmark::State& state) {
    for (auto _ : state) {
        DB_monster_battle::release();
        DB_monster_battle::load();
    }
    state.counters["rows"] = static_cast<double>(DB_monster_battle::getdatalen());
}
BENCHMARK(BM_LoadMonsterTableCold)->Unit(benchmark::kMillisecond);

// 100,000 lookups spread over the monster table's ids (hits and misses alike).
void BM_LookupById100k(benchmark::State& state) {
    auto rows = DB_monster_battle::module().rows();
    std::vector<std::int64_t> ids;
    for (auto& r : rows) ids.push_back(r->id());
    if (ids.empty()) ids.push_back(1);
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (int i = 0; i < 100000; ++i) {
            auto row = DB_monster_battle::getDataById(ids[(static_cast<std::size_t>(i) * 7919) % ids.size()] + (i % 16 == 0));
            found += row != nullptr;
            benchmark::DoNotOptimize(row);
        }
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_LookupById100k)->Unit(benchmark::kMillisecond);

// The same by decimal text, as readers pass ids taken from list cells.
void BM_LookupByText100k(benchmark::State& state) {
    std::vector<std::string> ids;
    for (auto& r : DB_monster_battle::module().rows()) ids.push_back(std::to_string(r->id()));
    if (ids.empty()) ids.push_back("1");
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i)
            benchmark::DoNotOptimize(DB_monster_battle::getDataById(ids[(static_cast<std::size_t>(i) * 7919) % ids.size()]));
}
BENCHMARK(BM_LookupByText100k)->Unit(benchmark::kMillisecond);

}  // namespace
