// A whole three-wave story battle, six heroes against the stage's monsters, built and simulated
// headless with the null presenter, its result report included. Goal: 25 us a battle or less, 40,000
// battles a second on one core.
// The same battle played through the fighters' states, headless, at the fastest time scale; and one
// frame of a battle of twelve fighters in their states with their effects (goal: under 500 us).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle_setup.h"
#include "game/common/log.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightSetup.h"
#include "game/fight/roleStatePresenter.h"
#include "game/mgr/eventManager.h"
#include "game/state/messageDispatcher.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/render/null/NullBackend.h"

namespace {

constexpr std::int64_t kHeroHp = 40000;

FighterDesc hero(int career) { return benchbattle::hero(career, kHeroHp); }
BattleSetup storyStage() { return benchbattle::storyStage(kHeroHp); }

void BM_StoryBattleThreeWaves(benchmark::State& state) {
    Log::setLevel(Log::OFF);
    eventmgr::reload();
    fightMgr::init();
    fightMgr::setGlobalAutoFight(true);
    BattleSetup setup = storyStage();
    std::uint64_t seed = 1;
    std::int64_t records = 0, won = 0;
    for (auto _ : state) {
        fightMgr::setNextBattleSeed(seed++);
        fightMgr::InitFightInfo(setup);
        fightMgr::startWave();
        while (fightMgr::getSequenceState() == g_Fight_Seq_Playing) fightMgr::update(0);
        records += fightMgr::getRecordCount();
        won += fightMgr::getIsWin();
        // Each battle queues its result report, which nothing sends here: the queue is emptied now
        // and then, outside the timing, so it does not grow through the run.
        if (seed % 512 == 0) {
            state.PauseTiming();
            eventmgr::reload();
            state.ResumeTiming();
        }
    }
    state.counters["battles_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["records_per_battle"] = double(records) / double(state.iterations());
    state.counters["won_share"] = double(won) / double(state.iterations());
}
BENCHMARK(BM_StoryBattleThreeWaves)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

constexpr float kDt = 1.0f / 30;

// A headless director with a running scene, the hand-driven clock and the state presenter.
struct StateStage {
    host::clock::ManualClock clock;
    std::shared_ptr<RoleStatePresenter> presenter;
    StateStage() {
        Log::setLevel(Log::OFF);
        auto& d = host::Director::getInstance();
        d.reset();
        d.setBackend(std::make_unique<host::NullBackend>());
        d.runWithScene(host::Scene::create());
        d.mainLoop(0);
        eventmgr::reload();
        msgDispatcher::init();
        fightMgr::init();
        fightMgr::setGlobalAutoFight(true);
        presenter = std::make_shared<RoleStatePresenter>();
        fightMgr::setPresenter(presenter);
        d.getScheduler().setTimeScale(2);
    }
    ~StateStage() {
        fightMgr::ReleaseFightInfo();
        fightMgr::setPresenter(nullptr);
        host::Director::getInstance().reset();
    }
    void frame() {
        clock.advance(kDt);
        msgDispatcher::updateMsg();
        fightMgr::update(kDt);
        host::Director::getInstance().mainLoop(kDt);
    }
    void start(const BattleSetup& setup, std::uint64_t seed) {
        fightMgr::setNextBattleSeed(seed);
        fightMgr::InitFightInfo(setup);
        fightMgr::startWave();
    }
    bool over() const { return fightMgr::getSequenceState() != g_Fight_Seq_Playing; }
};

void BM_StoryBattleThroughTheStates(benchmark::State& state) {
    StateStage stage;
    BattleSetup setup = storyStage();
    std::uint64_t seed = 1;
    std::int64_t frames = 0;
    for (auto _ : state) {
        stage.start(setup, seed++);
        while (!stage.over()) {
            stage.frame();
            ++frames;
        }
    }
    state.counters["frames_per_battle"] = double(frames) / double(state.iterations());
    state.counters["watchdog_faults"] = double(stage.presenter->watchdogFaults());
}
BENCHMARK(BM_StoryBattleThroughTheStates)->Unit(benchmark::kMillisecond);

// One frame of a battle of twelve fighters (six heroes against another player's six), each in its
// state, their animations, runs, floating numbers and effects under way; a battle that ends is built
// again outside the timing.
void BM_TwelveFighterFrame(benchmark::State& state) {
    StateStage stage;
    BattleSetup setup;
    setup.fightKind = 5;
    setup.remote = true;
    for (int career : {101, 102, 103, 104, 105, 106}) setup.left.push_back(hero(career));
    for (int career : {107, 108, 109, 110, 111, 112}) setup.remoteHeroes.push_back(hero(career));
    std::uint64_t seed = 1;
    stage.start(setup, seed++);
    for (auto _ : state) {
        if (stage.over()) {
            state.PauseTiming();
            stage.start(setup, seed++);
            state.ResumeTiming();
        }
        stage.frame();
    }
}
BENCHMARK(BM_TwelveFighterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
