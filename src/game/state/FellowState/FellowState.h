// The interface every fighter state shares, and the states that do nothing (init, enter, idle, miss,
// block, win, dizzy, eat): they are listed in every machine but no transition enters them except
// init, which is current from the fighter's creation to the first fight start.
#pragma once

#include "game/state/stateDefine.h"
#include "game/state/stateTransitions.h"

class Role;

class FellowState {
public:
    FellowState(Role* role, StateTransitions& machine) : roleEntity(role), machine_(&machine) {}
    virtual ~FellowState() = default;
    virtual void enterState() {}
    virtual void exitState() {}
    virtual void update(Role& /*fighter*/, float /*dt*/) {}
    virtual void processMsg(int /*msgId*/) {}
    virtual void processAnimationCallback(const AnimationNotice& /*notice*/) {}

protected:
    StateTransitions& machine() const { return *machine_; }
    Role* roleEntity;

private:
    StateTransitions* machine_;
};

// NOLINTBEGIN(bugprone-macro-parentheses): Name is a class name
#define FELLOW_INERT_STATE(Name)        \
    class Name : public FellowState {   \
    public:                             \
        using FellowState::FellowState; \
    };
// NOLINTEND(bugprone-macro-parentheses)
FELLOW_INERT_STATE(FellowInitState)
FELLOW_INERT_STATE(FellowEnterState)
FELLOW_INERT_STATE(FellowIdleState)
FELLOW_INERT_STATE(FellowMissState)
FELLOW_INERT_STATE(FellowBlockState)
FELLOW_INERT_STATE(FellowWinState)
FELLOW_INERT_STATE(FellowDizzyState)
FELLOW_INERT_STATE(FellowEatState)
#undef FELLOW_INERT_STATE
