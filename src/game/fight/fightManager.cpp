// Stand-in battle engine: it builds the fighters the loading screen preloads (the normal formation, or
// the fixed line-up of the opening battle) and the animation set every battle plays; the fight itself
// comes with the battle subsystem.
#include "game/fight/fightManager.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/roleManager.h"

namespace fightMgr {
namespace {

// The animations of every battle (the hit and the entrance effects).
constexpr int kBattleAnimations[] = {1001, 1037};
// The opening battle's line-up: the story's heroes against one monster.
constexpr int kDramaLooks[] = {102, 110, 114, 117, 501};

struct State {
    bool autoFight = false;
    int built = 0;
    std::vector<RolePtr> fighters;
    std::vector<int> resList;
    std::vector<int> roleResList;
};
State g;

// Key of the start-of-battle listener on the event bus.
const int kListenerKey = 0;

void resetBattle() {
    g.fighters.clear();
    g.resList.clear();
    g.roleResList.clear();
    ++g.built;
}

void addFighter(int lookId) {
    auto row = DB_career_resouse::getDataById(lookId);
    if (!row) return;
    g.fighters.push_back(std::make_shared<Role>(rolemgr::getEntityID(), row));
}

}  // namespace

void init() {
    // Once per event bus: an init on a bus that still has the listener replaces it.
    eventmgr::unregisterEvent(g_Event_Start_Fight, &kListenerKey);
    eventmgr::registerEvent(g_Event_Start_Fight, &kListenerKey, [](const EventArgs&) {});
}

void update(float) {}

void InitFightInfo() {
    resetBattle();
    int count = player::getBattleListCountByType(g_Formation_Type_Normal);
    for (int i = 1; i <= count; ++i)
        if (auto hero = player::getNormalFellowByIndex(i)) addFighter(hero->getCareerId());
}

void initDramInfo() {
    resetBattle();
    for (int look : kDramaLooks) addFighter(look);
}

void LoadFightNeedRes() {
    g.resList.assign(std::begin(kBattleAnimations), std::end(kBattleAnimations));
    g.roleResList.clear();
    for (auto& f : g.fighters) g.roleResList.push_back(f->getEntityId());
}

std::vector<int> GetFightResList() { return g.resList; }
std::vector<int> getRoleResList() { return g.roleResList; }

RolePtr GetFightRoleByRoleId(int entityId) {
    auto it = std::find_if(g.fighters.begin(), g.fighters.end(),
                           [entityId](const RolePtr& f) { return f->getEntityId() == entityId; });
    return it == g.fighters.end() ? nullptr : *it;
}

void ReleaseFightNeedRes() {
    g.resList.clear();
    g.roleResList.clear();
}

bool getGlobalAutoFight() { return g.autoFight; }
void setGlobalAutoFight(bool on) { g.autoFight = on; }
int battlesBuilt() { return g.built; }

}  // namespace fightMgr
