// The presenter that plays the records through the fighters' state machines: the turn message to the
// attacker, the fighters' ticks, the attack idle state at a wave's start. Their skeletons stand on a
// fighter layer (the battlefield's, or a node of the presenter's own on the current scene), so the
// same play runs headless and in the window.
//
// A watchdog guards every record: when its part is not over long after the animations its fighters
// have started (twice their length and a few seconds more, on the scheduler's scaled time: a missing
// animation, an effect that never ends, a skeleton that stopped), or when its runs have taken far
// more frames than any run across the field does (a run that never arrives), the sub-hits not applied
// yet are applied, the fighters are put at rest and marked done, the fault is logged and the battle
// goes on. Runs are counted in frames, apart from the time: they move a fixed distance a frame.
#pragma once

#include <memory>
#include <vector>

#include "game/fight/fightPresenter.h"
#include "host/Node.h"

class RoleStatePresenter : public FightPresenter {
public:
    // fighterLayer: where the fighters' skeletons and death icons go; null for a node of the
    // presenter's own, added to the current scene when there is one.
    explicit RoleStatePresenter(host::NodePtr fighterLayer = nullptr);
    ~RoleStatePresenter() override;

    void waveStarted() override;
    void playRecord(const AttackInfo& record, Role& attacker) override;
    void frame(float dt) override;
    void tick(Role& fighter) override;
    void nextWave() override;
    bool drawsFighters() const override { return true; }

    // Scaled seconds the record being played may take (runs aside) before the watchdog ends it, as
    // far as its fighters' animations have started.
    float watchdogLimit() const;
    // Frames the runs of a record may take before the watchdog ends it.
    static constexpr int kRunFrameBudget = 300;
    // Records the watchdog has ended since this presenter was made.
    int watchdogFaults() const { return faults_; }
    host::Node* fighterLayer() const { return layer_.get(); }

private:
    void placeFighters();
    void endByWatchdog();

    host::NodePtr layer_;
    bool ownLayer_ = false;
    float dt_ = 0;
    float elapsed_ = 0;
    float startedAt_ = 0;  // the record's fighters' played seconds when it began
    int runFrames_ = 0;    // frames of the record in which one of its fighters was running
    int faults_ = 0;
};
