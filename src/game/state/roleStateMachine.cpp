/*
 * Drives one fighter by passing updates, messages and animation notices to its states, and carries
 * out the transitions those states ask for. A message reaches the global state first, which may
 * set the sequence type and change the current state. Messages without delay are delivered inside
 * the call, so one transition can nest others before it returns. Fighters affect each other
 * through attackTarget, which turns the attacker's event name into a message to the target, a
 * direct call on its be-hit state or an immediate sub-hit.
 */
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

// Holds the states by value, so the pointers in roleStateList stay valid until states_ is
// destroyed.
struct RoleState::States {
    States(Role* r, StateTransitions& m)
        : init(r, m),
          enter(r, m),
          idle(r, m),
          run(r, m),
          attackIdle(r, m),
          attack(r, m),
          skillAttack(r, m),
          beAttack(r, m),
          miss(r, m),
          block(r, m),
          death(r, m),
          win(r, m),
          jump(r, m),
          dizzy(r, m),
          eat(r, m),
          struggle(r, m),
          global(r, m) {}
    FellowInitState init;
    FellowEnterState enter;
    FellowIdleState idle;
    FellowRunState run;
    FellowAttackIdleState attackIdle;
    FellowAttackState attack;
    FellowSkillAttackState skillAttack;
    FellowBeAttackState beAttack;
    FellowMissState miss;
    FellowBlockState block;
    FellowDeathState death;
    FellowWinState win;
    FellowJumpState jump;
    FellowDizzyState dizzy;
    FellowEatState eat;
    FellowStruggleState struggle;
    FellowGlobalState global;
};

RoleState::RoleState(Role* role, int fsmType) : roleEntity(role) {
    if (fsmType != FELLOW_STATE_MACHINE || !role) return;
    states_ = std::make_unique<States>(role, *this);
    States& s = *states_;
    roleStateList = {{g_FSM_Init, &s.init},
                     {g_FSM_Enter, &s.enter},
                     {g_FSM_Idle, &s.idle},
                     {g_FSM_Run, &s.run},
                     {g_FSM_AttackIdle, &s.attackIdle},
                     {g_FSM_Attack, &s.attack},
                     {g_FSM_SkillAttack, &s.skillAttack},
                     {g_FSM_BeAttack, &s.beAttack},
                     {g_FSM_Miss, &s.miss},
                     {g_FSM_Block, &s.block},
                     {g_FSM_Death, &s.death},
                     {g_FSM_Win, &s.win},
                     {g_FSM_Jump, &s.jump},
                     {g_FSM_Dizzy, &s.dizzy},
                     {g_FSM_Eat, &s.eat},
                     {g_FSM_Struggle, &s.struggle},
                     {g_FSM_Gloable, &s.global}};
    // The init state is current from the start; its entry is not run.
    curRoleState = &s.init;
    curRoleStateName = preRoleStateName = g_FSM_Init;
    globalRoleState = &s.global;
}

// Defaulted here because unique_ptr needs States to be complete to delete it.
RoleState::~RoleState() = default;

FellowState* RoleState::getState(std::string_view stateName) const {
    for (const auto& [name, state] : roleStateList)
        if (name == stateName) return state;
    return nullptr;
}

void RoleState::update(float dt) {
    // The constructor sets curRoleState and globalRoleState together, so testing one covers both.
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
        curRoleState = state;
        // Taken from the list's key, not the argument, so the stored view does not depend on the
        // caller's string. It is set before enterState, so a change of state asked for there
        // starts from the right name.
        curRoleStateName = name;
        curRoleState->enterState();
        return;
    }
}

void RoleState::processMsg(int msgId) {
    if (!curRoleState) return;
    globalRoleState->processMsg(msgId);
    // curRoleState is read after the global state has acted, so a newly entered state gets the
    // same message: g_E_ENTITY_MSG_BEHIT first makes the be-hit state current, then arrives there
    // too.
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
    // With delay 0 the way back starts before this returns: if the sequence is still
    // g_Sequence_Jump, the global state makes it g_Sequence_Jump_Back and the jump state follows.
    // The attack idle state's entry has run by then.
    stateFsm::sendStateMsg(roleEntity, 0, g_E_ENTITY_MSG_ATTACK_BACK);
}

void RoleState::beAttackEnd() { changeState(roleEntity->fightData.nHp <= 0 ? g_FSM_Death : g_FSM_AttackIdle); }

void RoleState::attackTarget(Role* target, std::string_view eventName) {
    if (!target) return;
    RoleState* other = target->getRoleStateMachine();
    // A blow the attacker deals itself (a heal row aimed at the weakest of its own side, with an
    // ordinary blow) must not put it into its own be-hit state: that would leave the attacking state in
    // the middle of its event. The blow's sub-hit is applied in place.
    if (target == roleEntity && eventName != g_Ani_Event_Cure) {
        bool blow = eventName == g_Ani_Event_Attack || eventName == g_Ani_Event_BeHitOn ||
                    eventName == g_Ani_Event_BeHitFly || eventName == g_Ani_Event_HitFlyAndDown ||
                    eventName == g_Ani_Event_BeHitDown;
        if (blow) {
            // noteBlow runs before applySubHit, since its result is the last argument; the
            // fighter's own id and position stand for both sides.
            int id = roleEntity->getID(), pos = roleEntity->getCurPos();
            fightMgr::applySubHit(id, pos, fightMgr::noteBlow(id, pos));
        }
        return;
    }
    if (eventName == g_Ani_Event_Attack) {
        // changeState ignores the current state's own name, so the message would not enter the
        // be-hit state again; a further blow is handed to it directly. The cast holds because the
        // constructor lists a FellowBeAttackState under this name.
        if (other && other->getCurStateName() == g_FSM_BeAttack)
            static_cast<FellowBeAttackState*>(other->getState(g_FSM_BeAttack))->playBeAtkAction();
        else
            stateFsm::sendStateMsg(target, 0, g_E_ENTITY_MSG_BEHIT);
    } else if (eventName == g_Ani_Event_BeHitOn) {
        stateFsm::sendStateMsg(target, 0, g_E_ENTITY_MSG_BEHIT);
    } else if (eventName == g_Ani_Event_BeHitFly) {
        // FellowGlobalState has no case for this message or the two sent below, so their effect
        // rests with the target's current state.
        stateFsm::sendStateMsg(target, 0, g_E_ENTIEY_MSG_BEHIT_FLY);
    } else if (eventName == g_Ani_Event_HitFlyAndDown) {
        stateFsm::sendStateMsg(target, 0, g_E_ENTITY_MSG_BEHIT_FLY_AND_DOWN);
    } else if (eventName == g_Ani_Event_BeHitDown) {
        stateFsm::sendStateMsg(target, 0, g_E_ENTIEY_MSG_BEHIT_DOWN);
    } else if (eventName == g_Ani_Event_Cure) {
        // A heal: no be-hit animation; every share of the heal is applied at once.
        auto attacker = fightMgr::GetFightRoleByRoleId(target->fightData.attackId);
        // The healer is found through the target's attackId, not this machine's role; without one
        // no heal is applied.
        if (!attacker) return;
        // The healed fighter plays no hit animation that would end its part later, so it is marked
        // finished here; a fighter healing itself is still in its attack and is left unmarked.
        if (attacker.get() != target) target->setCurFightActionEnd(true);
        fightMgr::applyRemainingSubHits(attacker->getID(), target->getCurPos());
    }
}
