#include "game/state/FellowState/FellowRunState.h"

#include "game/base/role.h"

void FellowRunState::enterState() { roleEntity->setActionType(g_Role_Action_Run, true); }

void FellowRunState::update(Role& fighter, float dt) {
    if (!fighter.checkMoveIsEnd(dt)) return;
    switch (fighter.getCurSequenceType()) {
        case g_Sequence_Attack_Run: machine().changeState(g_FSM_Attack); break;
        case g_Sequence_Skill_Run: machine().changeState(g_FSM_SkillAttack); break;
        // Home again (and any run without a leg to go on with).
        default: machine().changeState(g_FSM_AttackIdle); break;
    }
}
