// The jump state of the jumping skill: a timed jump to the skill point, or back home.
#pragma once

#include "game/state/FellowState/FellowState.h"

class FellowJumpState : public FellowState {
public:
    using FellowState::FellowState;
    void enterState() override;
    void exitState() override;
    void update(Role& fighter, float dt) override;

private:
    void landed();
    unsigned stay_ = 0;     // raised at each entry and exit, so a late landing of an old jump does nothing
    bool pending_ = false;  // no skeleton to move: land on the next tick
};
