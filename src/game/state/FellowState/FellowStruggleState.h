// The struggle state of a transforming fighter at the centre of the screen: "zhengzha" once, the dust
// at its dust event and, at its struggle event, the request for the transformed skeleton.
#pragma once

#include "game/state/FellowState/FellowState.h"

class FellowStruggleState : public FellowState {
public:
    using FellowState::FellowState;
    void enterState() override;
    void exitState() override;
    void processAnimationCallback(const AnimationNotice& notice) override;
};
