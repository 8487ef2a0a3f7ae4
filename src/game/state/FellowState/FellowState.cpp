/*
 * Gives a state its fighter's machine, looked up through the role.
 */
#include "game/state/FellowState/FellowState.h"

#include "game/base/role.h"

RoleState& FellowState::machine() const { return *roleEntity->getRoleStateMachine(); }
