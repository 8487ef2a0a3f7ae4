// The be-hit state: each blow of the attack plays a hit animation; the animation's event applies the
// blow's sub-hit; when the last blow's animation completes the target gets up, lies knocked down for
// a moment, or dies.
#pragma once

#include <cstdint>

#include "game/state/FellowState/FellowState.h"

class FellowBeAttackState : public FellowState {
public:
    using FellowState::FellowState;
    void enterState() override;
    void exitState() override;
    void update(Role& fighter, float dt) override;
    void processMsg(int msgId) override;
    void processAnimationCallback(const AnimationNotice& notice) override;
    // One more plain blow while current.
    void playBeAtkAction();

    int getBeAttackCount() const { return beAttackCount; }

private:
    void blow(const char* animation);
    // The last blow's animation has completed: the rest of the attack's sub-hits, then the end.
    void finish();
    bool attackerDone() const;

    int beAttackCount = 0;
    std::int64_t beAtkSkillId = 0;
    int beAtkSkillCount = 0;
    bool lying_ = false;        // knocked down, waiting to get up
    bool idle_ = false;         // the last animation has completed, further blows are awaited
    bool noAnimation_ = false;  // the skeleton could not play the blow: finish on the next tick
};
