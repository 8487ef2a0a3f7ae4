#include "game/state/FellowState/FellowBeAttackState.h"

#include "game/base/role.h"
#include "game/data/DBModules.h"
#include "game/fight/fightManager.h"
#include "game/state/messageDispatcher.h"
#include "game/state/stateMachineManager.h"

namespace {
constexpr double kGetUpDelay = 0.2;  // seconds a knocked-down target lies before it gets up
}

void FellowBeAttackState::enterState() {
    Role& r = *roleEntity;
    // The blow's number within the attack: a target hit again after it has left the state goes on
    // counting, so no sub-hit is applied twice.
    int n = fightMgr::noteBlow(r.fightData.attackId, r.getCurPos());
    beAttackCount = n > 0 ? n : 1;
    noAnimation_ = !r.setActionType(g_Role_Action_BeAtk, false);
    auto attacker = fightMgr::GetFightRoleByRoleId(r.fightData.attackId);
    if (attacker && attacker->fightData.skillID > 0) {
        beAtkSkillId = attacker->fightData.skillID;
        if (auto row = DB_skillShowEffect::getDataById(beAtkSkillId)) {
            auto id = tables::Cell(row->skillId.view()).toNumber();
            beAtkSkillId = id ? std::int64_t(*id) : 0;
            beAtkSkillCount = int(row->beAttackCount);
        }
    }
}

void FellowBeAttackState::exitState() {
    beAttackCount = 0;
    beAtkSkillId = 0;
    beAtkSkillCount = 0;
    lying_ = idle_ = noAnimation_ = false;
}

void FellowBeAttackState::blow(const char* animation) {
    Role& r = *roleEntity;
    int n = fightMgr::noteBlow(r.fightData.attackId, r.getCurPos());
    beAttackCount = n > 0 ? n : beAttackCount + 1;
    idle_ = false;
    noAnimation_ = !r.setActionType(animation, false);
}

void FellowBeAttackState::playBeAtkAction() { blow(g_Role_Action_BeAtk); }

void FellowBeAttackState::processMsg(int msgId) {
    if (lying_) return;
    switch (msgId) {
        case g_E_ENTIEY_MSG_BEHIT_FLY: blow(g_Role_Action_BeAtk_Fly); break;
        case g_E_ENTIEY_MSG_BEHIT_DOWN: blow(g_Role_Action_BeAtk_Down); break;
        case g_E_ENTITY_MSG_BEHIT_FLY_AND_DOWN: blow(g_Role_Action_BeAtkFlyAndDown); break;
        default: break;
    }
}

void FellowBeAttackState::processAnimationCallback(const AnimationNotice& notice) {
    Role& r = *roleEntity;
    if (notice.kind == g_Ani_Notice_Event) {
        fightMgr::applySubHit(r.fightData.attackId, r.getCurPos(), beAttackCount);
        return;
    }
    if (notice.kind != g_Ani_Notice_Complete || lying_) return;
    if (beAttackCount < beAtkSkillCount) {
        idle_ = true;  // further blows are awaited
        return;
    }
    finish();
}

// The attacker has delivered every blow it will (it is on its way back or done).
bool FellowBeAttackState::attackerDone() const {
    auto a = fightMgr::GetFightRoleByRoleId(roleEntity->fightData.attackId);
    if (!a || a.get() == roleEntity || a->getCurFightActionEnd()) return true;
    int seq = a->getCurSequenceType();
    return seq == g_Sequence_Attack_Back || seq == g_Sequence_Jump_Back;
}

void FellowBeAttackState::update(Role&, float) {
    if (lying_) return;
    // A blow whose animation could not play, or fewer blows than the skill promised: the target's
    // part ends instead of waiting for notices that never come.
    if (noAnimation_ || (idle_ && attackerDone())) finish();
}

void FellowBeAttackState::finish() {
    Role& r = *roleEntity;
    noAnimation_ = idle_ = false;
    fightMgr::applyRemainingSubHits(r.fightData.attackId, r.getCurPos());
    auto row = beAtkSkillId > 0 ? DB_skillShowEffect::getDataById(beAtkSkillId) : nullptr;
    if (row && row->isHitDown) {
        if (r.fightData.nHp <= 0) {
            machine().changeState(g_FSM_Death);
        } else {
            lying_ = true;
            stateFsm::sendStateMsg(&r, kGetUpDelay, g_E_ENTITY_MSG_RESUME);
        }
        return;
    }
    machine().beAttackEnd();
}
