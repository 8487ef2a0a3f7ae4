#include "game/mgr/game.h"

#include "game/fight/fightManager.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/rankManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/roleManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"
#include "game/mgr/vipManager.h"
#include "game/state/messageDispatcher.h"
#include "host/Director.h"
#include "native/CAppSdkManager.h"

namespace gmgr {
namespace {
struct State {
    host::Scheduler::Handle tick = 0;  // 0 while no tick is installed
    std::function<void(const char*)> probe;
};
State g;

inline void step(const char* name) {
    if (g.probe) g.probe(name);
}

// The managers that start afresh with each account, in the order they are initialised at start and
// after an account switch.
void initAccountManagers() {
    msgDispatcher::init();
    rolemgr::init();
    fightMgr::init();
    dungeonMgr::init();
    arenaMgr::init();
    shopMgr::init();
    activityMgr::init();
    vipMgr::init();
    detentionHouseMgr::init();
    guideMgr::init();
    mainLayerMgr::init();
}
}  // namespace

void init() {
    eventmgr::init();
    smgr::init();
    amgr::init();
    rmgr::init();
    netmgr::init();
    initAccountManagers();
    rankmgr::init();
    familyMgr::init();
    fateMgr::init();
    startScheduler();
    smgr::enterGame();
}

void tick(float dt) {
    netmgr::update(dt);
    step("netmgr.update");
    eventmgr::update(dt);
    step("eventmgr.update");
    msgDispatcher::updateMsg();
    step("msgDispatcher.updateMsg");
    mainLayerMgr::update(dt);
    step("mainLayerMgr.update");
    fightMgr::update(dt);
    step("fightMgr.update");
    activityMgr::update(dt);
    step("activityMgr.update");
    arenaMgr::update(dt);
    step("arenaMgr.update");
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
    eventmgr::reload();
    dungeonMgr::reload();
    arenaMgr::reload();
    shopMgr::reload();
    activityMgr::reload();
    mainLayerMgr::reload();
    rolemgr::reload();
    guideMgr::reload();
    vipMgr::reload();
    detentionHouseMgr::reload();

    eventmgr::init();
    initAccountManagers();
}

}  // namespace gmgr
