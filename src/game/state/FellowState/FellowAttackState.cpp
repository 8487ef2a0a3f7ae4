#include "game/state/FellowState/FellowAttackState.h"

#include <algorithm>

#include "game/base/role.h"
#include "game/data/DBModules.h"
#include "game/fight/fightManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/audioManager.h"
#include "host/actions/Actions.h"

namespace {
// Effects that also fly toward the enemy during their first 0.15 s.
bool flies(int aniId) { return aniId == 1087 || aniId == 1072; }
}  // namespace

void FellowAttackState::enterState() {
    ++stay_;
    Role& r = *roleEntity;
    const auto& key = r.fightData.attackType == g_Fight_AttackType_TransNormalAtk
                          ? DB_career_resouse::col::transAttackId
                          : DB_career_resouse::col::attackId;
    effectData = r.resouseData ? DB_attackShowEffect::getDataById((*r.resouseData)[key]) : nullptr;
    // Without a row, or with effects asked for and none listed, there are no effects to wait for.
    if (!effectData || (effectData->needEffect && effectData->effectList.empty())) playAniEnd = true;
    if (r.setActionType(g_Role_Action_Atk, false)) return;
    // An animation the skeleton cannot play brings no events and never completes: its beats are
    // played at once, so the blows still land, and the attack does not wait for it.
    bool listed = effectData && effectData->needEffect && !effectData->effectList.empty();
    int beats =
        listed ? int(effectData->effectList.size()) : std::max(1, effectData ? int(effectData->attackCount) : 1);
    for (int i = 0; i < beats; ++i)
        processAnimationCallback({g_Ani_Notice_Event, g_Role_Action_Atk, g_Ani_Event_Attack});
    processAnimationCallback({g_Ani_Notice_Complete, g_Role_Action_Atk, {}});
}

void FellowAttackState::exitState() {
    ++stay_;
    effectData.reset();
    attackCount = 0;
    actionEnd = playAniEnd = false;
    running_ = 0;
}

bool FellowAttackState::effectsOver() const { return playAniEnd && running_ == 0; }

void FellowAttackState::endIfOver() {
    if (actionEnd && effectsOver()) machine().attackEnd();
}

void FellowAttackState::update(Role&, float) { endIfOver(); }

void FellowAttackState::deliverBlows(std::string_view eventName) {
    Role& r = *roleEntity;
    std::string sound = effectData ? effectData->sound_attack.str() : std::string();
    auto targets = r.fightData.enemyIdList;  // copied: the blows run the targets' states meanwhile
    for (int id : targets) {
        auto target = fightMgr::GetFightRoleByRoleId(id);
        if (!target) continue;
        machine().attackTarget(target.get(), eventName);
        if (!sound.empty()) amgr::playEffect(sound);
    }
}

void FellowAttackState::processAnimationCallback(const AnimationNotice& notice) {
    if (notice.kind == g_Ani_Notice_Complete) {
        if (notice.animation != g_Role_Action_Atk) return;
        actionEnd = true;
        // The animation is over and no further event will come: the effects are over once the
        // nodes still playing have ended.
        playAniEnd = true;
        endIfOver();
        return;
    }
    if (notice.kind != g_Ani_Notice_Event) return;
    ++attackCount;
    if (!effectData || !effectData->needEffect || effectData->effectList.empty()) {
        // No effects to play (or none listed, or no row): the blows come with the attack events.
        if (effectData && attackCount >= int(effectData->attackCount)) playAniEnd = true;
        if (notice.event == g_Ani_Event_Attack) deliverBlows(notice.event);
        return;
    }
    const auto& list = effectData->effectList;
    if (attackCount > int(list.size())) return;
    const auto& entry = list[std::size_t(attackCount) - 1];
    playEffect(entry);
    if (attackCount == int(list.size())) playAniEnd = true;
    if (entry.isAttack) deliverBlows(notice.event);
}

void FellowAttackState::playEffect(const tables::ShowEffect& entry) {
    auto* sk = roleEntity->curRoleArmature.get();
    int aniId = int(entry.aniId);
    auto node = sk && aniId > 0 ? animgr::getAnimationById(aniId, false) : nullptr;
    auto frames = node ? animgr::getCurAni() : nullptr;
    if (!frames) return;  // nothing to wait for
    node->setScale(float(entry.scaleX), float(entry.scaleY));
    node->setPosition(roleEntity->fromFeet({float(entry.posX), float(entry.posY)}));
    ++running_;
    unsigned stay = stay_;
    std::weak_ptr<void> life = roleEntity->lifeToken();
    auto ended = host::CallFunc::create([this, stay, life] {
        if (!life.expired()) effectEnded(stay);
    });
    host::FiniteTimeActionPtr play = host::Animate::create(frames);
    if (flies(aniId)) play = host::Spawn::create(play, host::MoveBy::create(0.15f, {-350, 0}));
    node->runAction(host::Sequence::create(play, ended, host::RemoveSelf::create()));
    sk->addChild(node, int(entry.effectTag), int(entry.effectTag));
}

void FellowAttackState::effectEnded(unsigned stay) {
    if (stay != stay_) return;
    if (running_ > 0) --running_;
    endIfOver();
}
