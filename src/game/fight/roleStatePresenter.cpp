#include "game/fight/roleStatePresenter.h"

#include <algorithm>

#include "game/base/role.h"
#include "game/common/log.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/eventManager.h"
#include "game/state/messageDispatcher.h"
#include "game/state/roleStateMachine.h"
#include "host/Director.h"

namespace {

// A record's budget: a grace for what is not an animation (jumps, the get-up delay, effects that
// outlast the chain) plus twice the length of the animations started; it only catches parts that
// will never end. Its runs have a budget of frames of their own (kRunFrameBudget): a run across the
// whole field at the fighters' speed (60 units a frame) takes about 20 frames, there and back 40.
constexpr float kGraceSeconds = 4.0f;
// The staging of a transformation plays effects and cut-ins that are not the fighters' animations
// (about six seconds of them); its grace covers them twice.
constexpr float kTransformGraceSeconds = 12.0f;
constexpr float kAnimationFactor = 2.0f;

template <class Fn>
void forEachRecordFighter(const AttackInfo& rec, Fn&& fn) {
    std::vector<Role*> seen;
    auto visit = [&](int pos) {
        auto r = fightMgr::GetFightRoleByRolePos(pos);
        if (!r || std::find(seen.begin(), seen.end(), r.get()) != seen.end()) return;
        seen.push_back(r.get());
        fn(*r);
    };
    visit(rec.attackRolePos);
    for (int p : rec.beAttackRolePosList) visit(p);
}

}  // namespace

RoleStatePresenter::RoleStatePresenter(host::NodePtr fighterLayer) : layer_(std::move(fighterLayer)) {
    if (layer_) return;
    layer_ = host::Node::create();
    ownLayer_ = true;
}

RoleStatePresenter::~RoleStatePresenter() {
    if (ownLayer_ && layer_) layer_->removeFromParent();
}

void RoleStatePresenter::placeFighters() {
    // The presenter's own layer goes with the scene the battle is shown on.
    if (auto* scene = host::Director::getInstance().getRunningScene();
        ownLayer_ && scene && layer_->getParent() != scene) {
        layer_->removeFromParent(false);
        scene->addChild(layer_);
    }
    for (int pos = 1; pos <= g_Max_Fight_Role_Count; ++pos) {
        auto r = fightMgr::GetFightRoleByRolePos(pos);
        if (!r) continue;
        if (!r->curRoleArmature && !r->deathAni) r->loadRoleRes(false);
        if (r->curRoleArmature && !r->curRoleArmature->getParent()) layer_->addChild(r->curRoleArmature);
        if (r->deathAni && !r->deathAni->getParent()) layer_->addChild(r->deathAni);
    }
}

void RoleStatePresenter::waveStarted() {
    placeFighters();
    for (int pos = 1; pos <= g_Max_Fight_Role_Count; ++pos)
        if (auto r = fightMgr::GetFightRoleByRolePos(pos)) {
            // The entrance is the battlefield's; without it the fighters are already in their places.
            if (r->curRoleArmature && r->curRoleArmature->getParent() == layer_.get() && ownLayer_)
                r->curRoleArmature->setPosition(r->fightData.beginPos);
            r->getRoleStateMachine()->changeState(g_FSM_AttackIdle);
        }
}

namespace {
float playedSecondsOf(const AttackInfo& rec) {
    float sum = 0;
    forEachRecordFighter(rec, [&](Role& r) { sum += r.playedSeconds; });
    return sum;
}
}  // namespace

float RoleStatePresenter::watchdogLimit() const {
    const AttackInfo* rec = fightMgr::getCurAttackInfo();
    float started = rec ? playedSecondsOf(*rec) - startedAt_ : 0;
    float grace = rec && rec->attackType == g_Fight_AttackType_Transform ? kTransformGraceSeconds : kGraceSeconds;
    return grace + kAnimationFactor * std::max(started, 0.0f);
}

void RoleStatePresenter::playRecord(const AttackInfo& record, Role& attacker) {
    elapsed_ = 0;
    runFrames_ = 0;
    startedAt_ = playedSecondsOf(record);
    placeFighters();
    switch (record.attackType) {
        case g_Fight_AttackType_NormalAtk:
        case g_Fight_AttackType_TransNormalAtk:
            msgDispatcher::sendMsg(attacker.getID(), 0, g_E_ENTITY_MSG_ATTACK_TURN);
            break;
        case g_Fight_AttackType_SkillAtk:
        case g_Fight_AttackType_TransSkillAtk:
            msgDispatcher::sendMsg(attacker.getID(), 0, g_E_ENTITY_MSG_SKILL_TURN);
            break;
        case g_Fight_AttackType_Transform:
            // The transformation presentation plays it when there is one; otherwise the fighter
            // takes its transformed form in its place at once.
            if (eventmgr::listenerCount(g_Event_Transform_BlackScreen) > 0) break;
            msgDispatcher::sendMsg(attacker.getID(), 0, g_E_ENTITY_MSG_STRUGGLE);
            if (attacker.curRoleArmature) attacker.curRoleArmature->removeFromParent();
            attacker.loadRoleRes(true);
            if (attacker.curRoleArmature) {
                attacker.curRoleArmature->setPosition(attacker.fightData.beginPos);
                layer_->addChild(attacker.curRoleArmature);
            }
            msgDispatcher::sendMsg(attacker.getID(), 0, g_E_ENTITY_MSG_TRANSFORM_BACK);
            break;
        default: attacker.setCurFightActionEnd(true); break;
    }
}

void RoleStatePresenter::frame(float dt) {
    dt_ = dt;
    const AttackInfo* rec = fightMgr::getCurAttackInfo();
    if (!rec) return;
    bool running = false;
    forEachRecordFighter(*rec, [&](Role& r) {
        if (!r.getCurFightActionEnd() && r.getRoleStateMachine()->getCurStateName() == g_FSM_Run) running = true;
    });
    if (running)
        ++runFrames_;
    else
        elapsed_ += dt * host::Director::getInstance().getScheduler().getTimeScale();
    if (elapsed_ > watchdogLimit() || runFrames_ > kRunFrameBudget) endByWatchdog();
}

void RoleStatePresenter::endByWatchdog() {
    const AttackInfo* rec = fightMgr::getCurAttackInfo();
    ++faults_;
    auto attacker = fightMgr::GetFightRoleByRolePos(rec->attackRolePos);
    Log::error("battle: a record's presentation did not end; its hits are applied and the battle goes on",
               rec->attackRolePos, rec->attackType);
    if (attacker)
        for (int p : rec->beAttackRolePosList) fightMgr::applyRemainingSubHits(attacker->getID(), p);
    forEachRecordFighter(*rec, [](Role& r) {
        RoleState* m = r.getRoleStateMachine();
        r.setCurSequenceType(g_Sequence_Enter);
        m->changeState(r.fightData.nHp <= 0 ? g_FSM_Death : g_FSM_AttackIdle);
        if (auto* sk = r.getCurRoleAniAction()) {
            sk->stopAllActions();
            sk->setPosition(r.fightData.beginPos);
        }
        r.setCurFightActionEnd(true);
    });
    elapsed_ = 0;
    runFrames_ = 0;
}

void RoleStatePresenter::tick(Role& fighter) { fighter.update(dt_); }

void RoleStatePresenter::nextWave() {
    // A battlefield brings the next wave in itself: the run off, the change of enemies and the entrance.
    if (eventmgr::listenerCount(g_Event_Next_Fight_Session) > 0) return;
    fightMgr::initNextFightInfo();
    fightMgr::startWave();
}
