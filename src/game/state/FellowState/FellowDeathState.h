// The death state: "siwang" once and the part reported done; a fighter of the monster faction shows
// its death icon. It stays current until the next fight start.
#pragma once

#include "game/state/FellowState/FellowState.h"

class FellowDeathState : public FellowState {
public:
    using FellowState::FellowState;
    void enterState() override;
};
