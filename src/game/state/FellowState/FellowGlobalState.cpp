/*
 * Turns fighter messages into state changes. For the legs out and back it stores the sequence type
 * on the role before asking for the transition: attackStart and attackBack read it to choose
 * between jumping and running, and the state entered reads it again to pick what follows.
 */
#include "game/state/FellowState/FellowGlobalState.h"

#include "game/base/role.h"
#include "game/state/messageDispatcher.h"

namespace {
constexpr std::int64_t kJumpSkillId = 1001;  // the one skill that jumps out instead of running
}

void FellowGlobalState::processMsg(int msgId) {
    Role& r = *roleEntity;
    StateTransitions& m = machine();
    switch (msgId) {
        case g_E_ENTITY_MSG_ATTACK_BACK:
            r.setCurSequenceType(r.getCurSequenceType() == g_Sequence_Jump ? g_Sequence_Jump_Back
                                                                           : g_Sequence_Attack_Back);
            m.attackBack();
            break;
        case g_E_ENTITY_MSG_ATTACK_TURN:
            r.setCurSequenceType(g_Sequence_Attack_Run);
            m.attackStart();
            break;
        case g_E_ENTITY_MSG_SKILL_TURN:
            // Skill 1001 gives g_Sequence_Jump and so the jump state; 1002, say, gives
            // g_Sequence_Skill_Run and the run state.
            r.setCurSequenceType(r.fightData.skillID == kJumpSkillId ? g_Sequence_Jump : g_Sequence_Skill_Run);
            m.attackStart();
            break;
        case g_E_ENTITY_MSG_BEHIT:
            r.setCurSequenceType(g_Sequence_Be_Hit);
            m.beAttack();
            break;
        case g_E_ENTITY_MSG_RESUME: m.changeState(g_FSM_AttackIdle); break;
        case g_E_ENTITY_MSG_STRUGGLE: m.changeState(g_FSM_Struggle); break;
        case g_E_ENTITY_MSG_TRANSFORM_BACK:
            r.setCurSequenceType(g_Sequence_Transform_Back);
            m.changeState(g_FSM_AttackIdle);
            break;
        default: break;
    }
}
