// The attack idle state: the fighter stands looping "daiji" and, by the leg it comes from, reports its
// part in the attack as done.
#pragma once

#include "game/state/FellowState/FellowState.h"

class FellowAttackIdleState : public FellowState {
public:
    using FellowState::FellowState;
    void enterState() override;
};
