#include "game/mgr/game.h"

#include <array>
#include <string_view>
#include <vector>

#include "game/base/player.h"
#include "game/fight/fightManager.h"
#include "game/fight/roleStatePresenter.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/chatManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/errorManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mailManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/rankManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/roleManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/mgr/shopManager.h"
#include "game/mgr/taskManager.h"
#include "game/mgr/vipManager.h"
#include "game/mgr/waveTextManager.h"
#include "game/state/messageDispatcher.h"
#include "host/Director.h"
#include "native/CAppSdkManager.h"

namespace gmgr {
namespace {

using S = Scope;

// The battle engine, its records played by the fighters' state machines, its screens those the
// battle feature registered.
void initBattle() {
    fightMgr::init();
    fightMgr::setPresenter(std::make_shared<RoleStatePresenter>());
    fightMgr::setScreens(smgr::registry::fightScreens());
}

// Every manager once. Columns: name, scope, init, re-make, update, tick step name, and the tests' reset.
// Where each one runs stands in the order lists below.
// clang-format off
constexpr auto kTable = std::to_array<ManagerRow>({
    // name                 scope       init                       re-make                          update                                     tick step                  reset
    {"emgr",                S::Process, emgr::init,                nullptr,                         nullptr,                                   nullptr,                   nullptr},
    {"eventmgr",            S::Account, eventmgr::init,            eventmgr::reload,                eventmgr::update,                          "eventmgr.update",         nullptr},
    {"smgr",                S::Process, smgr::init,                nullptr,                         nullptr,                                   nullptr,                   smgr::reset},
    {"amgr",                S::Process, amgr::init,                nullptr,                         nullptr,                                   nullptr,                   nullptr},
    {"rmgr",                S::Process, rmgr::init,                nullptr,                         nullptr,                                   nullptr,                   nullptr},
    {"netmgr",              S::Process, netmgr::init,              nullptr,                         netmgr::update,                            "netmgr.update",           netmgr::reset},
    {"msgDispatcher",       S::Process, msgDispatcher::init,       nullptr,                         [](float) { msgDispatcher::updateMsg(); }, "msgDispatcher.updateMsg", nullptr},
    {"rolemgr",             S::Process, rolemgr::init,             nullptr,                         nullptr,                                   nullptr,                   nullptr},
    {"fightMgr",            S::Process, initBattle,                nullptr,                         fightMgr::update,                          "fightMgr.update",         nullptr},
    {"dungeonMgr",          S::Account, dungeonMgr::init,          dungeonMgr::reload,              nullptr,                                   nullptr,                   nullptr},
    {"arenaMgr",            S::Account, arenaMgr::init,            arenaMgr::reload,                arenaMgr::update,                          "arenaMgr.update",         nullptr},
    {"shopMgr",             S::Account, shopMgr::init,             shopMgr::reload,                 nullptr,                                   nullptr,                   nullptr},
    {"activityMgr",         S::Account, activityMgr::init,         activityMgr::reload,             activityMgr::update,                       "activityMgr.update",      nullptr},
    {"vipMgr",              S::Account, vipMgr::init,              vipMgr::reload,                  nullptr,                                   nullptr,                   nullptr},
    {"detentionHouseMgr",   S::Account, detentionHouseMgr::init,   detentionHouseMgr::reload,       nullptr,                                   nullptr,                   nullptr},
    {"guideMgr",            S::Account, guideMgr::init,            guideMgr::reload,                nullptr,                                   nullptr,                   nullptr},
    {"mainLayerMgr",        S::Account, mainLayerMgr::init,        mainLayerMgr::reload,            mainLayerMgr::update,                      "mainLayerMgr.update",     nullptr},
    {"rankmgr",             S::Account, rankmgr::init,             rankmgr::init,                   nullptr,                                   nullptr,                   nullptr},
    // The next character must not see the previous one's family, privileges or applications.
    {"familyMgr",           S::Account, familyMgr::init,           familyMgr::reload,               nullptr,                                   nullptr,                   nullptr},
    {"fateMgr",             S::Process, fateMgr::init,             nullptr,                         nullptr,                                   nullptr,                   nullptr},
    {"waveTextMgr",         S::Account, nullptr,                   waveTextMgr::release,            nullptr,                                   nullptr,                   nullptr},
    {"bagMgr",              S::Account, nullptr,                   bagMgr::reload,                  nullptr,                                   nullptr,                   nullptr},
    {"player",              S::Account, nullptr,                   player::release,                 nullptr,                                   nullptr,                   nullptr},
    {"taskMgr",             S::Account, nullptr,                   taskMgr::reload,                 nullptr,                                   nullptr,                   nullptr},
    {"mailMgr",             S::Account, nullptr,                   mailMgr::reload,                 nullptr,                                   nullptr,                   nullptr},
    {"friendMgr",           S::Account, nullptr,                   friendMgr::reload,               nullptr,                                   nullptr,                   nullptr},
    {"chatMgr",             S::Account, nullptr,                   chatMgr::reload,                 nullptr,                                   nullptr,                   nullptr},
    // The attribute pipeline's former fight value, the last built animation and the update check's
    // answer: process state that only the tests' reset makes fresh.
    {"attrMgr",             S::Process, nullptr,                   nullptr,                         nullptr,                                   nullptr,                   attrMgr::reset},
    {"animgr",              S::Process, nullptr,                   nullptr,                         nullptr,                                   nullptr,                   animgr::reset},
    {"netFileMgr",          S::Process, nullptr,                   nullptr,                         nullptr,                                   nullptr,                   netFileMgr::reset},
    // The module layers (main menu, top bar, home scene and the later ones) register their release
    // with their screens; this row forgets them all.
    {"screen modules",      S::Account, nullptr,                   smgr::registry::releaseModules,  nullptr,                                   nullptr,                   nullptr},
});

// The orders, each a list of row names in the order it runs.
//
// Start-up: the error reporter first, then the event bus, then the rest.
constexpr auto kStartOrder = std::to_array<const char*>({
    "emgr", "eventmgr", "smgr", "amgr", "rmgr", "netmgr", "msgDispatcher", "rolemgr", "fightMgr", "dungeonMgr",
    "arenaMgr", "shopMgr", "activityMgr", "vipMgr", "detentionHouseMgr", "guideMgr", "mainLayerMgr", "rankmgr",
    "familyMgr", "fateMgr",
});
// Every frame: the network's completions first, then the event bus, the delayed battle messages, the
// main scene, the battle and the timed activities.
constexpr auto kTickOrder = std::to_array<const char*>({
    "netmgr", "eventmgr", "msgDispatcher", "mainLayerMgr", "fightMgr", "activityMgr", "arenaMgr",
});
// The account switch forgets the standing parts of the main scene, the bag manager and the player model
// first, then makes the managers afresh from the event bus on.
constexpr auto kRemakeOrder = std::to_array<const char*>({
    "screen modules", "bagMgr", "player", "eventmgr", "dungeonMgr", "arenaMgr", "shopMgr", "mailMgr",
    "activityMgr", "mainLayerMgr", "friendMgr", "guideMgr", "taskMgr", "vipMgr", "waveTextMgr",
    "detentionHouseMgr", "rankmgr", "chatMgr", "familyMgr",
});
// Then initialised again, the event bus first (with an empty, running queue); the battle engine, its
// message dispatcher and the entity counter are not made afresh, only initialised again (the engine
// drops a battle still held).
constexpr auto kSwitchInitOrder = std::to_array<const char*>({
    "eventmgr", "msgDispatcher", "rolemgr", "fightMgr", "dungeonMgr", "arenaMgr", "shopMgr", "activityMgr",
    "vipMgr", "detentionHouseMgr", "guideMgr", "mainLayerMgr",
});
// clang-format on

constexpr const ManagerRow* rowNamed(std::string_view name) {
    for (const auto& r : kTable)
        if (name == r.name) return &r;
    return nullptr;
}

template <std::size_t N>
constexpr bool namesRowsOnce(const std::array<const char*, N>& order) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!rowNamed(order[i])) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view(order[i]) == order[j]) return false;
    }
    return true;
}

template <std::size_t N>
constexpr bool lists(const std::array<const char*, N>& order, std::string_view name) {
    for (const char* n : order)
        if (name == n) return true;
    return false;
}

// Held when this file compiles: every listed name is a row, once in its list, and no two rows share a
// name. (What a row must have to stand in a list is checked by the table's test.)
constexpr bool ordersNameRows() {
    for (const auto& r : kTable)
        for (const auto& other : kTable)
            if (&other != &r && std::string_view(other.name) == r.name) return false;
    return namesRowsOnce(kStartOrder) && namesRowsOnce(kTickOrder) && namesRowsOnce(kRemakeOrder) &&
           namesRowsOnce(kSwitchInitOrder);
}
static_assert(ordersNameRows(), "an order names a missing row or one row twice, or two rows share a name");

// The rows of one order, in that order.
template <std::size_t N>
std::vector<const ManagerRow*> column(const std::array<const char*, N>& order) {
    std::vector<const ManagerRow*> rows;
    rows.reserve(N);
    for (const char* n : order) rows.push_back(rowNamed(n));
    return rows;
}

struct State {
    host::Scheduler::Handle tick = 0;  // 0 while no tick is installed
    std::function<void(const char*)> probe;
    void (*firstScene)() = nullptr;  // the first scene's entry; smgr::enterGame when unset
};
State g;

}  // namespace

std::span<const ManagerRow> managerTable() { return kTable; }
std::span<const char* const> startOrder() { return kStartOrder; }
std::span<const char* const> tickOrder() { return kTickOrder; }
std::span<const char* const> remakeOrder() { return kRemakeOrder; }
std::span<const char* const> switchInitOrder() { return kSwitchInitOrder; }

void init() {
    for (const ManagerRow* r : column(kStartOrder))
        if (r->init) r->init();
    startScheduler();
    (g.firstScene ? g.firstScene : smgr::enterGame)();
}

void setFirstScene(void (*enter)()) { g.firstScene = enter; }

void tick(float dt) {
    static const auto steps = column(kTickOrder);
    for (const ManagerRow* r : steps) {
        r->update(dt);
        if (g.probe) g.probe(r->tickName);
    }
}

void startScheduler() {
    auto& s = host::Director::getInstance().getScheduler();
    if (g.tick && s.isGlobalScheduled(g.tick)) return;
    g.tick = s.scheduleGlobal([](float dt) { tick(dt); }, 0, false);
}

void stopScheduler() {
    if (!g.tick) return;
    host::Director::getInstance().getScheduler().unscheduleGlobal(g.tick);
    g.tick = 0;
}

bool isTickInstalled() { return g.tick && host::Director::getInstance().getScheduler().isGlobalScheduled(g.tick); }

void exit() {
    host::Director::getInstance().end();
    CAppSdkManager::getInstance().doSdkLogout();
}

void release() { stopScheduler(); }

void setTickProbe(std::function<void(const char*)> probe) { g.probe = std::move(probe); }

void restartAccountManagers() {
    for (const ManagerRow* r : column(kRemakeOrder)) r->remake();
    for (const ManagerRow* r : column(kSwitchInitOrder))
        if (r->init) r->init();
}

void resetAllManagers() {
    restartAccountManagers();
    for (const auto& r : kTable) {
        if (r.scope != Scope::Process) continue;
        if (r.reset) r.reset();
        if (r.init && !lists(kSwitchInitOrder, r.name)) r.init();
    }
}

}  // namespace gmgr
