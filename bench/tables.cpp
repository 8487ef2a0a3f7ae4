// Configuration tables: every module's cold load beside a bare simdjson DOM parse of its own file
// (read from disk, one parser kept warm), all 85 together, and lookups by id. After the runs a table
// prints, per module, the loader's time, the bare parse's time and their ratio. Each run is repeated
// and the table takes each one's fastest repetition, so a busy machine disturbs the ratios less.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/data/tableRegistry.h"
#include "host/FileUtils.h"

namespace {

std::string fileOf(const tables::TableModule& m) {
    return host::FileUtils::getInstance().fullPathForFilename(m.path() + ".json");
}

// Bare parse: the file's bytes read and parsed into simdjson's DOM, nothing built from it.
void BM_BareParse(benchmark::State& state, const std::string& name) {
    const std::string file = fileOf(*tables::findModule(name));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::padded_string text;
        if (simdjson::padded_string::load(file).get(text)) state.SkipWithError("cannot read");
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) state.SkipWithError("not JSON");
        benchmark::DoNotOptimize(root);
    }
}

// The loader: forget the module, read it again.
void BM_Load(benchmark::State& state, const std::string& name) {
    tables::TableModule* m = tables::findModule(name);
    for (auto _ : state) {
        m->release();
        if (!m->load()) state.SkipWithError("load failed");
    }
}

void BM_BareParseAll(benchmark::State& state) {
    std::vector<std::string> files;
    for (auto& name : tables::moduleNames()) files.push_back(fileOf(*tables::findModule(name)));
    simdjson::dom::parser parser;
    for (auto _ : state)
        for (auto& file : files) {
            simdjson::padded_string text;
            if (simdjson::padded_string::load(file).get(text)) state.SkipWithError("cannot read");
            simdjson::dom::element root;
            if (parser.parse(text).get(root)) state.SkipWithError("not JSON");
            benchmark::DoNotOptimize(root);
        }
}

void BM_LoadAll(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        for (auto& name : tables::moduleNames()) tables::findModule(name)->release();
        rows = 0;
        for (auto& name : tables::moduleNames()) {
            tables::findModule(name)->load();
            if (auto* t = tables::findTable(name)) rows += t->getdatalen();
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Releasing all 85 loaded modules.
void BM_ReleaseAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& name : tables::moduleNames()) tables::findModule(name)->load();
        state.ResumeTiming();
        for (auto& name : tables::moduleNames()) tables::findModule(name)->release();
    }
}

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
            auto row =
                DB_monster_battle::getDataById(ids[(static_cast<std::size_t>(i) * 7919) % ids.size()] + (i % 16 == 0));
            found += row != nullptr;
            benchmark::DoNotOptimize(row);
        }
    }
    state.counters["found"] = static_cast<double>(found);
}

// The same by decimal text, as readers pass ids taken from list cells.
void BM_LookupByText100k(benchmark::State& state) {
    std::vector<std::string> ids;
    for (auto& r : DB_monster_battle::module().rows()) ids.push_back(std::to_string(r->id()));
    if (ids.empty()) ids.push_back("1");
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i)
            benchmark::DoNotOptimize(
                DB_monster_battle::getDataById(ids[(static_cast<std::size_t>(i) * 7919) % ids.size()]));
}

// Collects the fastest repetition of each run for the table printed at the end.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;  // run name -> ns per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                ns[r.run_name.function_name] =
                    r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

// Five repetitions; the fastest one is reported beside the mean and median.
benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* b) {
    return b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void printRatios(const Collector& c) {
    auto get = [&](const std::string& n) {
        auto it = c.ns.find(n);
        return it == c.ns.end() ? -1.0 : it->second;
    };
    std::printf("\n%-28s %12s %12s %7s\n", "module", "load us", "parse us", "ratio");
    double worst = 0;
    std::string worstName;
    auto line = [&](const std::string& label, double load, double parse) {
        if (load < 0 || parse <= 0) return;
        double ratio = load / parse;
        std::printf("%-28s %12.2f %12.2f %7.2f%s\n", label.c_str(), load / 1000, parse / 1000, ratio,
                    ratio > 2 ? "  over 2x" : "");
        if (ratio > worst && label != "all 85") worst = ratio, worstName = label;
    };
    for (auto& name : tables::moduleNames()) line(name, get("Load/" + name), get("BareParse/" + name));
    line("all 85", get("BM_LoadAll"), get("BM_BareParseAll"));
    std::printf("worst single module: %s at %.2fx\n", worstName.c_str(), worst);
}

}  // namespace

int main(int argc, char** argv) {
    Log::setLevel(Log::ERROR);
    for (auto& name : tables::moduleNames()) {
        repeated(benchmark::RegisterBenchmark(("BareParse/" + name).c_str(), BM_BareParse, name)
                     ->Unit(benchmark::kMicrosecond)
                     ->MinTime(0.1));
        repeated(benchmark::RegisterBenchmark(("Load/" + name).c_str(), BM_Load, name)
                     ->Unit(benchmark::kMicrosecond)
                     ->MinTime(0.1));
    }
    repeated(benchmark::RegisterBenchmark("BM_BareParseAll", BM_BareParseAll)->Unit(benchmark::kMillisecond));
    repeated(benchmark::RegisterBenchmark("BM_LoadAll", BM_LoadAll)->Unit(benchmark::kMillisecond));
    benchmark::RegisterBenchmark("BM_ReleaseAll", BM_ReleaseAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LookupById100k", BM_LookupById100k)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LookupByText100k", BM_LookupByText100k)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printRatios(collector);
    benchmark::Shutdown();
    return 0;
}
