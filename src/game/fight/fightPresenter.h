// The seam between the battle's numbers and what shows them. The engine fixes every outcome when it
// produces a record; a presenter plays the record and reports each fighter's part as done by setting
// its action-done flag. The null presenter shows nothing: it applies a record's hits at once, so a
// battle runs to its end headless, one record a frame.
#pragma once

#include <memory>

#include "game/fight/fightDefine.h"

class Role;

class FightPresenter {
public:
    virtual ~FightPresenter() = default;
    // A wave starts: its fighters get ready to attack.
    virtual void waveStarted() = 0;
    // The engine has made the record current and set the attacker's bookkeeping (hit lists, targets,
    // kind, skill, target point): the attacker starts its part.
    virtual void playRecord(const AttackInfo& record, Role& attacker) = 0;
    // Once a frame while a record plays, before the fighters' ticks, with the frame time.
    virtual void frame(float /*dt*/) {}
    // Once a frame for each distinct fighter of the record (attacker and targets) whose part is not done.
    virtual void tick(Role& fighter) = 0;
    // Whether the fighters are drawn: they then load their skeletons when built.
    virtual bool drawsFighters() const { return false; }
    // A wave other than the last is won: bring in the next one, then call fightMgr::initNextFightInfo
    // and fightMgr::startWave.
    virtual void nextWave() = 0;
};

class NullFightPresenter : public FightPresenter {
public:
    void waveStarted() override {}
    // Applies every sub-hit once, in target and sub-hit order, and marks the attacker and the targets done.
    void playRecord(const AttackInfo& record, Role& attacker) override;
    void tick(Role& fighter) override;
    // Builds the next wave and starts it at once.
    void nextWave() override;
};
