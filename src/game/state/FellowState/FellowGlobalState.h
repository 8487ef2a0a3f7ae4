// The global state: never current, it gets every message first and starts the legs of an action.
#pragma once

#include "game/state/FellowState/FellowState.h"

class FellowGlobalState : public FellowState {
public:
    using FellowState::FellowState;
    void processMsg(int msgId) override;
};
