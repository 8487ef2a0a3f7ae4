// The hero model: attributes and fight value of a full lineup, and loading a character from its
// replies (goals: under 20 us for six heroes with equipment and fates; under 2 ms for 100 heroes and a
// 500-entry bag).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/fateManager.h"

namespace {

// Measures the hero model from two sides: calculation on heroes built directly through their
// setters, and construction from JSON replies as a login would need it. The lineup is built once
// before its loop, so only the attributes and the fight value are timed. The loading benchmark
// also prepares its reply texts beforehand, but clears the player and the bag inside the timed
// loop, so its figure includes that clearing as well as parsing and building.
std::vector<FellowPtr> lineup() {
    std::vector<FellowPtr> heroes;
    for (std::int64_t id : {101, 102, 103, 104, 105, 106}) {
        auto h = fellow::make(id);
        h->setStarLevel(3);
        h->setLevel(40);
        h->setEvoLevel(8, false);
        h->setDungeonStar(5);
        h->initSkillList({{1, 20}, {2, 15}, {3, 10}});
        for (int slot = 1; slot <= 6; ++slot) h->addEquipmentWithPos(slot, 30, 4);
        // The six ids repeat those of the loop above, so a change to the lineup has to be made in
        // both places.
        h->setEncourageList(fateMgr::getEncourageListInBattleList(id, {101, 102, 103, 104, 105, 106}, {107, 108}));
        heroes.push_back(h);
    }
    return heroes;
}

void BM_LineupAttributesAndFightValue(benchmark::State& state) {
    Log::setLevel(Log::OFF);
    auto heroes = lineup();
    int total = 0;
    for (auto _ : state) {
        // Starting from zero in each pass makes the counter the value of one lineup; a running sum
        // would grow with the number of iterations.
        total = 0;
        for (const auto& h : heroes) {
            attrMgr::countFellowAttr(h);
            total += attrMgr::CountFightValue(h);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["fightValue"] = total;
}
BENCHMARK(BM_LineupAttributesAndFightValue)->Unit(benchmark::kMicrosecond);

void BM_LoadCharacterFromReplies(benchmark::State& state) {
    Log::setLevel(Log::OFF);
    player::setLevel(80);
    // 100 hero rows over the careers (repeats are built and then ignored) and 500 bag rows over the items.
    std::vector<std::int64_t> careers, items;
    for (const auto& r : DB_career::module().rows()) careers.push_back(r->id());
    for (const auto& r : DB_item::module().rows())
        if (r->id() > 8) items.push_back(r->id());
    nlohmann::json heroRows = nlohmann::json::array(), itemRows = nlohmann::json::array();
    // The index wraps round, so a short career table repeats its heroes. The nested number pairs
    // stay JSON arrays, because a brace list becomes an object only when every element is a pair
    // that starts with a string, as in the replies below.
    for (int i = 0; i < 100; ++i)
        heroRows.push_back({careers[std::size_t(i) % careers.size()],
                            3,
                            40000,
                            40,
                            8,
                            {{1, 20}, {2, 15}, {3, 10}},
                            {{1, 30, 4}, {2, 30, 4}, {3, 30, 4}, {4, 30, 4}, {5, 30, 4}, {6, 30, 4}}});
    for (int i = 0; i < 500; ++i) itemRows.push_back({i + 1, items[std::size_t(i) % items.size()], 3});
    std::string heroReply = nlohmann::json{{"result", 0}, {"career_list", heroRows}}.dump();
    std::string bagReply = nlohmann::json{{"result", 0}, {"item_list", itemRows}}.dump();
    for (auto _ : state) {
        // Without the release, later passes would meet heroes that are already owned and would not
        // measure a fresh load.
        player::release();
        player::setLevel(80);
        bagMgr::reload();
        bagMgr::processBagInfo(bagReply);
        player::processFellowList(heroReply);
        benchmark::DoNotOptimize(player::getOwnedFellowIds().size());
    }
    // Repeated careers count once, so this shows the number of different heroes owned and can be
    // below the 100 rows sent.
    state.counters["heroes"] = double(player::getOwnedFellowIds().size());
    state.counters["bagEntries"] = double(bagMgr::getBagByType(g_Bag_All)->getItemIDListLen());
}
BENCHMARK(BM_LoadCharacterFromReplies)->Unit(benchmark::kMillisecond);

}  // namespace
