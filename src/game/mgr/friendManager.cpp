// Stand-in: the list-loaded flag; the rest comes with the social features.
#include "game/mgr/friendManager.h"

namespace friendMgr {
namespace {
struct State {
    bool loaded = false;
    EnemyTeam friendTeam{false, {}, {}};
};
State g;
}  // namespace

void reload() { g = State{}; }
void setIsFriendInfoReq(bool loaded) { g.loaded = loaded; }
bool getIsFriendInfoReq() { return g.loaded; }
const EnemyTeam& getEnemyMonsterIdTable() { return g.friendTeam; }

}  // namespace friendMgr
