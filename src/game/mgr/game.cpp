#include "game/mgr/game.h"

#include <algorithm>
#include <array>

#include "game/base/player.h"
#include "game/fight/fightManager.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/mailManager.h"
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
#include "game/fight/roleStatePresenter.h"
#include "game/state/messageDispatcher.h"
#include "host/Director.h"
#include "native/CAppSdkManager.h"

namespace gmgr {
namespace {

using S = Scope;

// The battle engine, its records played by the fighters' state machines.
void initBattle() {
    fightMgr::init();
    fightMgr::setPresenter(std::make_shared<RoleStatePresenter>());
}

// Every manager once. Columns: name, scope, init, re-make, update, tick step name, then the orders:
// start-up, tick, account-switch re-make, account-switch init; last the tests' reset.
//
// The account switch forgets the standing parts of the main scene and the player model first, then
// makes the managers afresh from the event bus on; the battle engine, its message dispatcher and the
// entity counter are not made afresh, only initialised again (the engine drops a battle still held).
constexpr auto kTable = std::to_array<ManagerRow>({
    // name                 scope       init                       re-make                   update                                tick step                  st tk rm si reset
    {"eventmgr",            S::Account, eventmgr::init,            eventmgr::reload,         eventmgr::update,                     "eventmgr.update",          1, 2, 4, 1, nullptr},
    {"smgr",                S::Process, smgr::init,                nullptr,                  nullptr,                              nullptr,                    2, 0, 0, 0, smgr::reset},
    {"amgr",                S::Process, amgr::init,                nullptr,                  nullptr,                              nullptr,                    3, 0, 0, 0, nullptr},
    {"rmgr",                S::Process, rmgr::init,                nullptr,                  nullptr,                              nullptr,                    4, 0, 0, 0, nullptr},
    {"netmgr",              S::Process, netmgr::init,              nullptr,                  netmgr::update,                       "netmgr.update",            5, 1, 0, 0, netmgr::reset},
    {"msgDispatcher",       S::Process, msgDispatcher::init,       nullptr,                  [](float) { msgDispatcher::updateMsg(); }, "msgDispatcher.updateMsg", 6, 3, 0, 2, nullptr},
    {"rolemgr",             S::Process, rolemgr::init,             nullptr,                  nullptr,                              nullptr,                    7, 0, 0, 3, nullptr},
    {"fightMgr",            S::Process, initBattle,                nullptr,                  fightMgr::update,                     "fightMgr.update",          8, 5, 0, 4, nullptr},
    {"dungeonMgr",          S::Account, dungeonMgr::init,          dungeonMgr::reload,       nullptr,                              nullptr,                    9, 0, 5, 5, nullptr},
    {"arenaMgr",            S::Account, arenaMgr::init,            arenaMgr::reload,         arenaMgr::update,                     "arenaMgr.update",         10, 7, 6, 6, nullptr},
    {"shopMgr",             S::Account, shopMgr::init,             shopMgr::reload,          nullptr,                              nullptr,                   11, 0, 7, 7, nullptr},
    {"activityMgr",         S::Account, activityMgr::init,         activityMgr::reload,      activityMgr::update,                  "activityMgr.update",      12, 6, 9, 8, nullptr},
    {"vipMgr",              S::Account, vipMgr::init,              vipMgr::reload,           nullptr,                              nullptr,                   13, 0, 15, 9, nullptr},
    {"detentionHouseMgr",   S::Account, detentionHouseMgr::init,   detentionHouseMgr::reload, nullptr,                             nullptr,                   14, 0, 17, 10, nullptr},
    {"guideMgr",            S::Account, guideMgr::init,            guideMgr::reload,         nullptr,                              nullptr,                   15, 0, 13, 11, nullptr},
    {"mainLayerMgr",        S::Account, mainLayerMgr::init,        mainLayerMgr::reload,     mainLayerMgr::update,                 "mainLayerMgr.update",     16, 4, 10, 12, nullptr},
    {"rankmgr",             S::Process, rankmgr::init,             nullptr,                  nullptr,                              nullptr,                   17, 0, 0, 0, nullptr},
    {"familyMgr",           S::Process, familyMgr::init,           nullptr,                  nullptr,                              nullptr,                   18, 0, 0, 0, nullptr},
    {"fateMgr",             S::Process, fateMgr::init,             nullptr,                  nullptr,                              nullptr,                   19, 0, 0, 0, nullptr},
    {"waveTextMgr",         S::Account, nullptr,                   waveTextMgr::release,     nullptr,                              nullptr,                    0, 0, 16, 0, nullptr},
    {"bagMgr",              S::Account, nullptr,                   bagMgr::reload,           nullptr,                              nullptr,                    0, 0, 2, 0, nullptr},
    {"player",              S::Account, nullptr,                   player::release,          nullptr,                              nullptr,                    0, 0, 3, 0, nullptr},
    {"taskMgr",             S::Account, nullptr,                   taskMgr::reload,          nullptr,                              nullptr,                    0, 0, 14, 0, nullptr},
    {"mailMgr",             S::Account, nullptr,                   mailMgr::reload,          nullptr,                              nullptr,                    0, 0,  8, 0, nullptr},
    {"friendMgr",           S::Account, nullptr,                   friendMgr::reload,        nullptr,                              nullptr,                    0, 0, 11, 0, nullptr},
    // The module layers (main menu, top bar, home scene and the later ones) register their release
    // with their screens; this row forgets them all.
    {"screen modules",      S::Account, nullptr,                   smgr::registry::releaseModules, nullptr,                        nullptr,                    0, 0, 1, 0, nullptr},
});

// The table's rows that take part in a column, in that column's order.
template <class Order>
std::vector<const ManagerRow*> column(Order order) {
    std::vector<const ManagerRow*> rows;
    for (const auto& r : kTable)
        if (order(r) > 0) rows.push_back(&r);
    std::sort(rows.begin(), rows.end(), [&](const ManagerRow* a, const ManagerRow* b) { return order(*a) < order(*b); });
    return rows;
}

constexpr int byStart(const ManagerRow& r) { return r.startOrder; }
constexpr int byTick(const ManagerRow& r) { return r.tickOrder; }
constexpr int byRemake(const ManagerRow& r) { return r.remakeOrder; }
constexpr int bySwitchInit(const ManagerRow& r) { return r.switchInitOrder; }

template <class Order>
std::vector<std::string> names(Order order) {
    std::vector<std::string> out;
    for (const ManagerRow* r : column(order)) out.emplace_back(r->name);
    return out;
}

struct State {
    host::Scheduler::Handle tick = 0;  // 0 while no tick is installed
    std::function<void(const char*)> probe;
};
State g;

}  // namespace

std::span<const ManagerRow> managerTable() { return kTable; }
std::vector<std::string> startOrder() { return names(byStart); }
std::vector<std::string> tickOrder() { return names(byTick); }
std::vector<std::string> remakeOrder() { return names(byRemake); }
std::vector<std::string> switchInitOrder() { return names(bySwitchInit); }

void init() {
    for (const ManagerRow* r : column(byStart))
        if (r->init) r->init();
    startScheduler();
    smgr::enterGame();
}

void tick(float dt) {
    static const auto steps = column(byTick);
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

bool isTickInstalled() {
    return g.tick && host::Director::getInstance().getScheduler().isGlobalScheduled(g.tick);
}

void exit() {
    host::Director::getInstance().end();
    CAppSdkManager::getInstance().doSdkLogout();
}

void release() { stopScheduler(); }

void setTickProbe(std::function<void(const char*)> probe) { g.probe = std::move(probe); }

void restartAccountManagers() {
    for (const ManagerRow* r : column(byRemake)) r->remake();
    for (const ManagerRow* r : column(bySwitchInit))
        if (r->init) r->init();
}

void resetAllManagers() {
    restartAccountManagers();
    for (const auto& r : kTable) {
        if (r.scope != Scope::Process) continue;
        if (r.reset) r.reset();
        if (r.init && r.switchInitOrder == 0) r.init();
    }
}

}  // namespace gmgr
