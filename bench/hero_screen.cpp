// Opening the hero screen headless with 40 owned heroes: the screen built from its layout, its list of
// 40 tiles, the header and the detail tab of the first hero (goal: under 16 ms, one frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/FileUtils.h"

namespace {

using benchsupport::SilentNet;

// The shipped hero tables with copies of their rows under new ids, so that 40 heroes can be owned;
// written to the package folder of a temporary writable directory, which is read first.
void widenHeroTables(const std::filesystem::path& writable, int heroes) {
    auto data = writable / "qmCache/Scripts/data";
    std::filesystem::create_directories(data);
    auto res = host::FileUtils::getInstance().getResourceRoot() + "/Scripts/data/";
    nlohmann::json career = nlohmann::json::parse(std::ifstream(res + "DB_career.json"));
    nlohmann::json look = nlohmann::json::parse(std::ifstream(res + "DB_career_resouse.json"));
    // These are copies of the shipped rows, so the loop below picks its templates from them alone
    // while career and look grow.
    auto careers = career["rows"], looks = look["rows"];
    // The target is the total number of rows, not the number added: 30 shipped rows and a target
    // of 40 would add ten, with ids 300 to 309, and a table already that long gains none.
    for (std::size_t i = 0; career["rows"].size() < std::size_t(heroes); ++i) {
        std::int64_t id = 300 + std::int64_t(i);
        auto row = careers[i % careers.size()];
        // The id and both links change together, so each copied hero points at its own copied look
        // row, which gets the same id below.
        row[0] = id;
        row[3] = id;  // resouse_id
        row[5] = id;  // material_id
        career["rows"].push_back(row);
        auto l = looks[i % careers.size()];
        l[0] = id;
        look["rows"].push_back(l);
    }
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the reloads read them.
    std::ofstream(data / "DB_career.json") << career.dump();
    std::ofstream(data / "DB_career_resouse.json") << look.dump();
    DB_career::module().reload();
    DB_career_resouse::module().reload();
}

void BM_OpenHeroScreen40(benchmark::State& state) {
    Log::setLevel(Log::OFF);
    SilentNet net;
    setHttpTransport(&net);
    // The process id in the name keeps two runs at the same time out of each other's tables.
    auto dir = std::filesystem::temp_directory_path() / ("bench_hero_screen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    host::Director::getInstance().reset();
    host::FileUtils::getInstance().setWritablePath(dir.string() + "/");
    gmgr::resetAllManagers();
    smgr::enterGame();
    host::Director::getInstance().mainLoop(0);
    // This has to come before the heroes are made below, since they are taken from the rows of the
    // widened table.
    widenHeroTables(dir, 40);
    netmgr::getCurUserInfo().character_ID = 10001;
    tool::writeCookie("10001", "fellowLayerGuide", 1);
    player::setLevel(60);
    bagMgr::createNewBag(serverRows::itemRows(
        nlohmann::json::array({{1, 1001, 50}, {2, 1002, 20}, {3, 1010, 30}, {4, 1011, 30}, {5, 101, 40}}), "bench"));
    // Counts the heroes really made, not the rows visited, so a row that yields none is skipped
    // without using up a place among the 40.
    int owned = 0;
    for (const auto& row : DB_career::module().rows()) {
        if (owned == 40) break;
        auto h = fellow::make(row->id());
        if (!h) continue;
        // The values vary with the position: the last hero, owned = 39, gets star 5, level 59 and
        // evolution 10. Levels run from 20 to 59 and so stay below the player's level of 60.
        h->setStarLevel(1 + owned % 5);
        h->setLevel(20 + owned);
        h->setEvoLevel(1 + owned % 15, false);
        h->initSkillList({{1, 10}, {2, 8}, {3, 5}});
        for (int slot = 1; slot <= 6; ++slot) h->addEquipmentWithPos(slot, 10, 2);
        player::addFellow(h->fellowId, h);
        // The first six heroes move into the normal formation; each leaves the rest list as it
        // joins, so that it does not stand in both.
        if (owned < 6) {
            player::removeFellowIdFromRestFellowIdList(h->fellowId);
            player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(h->fellowId);
        }
        ++owned;
    }
    auto& director = host::Director::getInstance();
    for (auto _ : state) {
        smgr::openScreen(g_common_ui_fellow);
        director.mainLoop(1.0f / 60);
        // Closing the screen and drawing a frame without it stay out of the figure, which covers
        // the opening and its first frame.
        state.PauseTiming();
        smgr::closeAllUILayer();
        director.mainLoop(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["heroes"] = player::getFellowCount();
    gmgr::resetAllManagers();
    setHttpTransport(nullptr);
    // The tables outlive this benchmark, so they are read again once the widened files are gone;
    // reloading first would bring the copied heroes back.
    std::filesystem::remove_all(dir);
    DB_career::module().reload();
    DB_career_resouse::module().reload();
}
BENCHMARK(BM_OpenHeroScreen40)->Unit(benchmark::kMillisecond);

}  // namespace
