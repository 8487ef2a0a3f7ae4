/*
 * Moves the skeleton with a timed action whose closing callback, landed, picks the next state from
 * the sequence type: the cast after the jump out, attack idle after the jump back.
 */
#include "game/state/FellowState/FellowJumpState.h"

#include "game/base/role.h"
#include "host/actions/Actions.h"

namespace {
constexpr int kJumpActionTag = 0x5202;
}

void FellowJumpState::enterState() {
    ++stay_;
    Role& r = *roleEntity;
    bool out = r.getCurSequenceType() == g_Sequence_Jump;
    if (out) r.setActionType(g_Role_Action_Jump, true);
    auto* sk = r.curRoleArmature.get();
    if (!sk) {
        // Landing waits for update, so the state is not left from inside its own entry.
        pending_ = true;
        return;
    }
    unsigned stay = stay_;
    // The callback checks the life token before it touches this, then the stay number: the first
    // entry makes stay_ 1, the exit 2, and a callback holding 1 then does nothing.
    std::weak_ptr<void> life = r.lifeToken();
    auto move = host::MoveTo::create(out ? 0.6f : 0.1f, out ? r.fightData.skillPos : r.fightData.beginPos);
    auto done = host::CallFunc::create([this, stay, life] {
        if (!life.expired() && stay == stay_) landed();
    });
    auto jump = host::Sequence::create(move, done);
    jump->setTag(kJumpActionTag);
    sk->stopActionByTag(kJumpActionTag);
    sk->runAction(jump);
}

void FellowJumpState::exitState() {
    ++stay_;
    pending_ = false;
}

void FellowJumpState::update(Role&, float) {
    if (!pending_) return;
    pending_ = false;
    landed();
}

void FellowJumpState::landed() {
    int seq = roleEntity->getCurSequenceType();
    if (seq == g_Sequence_Jump)
        machine().changeState(g_FSM_SkillAttack);
    else if (seq == g_Sequence_Jump_Back)
        machine().changeState(g_FSM_AttackIdle);
}
