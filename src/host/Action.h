// Actions: timed changes applied to a node frame by frame. The concrete actions live in
// host/actions/; this header holds the base classes and the manager that steps them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace host {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;
    virtual std::shared_ptr<Action> clone() const = 0;
    virtual std::shared_ptr<Action> reverse() const { return clone(); }

    // Called by the manager when the action starts on a node. The target outlives the action's run:
    // the manager drops an action when its node leaves or dies.
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};
using ActionPtr = std::shared_ptr<Action>;

// An action with a duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // Sets the state for progress t in [0, 1].
    virtual void update(float t) = 0;

protected:
    float duration_ = 0;
};
using FiniteTimeActionPtr = std::shared_ptr<FiniteTimeAction>;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

protected:
    void initWithDuration(float d);
    float elapsed_ = 0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// Steps the running actions of every node; owned by the scheduler.
class ActionManager {
public:
    void addAction(const ActionPtr& action, Node* target, bool paused);
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void update(float dt);
    void reset();

private:
    struct Entry {
        std::weak_ptr<Node> node;
        std::vector<ActionPtr> actions;
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> targets_;
    std::vector<const Node*> order_;  // stepping order: the order in which targets first ran actions
};

}  // namespace host
