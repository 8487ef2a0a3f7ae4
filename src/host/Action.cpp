/*
 * Runs timed and instant actions on nodes. ActionManager keeps an entry per node in targets_,
 * keyed by raw address, and order_ lists the same keys in the order they were added, so the two
 * must change together. update() steps the actions in that order and takes a finished one off its
 * list before stopping it. Nodes are held weakly, and an entry whose node has died is dropped
 * during update().
 */
#include "host/Action.h"

#include <algorithm>

#include "host/ErrorBoundary.h"
#include "host/Node.h"

namespace host {

void ActionInterval::initWithDuration(float d) {
    // A negative duration becomes zero, which step() treats as finished at once instead of
    // dividing by it.
    duration_ = d > 0 ? d : 0.0f;
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// The first step after the start applies t = 0 (t = 1 for a zero duration); later steps advance.
void ActionInterval::step(float dt) {
    if (firstTick_)
        firstTick_ = false;
    else
        elapsed_ += dt;
    // The clamp makes an overshooting frame land exactly on 1. With duration 2 and steps of 0.5, t
    // runs 0, 0.25, 0.5, and so on.
    float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Cleared so that the same action can be started again.
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;  // set first: the update may run game code that queries the action
    update(1);
}

// ---------------------------------------------------------------- manager

void ActionManager::addAction(const ActionPtr& action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        Entry e;
        e.node = target->weak();
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // present state.
        e.paused = paused;
        it = targets_.emplace(target, std::move(e)).first;
        order_.push_back(target);
    }
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // The list is moved out and both tables are updated before any stop(), so code run by stop()
    // finds the target already gone. The pointer serves as a key and isn't dereferenced, which
    // lets update() pass a dead node's address.
    auto acts = std::move(it->second.actions);
    targets_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
    for (auto& a : acts) a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [node, e] : targets_) {
        auto it = std::find_if(e.actions.begin(), e.actions.end(), [&](auto& a) { return a.get() == action; });
        if (it != e.actions.end()) {
            // Erasing may drop the last reference, so this copy keeps the action alive for stop().
            // An emptied entry stays until update() clears it.
            ActionPtr keep = *it;
            e.actions.erase(it);
            keep->stop();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& acts = it->second.actions;
    // Only the first action with the tag goes; others sharing it keep running.
    auto a = std::find_if(acts.begin(), acts.end(), [&](auto& x) { return x->getTag() == tag; });
    if (a != acts.end()) {
        ActionPtr keep = *a;
        acts.erase(a);
        keep->stop();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (auto& a : it->second.actions)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.actions.size();
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (auto& [k, e] : targets_) n += e.actions.size();
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    auto it = targets_.find(target);
    // Without an entry there is nothing to mark, so pausing a node that has no actions isn't
    // remembered for later ones.
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    // Iterates a copy because steps may add or remove targets; one added meanwhile waits for the
    // next update().
    auto order = order_;
    for (const Node* key : order) {
        auto it = targets_.find(key);
        if (it == targets_.end()) continue;
        if (bindLate(it->second.node, key)) continue;  // started in the constructor, not yet owned
        auto node = it->second.node.lock();
        if (!node) {
            removeAllActionsFromTarget(key);
            continue;
        }
        if (it->second.paused) continue;
        auto acts = it->second.actions;  // actions may start or stop others while stepping
        for (auto& a : acts) {
            // Looked up again for each action, since an earlier step may have removed or paused
            // the target, and the old iterator may be invalid.
            auto cur = targets_.find(key);
            if (cur == targets_.end() || cur->second.paused) break;
            auto& live = cur->second.actions;
            // The copied list can still hold an action that another one has just removed; it must
            // not be stepped.
            if (std::find(live.begin(), live.end(), a) == live.end()) continue;
            guard("action", [&] { a->step(dt); });
            if (a->isDone()) {
                // The step itself may have removed the target or this action, in which case stop()
                // was already called and isn't repeated here.
                auto again = targets_.find(key);
                if (again == targets_.end()) break;
                auto& l = again->second.actions;
                auto pos = std::find(l.begin(), l.end(), a);
                if (pos != l.end()) {
                    l.erase(pos);
                    a->stop();
                }
            }
        }
        auto after = targets_.find(key);
        if (after != targets_.end() && after->second.actions.empty()) {
            targets_.erase(after);
            order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
        }
    }
}

void ActionManager::reset() {
    // Drops everything without calling stop(); an update() in progress then finds no entry for its
    // remaining keys and skips them.
    targets_.clear();
    order_.clear();
}

}  // namespace host
