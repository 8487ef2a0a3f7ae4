/*
 * Starts the struggle action and answers two of its animation events: one shows a dust animation
 * on the skeleton, the other dispatches g_Event_Change_Role_Ani with the fighter's position. It
 * asks for no state change itself.
 */
#include "game/state/FellowState/FellowStruggleState.h"

#include "game/base/role.h"
#include "game/define/eventIds.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/eventManager.h"
#include "host/actions/Actions.h"

namespace {
constexpr int kDustAnimation = 1015;
constexpr int kDustTag = 7;
}  // namespace

void FellowStruggleState::enterState() {
    // A skeleton that cannot struggle brings no struggle event: the change of form follows at once.
    if (!roleEntity->setActionType(g_Role_Action_Struggle, false))
        eventmgr::dispatchEvent(g_Event_Change_Role_Ani, 0, roleEntity->getCurPos());
}

void FellowStruggleState::exitState() {
    // The dust removes itself when its animation ends, so it is found here only if the state is
    // left earlier.
    if (auto* sk = roleEntity->curRoleArmature.get(); sk && sk->getChildByTag(kDustTag)) sk->removeChildByTag(kDustTag);
}

void FellowStruggleState::processAnimationCallback(const AnimationNotice& notice) {
    if (notice.kind != g_Ani_Notice_Event) return;
    if (notice.event == g_Ani_Event_Struggle_Dust) {
        auto* sk = roleEntity->curRoleArmature.get();
        auto dust = sk ? animgr::getAnimationById(kDustAnimation, false) : nullptr;
        auto frames = dust ? animgr::getCurAni() : nullptr;
        // Without a skeleton, the dust animation or its frames, no dust is shown; the change of
        // form does not depend on it.
        if (!frames) return;
        dust->setPosition(roleEntity->fromFeet({}));
        dust->runAction(host::Sequence::create(host::Animate::create(frames), host::RemoveSelf::create()));
        sk->addChild(dust, kDustTag, kDustTag);
    } else if (notice.event == g_Ani_Event_Struggle) {
        eventmgr::dispatchEvent(g_Event_Change_Role_Ani, 0, roleEntity->getCurPos());
    }
}
