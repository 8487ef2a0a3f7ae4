/*
 * On entry starts the attack idle animation, then uses the sequence type the fighter still carries
 * to decide whose current fight action is marked as ended; other sequence types leave the marks
 * untouched.
 */
#include "game/state/FellowState/FellowAttackIdleState.h"

#include "game/base/role.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/eventManager.h"

void FellowAttackIdleState::enterState() {
    Role& r = *roleEntity;
    r.setActionType(g_Role_Action_AtkIdle, true);
    switch (r.getCurSequenceType()) {
        case g_Sequence_Attack_Back:
        case g_Sequence_Be_Hit:
        case g_Sequence_Jump_Back: r.setCurFightActionEnd(true); break;
        case g_Sequence_Transform_Back:
            // The transformation is over: the fighter and the body it claimed are done.
            r.setCurFightActionEnd(true);
            // An id that no longer finds a fighter is skipped.
            for (int id : r.fightData.enemyIdList)
                if (auto body = fightMgr::GetFightRoleByRoleId(id)) body->setCurFightActionEnd(true);
            eventmgr::dispatchEvent(g_Event_Reset_After_Transform_UI, 0);
            break;
        default: break;
    }
}
