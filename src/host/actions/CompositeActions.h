// Actions made of actions: in order (Sequence), together (Spawn), a number of times (Repeat), for
// ever (RepeatForever), and at another speed (Speed). Members finish exactly: a member whose time has
// passed gets t = 1 even when a long frame skips over it. When a member's callback stops the node's
// actions (or removes the node), the rest of the composite does nothing.
#pragma once

#include <memory>
#include <vector>

#include "host/Action.h"

namespace host {

class Sequence : public ActionInterval {
public:
    // Null members are skipped; an empty sequence finishes at once.
    static std::shared_ptr<Sequence> create(std::vector<FiniteTimeActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(const std::shared_ptr<A>&... actions) {
        return create(std::vector<FiniteTimeActionPtr>{actions...});
    }
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const std::vector<FiniteTimeActionPtr>& getActions() const { return actions_; }

private:
    std::vector<FiniteTimeActionPtr> actions_;
    std::vector<float> ends_;  // end time of each member
    std::size_t next_ = 0;     // first member not yet finished
    bool started_ = false;     // whether actions_[next_] has been started
};

class Spawn : public ActionInterval {
public:
    static std::shared_ptr<Spawn> create(std::vector<FiniteTimeActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(const std::shared_ptr<A>&... actions) {
        return create(std::vector<FiniteTimeActionPtr>{actions...});
    }
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeActionPtr> actions_;
    std::vector<char> state_;  // 0 waiting, 1 running, 2 finished
};

class Repeat : public ActionInterval {
public:
    static std::shared_ptr<Repeat> create(const FiniteTimeActionPtr& action, unsigned times);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Loops completed so far.
    unsigned getCompleted() const { return completed_; }

private:
    bool finishLoop();
    FiniteTimeActionPtr inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool started_ = false;
};

class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(const std::shared_ptr<ActionInterval>& action);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    std::shared_ptr<ActionInterval> inner_;
};

// Runs an action with its time multiplied by the speed.
class Speed : public Action {
public:
    static std::shared_ptr<Speed> create(const ActionPtr& action, float speed);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

private:
    ActionPtr inner_;
    float speed_ = 1;
};

}  // namespace host
