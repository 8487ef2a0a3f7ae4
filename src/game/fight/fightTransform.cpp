// Transformations: a fallen fighter lets enemies of the other faction transform; the player's side
// transforms when the player chooses (or fights automatically), the enemies at once.
#include "game/fight/fightManager.h"

#include <algorithm>

#include "game/fight/fightState.h"
#include "game/state/stateDefine.h"

namespace fightMgr::detail {

bool queued(int id) {
    return std::find(g.transformQueue.begin(), g.transformQueue.end(), id) != g.transformQueue.end();
}

// Each corpse on the other side of a different faction gives a faction one slot in the queue. The
// queue grows during the loop, so slots are counted afresh for each fighter and turn order decides
// who gets them: with two corpses and three enemy candidates of one faction, the first two are
// queued and the third returns to normal.
void recount() {
    auto corpses = [](bool leftSide, int faction) {
        int n = 0;
        for (auto& r : leftSide ? g.leftTeam : g.rightTeam)
            if (r->getCurRoleState() == g_State_Death && r->fightData.nCareerType != faction) ++n;
        return n;
    };
    auto queuedOf = [](bool leftSide, int faction) {
        int n = 0;
        for (int id : g.transformQueue)
            if (Role* r = byId(id); r && r->getIsLeft() == leftSide && r->fightData.nCareerType == faction) ++n;
        return n;
    };
    // Nothing here changes the turn order.
    for (int pos : g.turnOrder) {
        Role* r = at(pos);
        if (!r) continue;
        int id = r->getID();
        if (queued(id) || r->getCurRoleState() > g_State_Can_Transform ||
            !r->getRoleSkillByPos(g_Skill_TransformSkillPos))
            continue;
        bool left = r->getIsLeft();
        int faction = r->fightData.nCareerType;
        if (queuedOf(left, faction) < corpses(!left, faction)) {
            // Without automatic fighting, a free slot changes nothing for the player's side: a
            // marked fighter stays marked until chosen.
            if (!left || g.autoFight) {
                r->setCurRoleState(g_State_Transform_Pre);
                g.transformQueue.push_back(id);
            }
        } else {
            r->setCurRoleState(g_State_Normal);
        }
    }
}

}  // namespace fightMgr::detail

namespace fightMgr {

using namespace detail;

void UpdateCanTransformList(int entityId) {
    // Erased before anything is counted, so that the fallen fighter's own entry doesn't use up a
    // slot.
    std::erase(g.transformQueue, entityId);
    Role* fallen = byId(entityId);
    if (!fallen) return;
    auto& marked = g.marked;
    marked.clear();
    for (auto& r : fallen->getIsLeft() ? g.rightTeam : g.leftTeam) {
        if (r->fightData.nCareerType != fallen->fightData.nCareerType && r->getCurRoleState() < g_State_Can_Transform &&
            r->getRoleSkillByPos(g_Skill_TransformSkillPos)) {
            r->setCurRoleState(g_State_Can_Transform);
            marked.push_back(r->getCurPos());
        }
    }
    if (marked.empty()) return;
    // The candidates stand opposite the fallen fighter, so a fall on the left concerns the
    // enemies, who need no choice.
    if (g.autoFight || fallen->getIsLeft())
        recount();
    else
        raise(g_Event_ActiveTransform, marked);
}

// Choosing a fighter twice does nothing. The recount takes the mark from the others once the slots
// are used up: with one corpse and two marked, choosing one returns the other to normal.
void ActiveRoleTransformState(const RolePtr& role) {
    if (!role || queued(role->getID())) return;
    role->setCurRoleState(g_State_Transform_Pre);
    g.transformQueue.push_back(role->getID());
    recount();
}

// A live reference: produceNext erases from the front as transformations are played.
const std::vector<int>& getTransformQueue() { return g.transformQueue; }

}  // namespace fightMgr
