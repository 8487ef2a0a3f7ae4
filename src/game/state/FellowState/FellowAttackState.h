// The attack state of a normal or transformed normal attack: "gongji" once; its events start the
// row's effects and deliver the blows; the attack ends when the animation and the effects are over.
#pragma once

#include <memory>

#include "game/data/ListRecords.h"
#include "game/state/FellowState/FellowState.h"

class FellowAttackState : public FellowState {
public:
    using FellowState::FellowState;
    void enterState() override;
    void exitState() override;
    void update(Role& fighter, float dt) override;
    void processAnimationCallback(const AnimationNotice& notice) override;

private:
    void deliverBlows(std::string_view eventName);
    void playEffect(const tables::ShowEffect& entry);
    void effectEnded(unsigned stay);
    bool effectsOver() const;
    void endIfOver();

    std::shared_ptr<const tables::AttackShowRecord> effectData;
    int attackCount = 0;
    bool actionEnd = false;
    bool playAniEnd = false;
    int running_ = 0;    // effect nodes of this stay still playing
    unsigned stay_ = 0;  // raised at each entry and exit: a late completion only removes its node
};
