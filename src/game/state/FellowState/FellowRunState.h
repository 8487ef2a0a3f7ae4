// The run state: the fighter runs its move speed a frame toward the destination of its sequence,
// then attacks, casts or stands at home.
#pragma once

#include "game/state/FellowState/FellowState.h"

class FellowRunState : public FellowState {
public:
    using FellowState::FellowState;
    void enterState() override;
    void update(Role& fighter, float dt) override;
};
