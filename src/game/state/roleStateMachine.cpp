#include "game/state/roleStateMachine.h"

#include "game/base/role.h"
#include "game/fight/fightManager.h"
#include "game/state/FellowState/FellowAttackIdleState.h"
#include "game/state/FellowState/FellowAttackState.h"
#include "game/state/FellowState/FellowBeAttackState.h"
#include "game/state/FellowState/FellowDeathState.h"
#include "game/state/FellowState/FellowGlobalState.h"
#include "game/state/FellowState/FellowJumpState.h"
#include "game/state/FellowState/FellowRunState.h"
#include "game/state/FellowState/FellowSkillAttackState.h"
#include "game/state/FellowState/FellowState.h"
#include "game/state/FellowState/FellowStruggleState.h"
#include "game/state/messageDispatcher.h"
#include "game/state/stateMachineManager.h"

RoleState::RoleState(Role* role, int fsmType) : roleEntity(role) {
    if (fsmType != FELLOW_STATE_MACHINE || !role) return;
    roleStateList.reserve(17);
    add<FellowInitState>(g_FSM_Init);
    add<FellowEnterState>(g_FSM_Enter);
    add<FellowIdleState>(g_FSM_Idle);
    add<FellowRunState>(g_FSM_Run);
    add<FellowAttackIdleState>(g_FSM_AttackIdle);
    add<FellowAttackState>(g_FSM_Attack);
    add<FellowSkillAttackState>(g_FSM_SkillAttack);
    add<FellowBeAttackState>(g_FSM_BeAttack);
    add<FellowMissState>(g_FSM_Miss);
    add<FellowBlockState>(g_FSM_Block);
    add<FellowDeathState>(g_FSM_Death);
    add<FellowWinState>(g_FSM_Win);
    add<FellowJumpState>(g_FSM_Jump);
    add<FellowDizzyState>(g_FSM_Dizzy);
    add<FellowEatState>(g_FSM_Eat);
    add<FellowStruggleState>(g_FSM_Struggle);
    add<FellowGlobalState>(g_FSM_Gloable);
    // The init state is current from the start; its entry is not run.
    curRoleState = getState(g_FSM_Init);
    curRoleStateName = preRoleStateName = roleStateList.front().first;
    globalRoleState = getState(g_FSM_Gloable);
}

RoleState::~RoleState() = default;

FellowState* RoleState::getState(std::string_view stateName) const {
    for (const auto& [name, state] : roleStateList)
        if (name == stateName) return state.get();
    return nullptr;
}

void RoleState::update(float dt) {
    if (!roleEntity || !curRoleState) return;
    globalRoleState->update(*roleEntity, dt);
    curRoleState->update(*roleEntity, dt);
}

void RoleState::changeState(std::string_view stateName) {
    if (!curRoleState || stateName == curRoleStateName) return;
    preRoleStateName = curRoleStateName;
    curRoleState->exitState();
    for (const auto& [name, state] : roleStateList) {
        if (name != stateName) continue;
        curRoleState = state.get();
        curRoleStateName = name;
        curRoleState->enterState();
        return;
    }
}

void RoleState::processMsg(int msgId) {
    if (!curRoleState) return;
    globalRoleState->processMsg(msgId);
    curRoleState->processMsg(msgId);
}

void RoleState::processAnimationCallback(const AnimationNotice& notice) {
    if (curRoleState) curRoleState->processAnimationCallback(notice);
}

void RoleState::attackStart() {
    changeState(roleEntity->getCurSequenceType() == g_Sequence_Jump ? g_FSM_Jump : g_FSM_Run);
}

void RoleState::attackBack() {
    changeState(roleEntity->getCurSequenceType() == g_Sequence_Jump_Back ? g_FSM_Jump : g_FSM_Run);
}

void RoleState::beAttack() { changeState(g_FSM_BeAttack); }

void RoleState::attackEnd() {
    changeState(g_FSM_AttackIdle);
    stateFsm::sendStateMsg(roleEntity, 0, g_E_ENTITY_MSG_ATTACK_BACK);
}

void RoleState::beAttackEnd() { changeState(roleEntity->fightData.nHp <= 0 ? g_FSM_Death : g_FSM_AttackIdle); }

void RoleState::attackTarget(Role* target, std::string_view eventName) {
    if (!target) return;
    RoleState* other = target->getRoleStateMachine();
    if (eventName == g_Ani_Event_Attack) {
        if (other && other->getCurStateName() == g_FSM_BeAttack)
            static_cast<FellowBeAttackState*>(other->getState(g_FSM_BeAttack))->playBeAtkAction();
        else
            stateFsm::sendStateMsg(target, 0, g_E_ENTITY_MSG_BEHIT);
    } else if (eventName == g_Ani_Event_BeHitOn) {
        stateFsm::sendStateMsg(target, 0, g_E_ENTITY_MSG_BEHIT);
    } else if (eventName == g_Ani_Event_BeHitFly) {
        stateFsm::sendStateMsg(target, 0, g_E_ENTIEY_MSG_BEHIT_FLY);
    } else if (eventName == g_Ani_Event_HitFlyAndDown) {
        stateFsm::sendStateMsg(target, 0, g_E_ENTITY_MSG_BEHIT_FLY_AND_DOWN);
    } else if (eventName == g_Ani_Event_BeHitDown) {
        stateFsm::sendStateMsg(target, 0, g_E_ENTIEY_MSG_BEHIT_DOWN);
    } else if (eventName == g_Ani_Event_Cure) {
        // A heal: no be-hit animation; every share of the heal is applied at once.
        auto attacker = fightMgr::GetFightRoleByRoleId(target->fightData.attackId);
        if (!attacker) return;
        if (attacker.get() != target) target->setCurFightActionEnd(true);
        fightMgr::applyRemainingSubHits(attacker->getID(), target->getCurPos());
    }
}
