/*
 * Plays a skill's show row from entry to the end of the attack. Entry loads the row for
 * fightData.skillID, which must be set before and is zeroed on exit. Animation events then step
 * through the row's effect list, where an entry may start an effect or sound, deliver blows and
 * shake the scene. The update ends the attack once actionEnd is set and the effect player, if
 * there is one, reports its end.
 */
#include "game/state/FellowState/FellowSkillAttackState.h"

#include "game/base/role.h"
#include "game/base/skill.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/define/effectKinds.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"

FellowSkillAttackState::FellowSkillAttackState(Role* role, StateTransitions& machine) : FellowState(role, machine) {}
// Defined here, where skill is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
FellowSkillAttackState::~FellowSkillAttackState() = default;

void FellowSkillAttackState::enterState() {
    Role& r = *roleEntity;
    SkillActionData = DB_skillShowEffect::getDataById(r.fightData.skillID);
    if (SkillActionData) {
        auto chain = tool::split(SkillActionData->attackAction, "|");
        // For a chain "a|b|c" this keeps "c", so completing a or b does not end the attack.
        if (!chain.empty()) endActionName = chain.back();
        if (SkillActionData->needEffect) skill_ = std::make_unique<skill>(SkillActionData, r);
    }
    if (r.setActionType(g_Role_Action_SkillAtk, false)) return;
    // A chain the skeleton cannot play (or no row) brings no events and never completes: its beats
    // are played at once, so the blows still land, and the attack does not wait for the chain.
    if (SkillActionData)
        for (std::size_t i = 0; i < SkillActionData->effectList.size(); ++i)
            processAnimationCallback({g_Ani_Notice_Event, {}, {}});
    actionEnd = true;
}

void FellowSkillAttackState::exitState() {
    if (skill_) skill_->release();
    skill_.reset();
    SkillActionData.reset();
    endActionName.clear();
    effectIndex = 0;
    actionEnd = false;
    roleEntity->fightData.skillID = 0;
}

void FellowSkillAttackState::update(Role&, float) {
    if (!actionEnd || (skill_ && !skill_->getEffectEnd())) return;
    // This already leaves the state, so exitState has reset the members before the event goes out.
    machine().attackEnd();
    eventmgr::dispatchEvent(g_Event_Reset_BlackScreen, 0);
}

void FellowSkillAttackState::deliverBlows(const std::string& eventName) {
    auto targets = roleEntity->fightData.enemyIdList;  // copied: the blows run the targets' states meanwhile
    // Each target is looked up by id just before its blow, so one that no longer exists is
    // skipped.
    for (int id : targets)
        if (auto target = fightMgr::GetFightRoleByRoleId(id)) machine().attackTarget(target.get(), eventName);
}

void FellowSkillAttackState::processAnimationCallback(const AnimationNotice& notice) {
    if (notice.kind == g_Ani_Notice_Complete) {
        if (notice.animation == endActionName) actionEnd = true;
        return;
    }
    if (notice.kind != g_Ani_Notice_Event || !SkillActionData) return;
    ++effectIndex;
    const auto& list = SkillActionData->effectList;
    // effectIndex counts events from 1: with two entries the first event takes list[0], and a
    // third finds no entry.
    const tables::ShowEffect* entry = effectIndex <= int(list.size()) ? &list[std::size_t(effectIndex) - 1] : nullptr;
    if (entry) {
        if (SkillActionData->needEffect) {
            if (entry->aniId > 0 && skill_)
                skill_->playAttackEffect(effectIndex);
            else if (!entry->attackSound.empty())
                amgr::playEffect(entry->attackSound);
        }
        if (entry->isAttack) deliverBlows(entry->endAction);
        if (entry->needSceneShake) eventmgr::dispatchEvent(g_Event_FightSceneShake, 0, g_Shake_Vertical);
    }
    // Runs for events past the end of the list too, as it asks only that the list is not empty.
    if (!SkillActionData->needEffect && !list.empty() && roleEntity->resouseData)
        amgr::playEffect((*roleEntity->resouseData)[DB_career_resouse::col::sound_skill1].toText());
}
