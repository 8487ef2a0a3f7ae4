// Actions that take no time: a game callback, visibility, removal from the parent, placement.
#pragma once

#include <functional>
#include <memory>

#include "host/Action.h"
#include "host/Geometry.h"

namespace host {

// Runs game code. The call is guarded: an exception goes to the error handler and the surrounding
// sequence carries on. The node is kept alive while the callback runs; a callback that removes it
// stops the rest of the node's actions.
class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    // The callback gets the node the action runs on.
    static std::shared_ptr<CallFunc> create(std::function<void(Node*)> fn);
    ActionPtr clone() const override;
    void update(float t) override;

private:
    std::function<void()> fn_;
    std::function<void(Node*)> fnNode_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    ActionPtr clone() const override { return create(); }
    ActionPtr reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    ActionPtr clone() const override { return create(); }
    ActionPtr reverse() const override { return Show::create(); }
    void update(float t) override;
};

// Removes the node from its parent, with clean-up (its actions and schedules stop).
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override { return create(); }
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static std::shared_ptr<Place> create(Vec2 position);
    ActionPtr clone() const override { return create(position_); }
    void update(float t) override;

private:
    Vec2 position_;
};

}  // namespace host
