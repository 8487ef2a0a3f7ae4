// Placeholder bodies; being written.
#include "game/fight/fightManager.h"

#include "game/mgr/eventManager.h"

namespace fightMgr {
namespace {
struct State {
    bool autoFight = false;
    int built = 0;
};
State g;
}  // namespace

void init() {
    // The start-of-battle listener: stands on every fresh event bus.
    eventmgr::registerEvent(g_Event_Start_Fight, &g, [](const EventArgs&) {});
}
void update(float) {}
void InitFightInfo() { ++g.built; }
void initDramInfo() { ++g.built; }
void LoadFightNeedRes() {}
std::vector<int> GetFightResList() { return {}; }
std::vector<int> getRoleResList() { return {}; }
RolePtr GetFightRoleByRoleId(int) { return nullptr; }
void ReleaseFightNeedRes() {}
bool getGlobalAutoFight() { return g.autoFight; }
void setGlobalAutoFight(bool on) { g.autoFight = on; }
int battlesBuilt() { return g.built; }

}  // namespace fightMgr
