/*
 * Entering death marks the fighter's action finished at once, without waiting for the death
 * animation to complete.
 */
#include "game/state/FellowState/FellowDeathState.h"

#include "game/base/player.h"
#include "game/base/role.h"

void FellowDeathState::enterState() {
    Role& r = *roleEntity;
    r.setActionType(g_Role_Action_Death, false);
    r.setCurFightActionEnd(true);
    if (r.fightData.nCareerType == g_Career_Grell_Type) r.createDeathIconAni();
}
