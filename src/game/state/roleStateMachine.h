// RoleState: a fighter's state machine. It owns the fighter's seventeen states, one current and one
// global, and passes them the per-frame update, the fighter messages and the skeleton notices; it
// offers the transitions the states use, among them the hit delivery by which an attacker's
// animation events reach its targets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/state/stateDefine.h"
#include "game/state/stateTransitions.h"

class Role;
class FellowState;

class RoleState final : public StateTransitions {
public:
    // fsmType FELLOW_STATE_MACHINE builds the states; any other type leaves the machine without
    // states, and it then ignores everything.
    RoleState(Role* role, int fsmType);
    ~RoleState();
    RoleState(const RoleState&) = delete;
    RoleState& operator=(const RoleState&) = delete;

    // The global state's update, then the current state's.
    void update(float dt);
    // The only way a state becomes current; the current state's own name changes nothing, and an
    // unknown name exits the current state and leaves it current.
    void changeState(std::string_view stateName) override;
    // The global state first, then the state current after it.
    void processMsg(int msgId);
    // To the current state only.
    void processAnimationCallback(const AnimationNotice& notice);

    FellowState* getCurState() const { return curRoleState; }
    std::string_view getCurStateName() const { return curRoleStateName; }
    std::string_view getPreStateName() const { return preRoleStateName; }
    // The state object of a name, or null.
    FellowState* getState(std::string_view stateName) const;
    Role* getRoleEntity() const { return roleEntity; }

    // The jump state for g_Sequence_Jump, else the run state.
    void attackStart() override;
    // The jump state for g_Sequence_Jump_Back, else the run state.
    void attackBack() override;
    void beAttack() override;
    // The attack idle state, then at once the way back (message g_E_ENTITY_MSG_ATTACK_BACK).
    void attackEnd() override;
    // The death state without hit points, else the attack idle state.
    void beAttackEnd() override;
    // Delivers one blow, named by the event that carries it, to a target.
    void attackTarget(Role* target, std::string_view eventName) override;

private:
    struct States;  // the seventeen state objects, made in one piece

    Role* roleEntity = nullptr;
    std::unique_ptr<States> states_;
    // State name to state object; empty for a machine without states.
    std::vector<std::pair<std::string_view, FellowState*>> roleStateList;
    FellowState* curRoleState = nullptr;
    std::string_view curRoleStateName, preRoleStateName;
    FellowState* globalRoleState = nullptr;
};
