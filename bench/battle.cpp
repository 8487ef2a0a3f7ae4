// A whole three-wave story battle, six heroes against the stage's monsters, built and simulated
// headless with the null presenter. Goal: under 100 us a battle, 10,000 battles a second on one core.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/common/log.h"
#include "game/common/tool.h"
#include "game/data/DBModules.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightSetup.h"
#include "game/mgr/eventManager.h"

namespace {

BattleSetup storyStage() {
    BattleSetup s;
    s.fightKind = 1;
    for (int career : {101, 102, 103, 104, 105, 106}) {
        auto row = DB_career::getDataById(career);
        FighterDesc d;
        d.careerId = career;
        d.careerType = int((*row)["careertype"].integer());
        d.starLevel = 2;
        d.evoLevel = 6;
        d.attrs = {40000, 7000, 3500, 20 + career % 7, 70, 60, 80};
        auto ids = tool::split((*row)["skill_positon"].toText(), "|");
        for (std::size_t i = 0; i < ids.size(); ++i) d.skills.push_back({int(i) + 1, std::stoll(ids[i]), 30});
        d.resouseData = DB_career_resouse::getDataById((*row)["resouse_id"]);
        s.left.push_back(d);
    }
    // Stage 701: three waves of four monsters.
    auto rows = DB_dungeon::getArrDataByField("smallraid_id", 701);
    s.monsterWaves = fightSetup::parseMonsterWaves((*rows.at(0))["monster_dungeon"].toText());
    return s;
}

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
    }
    state.counters["battles_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["records_per_battle"] = double(records) / double(state.iterations());
    state.counters["won_share"] = double(won) / double(state.iterations());
}
BENCHMARK(BM_StoryBattleThreeWaves)->Unit(benchmark::kMicrosecond);

}  // namespace
