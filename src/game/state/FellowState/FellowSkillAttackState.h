// The skill state of a skill or transformed skill attack: the skill row's animation chain; each event
// starts its effect entry and delivers its blows; the attack ends when the chain's last animation has
// completed and the effects are over.
#pragma once

#include <memory>
#include <string>

#include "game/data/ListRecords.h"
#include "game/state/FellowState/FellowState.h"

class skill;

class FellowSkillAttackState : public FellowState {
public:
    FellowSkillAttackState(Role* role, StateTransitions& machine);
    ~FellowSkillAttackState() override;
    void enterState() override;
    void exitState() override;
    void update(Role& fighter, float dt) override;
    void processAnimationCallback(const AnimationNotice& notice) override;

private:
    void deliverBlows(const std::string& eventName);

    std::shared_ptr<const tables::SkillShowRecord> SkillActionData;
    std::string endActionName;
    std::unique_ptr<skill> skill_;  // the effect player, when the row asks for effects
    int effectIndex = 0;
    bool actionEnd = false;
};
