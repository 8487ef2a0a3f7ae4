// The transitions a fighter state asks of the machine that owns it. The machine (RoleState) implements
// them and hands itself to each state it makes, so the states need nothing of the machine's own make.
#pragma once

#include <string_view>

class Role;

class StateTransitions {
public:
    // The only way a state becomes current (see RoleState::changeState).
    virtual void changeState(std::string_view stateName) = 0;
    // The jump state for g_Sequence_Jump, else the run state.
    virtual void attackStart() = 0;
    // The jump state for g_Sequence_Jump_Back, else the run state.
    virtual void attackBack() = 0;
    virtual void beAttack() = 0;
    // The attack idle state, then at once the way back.
    virtual void attackEnd() = 0;
    // The death state without hit points, else the attack idle state.
    virtual void beAttackEnd() = 0;
    // Delivers one blow, named by the event that carries it, to a target.
    virtual void attackTarget(Role* target, std::string_view eventName) = 0;

protected:
    ~StateTransitions() = default;
};
