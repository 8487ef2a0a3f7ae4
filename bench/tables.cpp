// Configuration tables: every module's cold load beside a bare simdjson DOM parse of its own file (read
// from disk, one parser kept warm), all 85 together, and lookups by id. The load and the bare parse
// of a module are timed in turns, 15 rounds of each (BENCH_BRIEF: one), each round long enough for the
// clock, and each is reported as the median of its rounds, so that a busy machine slows both alike.
// A table at the end prints, per module, the two medians and their ratio, marking those over 2x.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
bool bareParse(simdjson::dom::parser& parser, const std::string& file) {
    simdjson::padded_string text;
    if (simdjson::padded_string::load(file).get(text)) return false;
    simdjson::dom::element root;
    if (parser.parse(text).get(root)) return false;
    benchmark::DoNotOptimize(root);
    return true;
}

// The loader: forget the module, read it again.
bool coldLoad(tables::TableModule& m) {
    m.release();
    return m.load();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Ratio {
    double loadNs = 0, parseNs = 0;  // medians per run
    bool ok = true;
};

// The load and the bare parse timed in turns (which one goes first alternates), each round running
// its work reps times.
Ratio interleaved(const std::function<bool()>& load, const std::function<bool()>& parse) {
    using clock = std::chrono::steady_clock;
    const bool brief = std::getenv("BENCH_BRIEF") != nullptr;
    const int rounds = brief ? 1 : 15;
    Ratio out;
    auto timed = [&](const std::function<bool()>& work, int reps) {
        auto t0 = clock::now();
        for (int i = 0; i < reps; ++i) out.ok = work() && out.ok;
        return std::chrono::duration<double, std::nano>(clock::now() - t0).count() / reps;
    };
    // Warm both, then enough runs a round for about a millisecond of the bare parse.
    double once = timed(parse, 1);
    timed(load, 1);
    int reps = brief ? 1 : std::clamp(static_cast<int>(1e6 / std::max(once, 1.0)), 1, 2000);
    std::vector<double> loads, parses;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2) {
            loads.push_back(timed(load, reps));
            parses.push_back(timed(parse, reps));
        } else {
            parses.push_back(timed(parse, reps));
            loads.push_back(timed(load, reps));
        }
    }
    out.loadNs = median(loads);
    out.parseNs = median(parses);
    return out;
}

struct Line {
    std::string label;
    Ratio r;
};
std::vector<Line>& lines() {
    static std::vector<Line> l;
    return l;
}

void report(benchmark::State& state, const std::string& label, const Ratio& r) {
    if (!r.ok) state.SkipWithError("a load or a bare parse failed");
    state.counters["load_us"] = r.loadNs / 1000;
    state.counters["parse_us"] = r.parseNs / 1000;
    state.counters["ratio"] = r.parseNs > 0 ? r.loadNs / r.parseNs : 0;
    lines().push_back({label, r});
}

void BM_LoadBesideParse(benchmark::State& state, const std::string& name) {
    tables::TableModule* m = tables::findModule(name);
    const std::string file = fileOf(*m);
    simdjson::dom::parser parser;
    for (auto _ : state)
        report(state, name, interleaved([&] { return coldLoad(*m); }, [&] { return bareParse(parser, file); }));
}

void BM_LoadBesideParseAll(benchmark::State& state) {
    std::vector<tables::TableModule*> modules;
    std::vector<std::string> files;
    for (auto& name : tables::moduleNames()) {
        modules.push_back(tables::findModule(name));
        files.push_back(fileOf(*modules.back()));
    }
    simdjson::dom::parser parser;
    auto loadAll = [&] {
        bool ok = true;
        for (auto* m : modules) ok = coldLoad(*m) && ok;
        return ok;
    };
    auto parseAll = [&] {
        bool ok = true;
        for (auto& f : files) ok = bareParse(parser, f) && ok;
        return ok;
    };
    for (auto _ : state) report(state, "all 85", interleaved(loadAll, parseAll));
}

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

void printRatios() {
    std::printf("\n%-28s %12s %12s %7s\n", "module", "load us", "parse us", "ratio");
    double worst = 0;
    std::string worstName;
    for (const auto& [label, r] : lines()) {
        if (!r.ok || r.parseNs <= 0) {
            std::printf("%-28s failed\n", label.c_str());
            continue;
        }
        double ratio = r.loadNs / r.parseNs;
        std::printf("%-28s %12.2f %12.2f %7.2f%s\n", label.c_str(), r.loadNs / 1000, r.parseNs / 1000, ratio,
                    ratio > 2 ? "  over 2x" : "");
        if (ratio > worst && label != "all 85") worst = ratio, worstName = label;
    }
    std::printf("worst single module: %s at %.2fx\n", worstName.c_str(), worst);
}

}  // namespace

int main(int argc, char** argv) {
    Log::setLevel(Log::ERROR);
    for (auto& name : tables::moduleNames())
        benchmark::RegisterBenchmark(("LoadBesideParse/" + name).c_str(), BM_LoadBesideParse, name)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(1);
    benchmark::RegisterBenchmark("LoadBesideParse/all", BM_LoadBesideParseAll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_ReleaseAll", BM_ReleaseAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LookupById100k", BM_LookupById100k)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LookupByText100k", BM_LookupByText100k)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (!lines().empty()) printRatios();
    benchmark::Shutdown();
    return 0;
}
