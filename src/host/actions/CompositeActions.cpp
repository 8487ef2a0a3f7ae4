/*
 * Runs member actions inside a parent action. Sequence, Spawn and Repeat receive a progress t and
 * work out from it how far each member should be, while RepeatForever and Speed pass time steps on
 * to a single inner action. The first three record which members are started, so that stopping
 * midway reaches just those. A member's callback can stop the parent during an update, which
 * clears target_, so the loops test target_ again after a member has run and before they touch the
 * next.
 */
#include "host/actions/CompositeActions.h"

#include <algorithm>

#include "host/Node.h"
#include "host/actions/IntervalActions.h"

namespace host {
namespace {
// Dropping nulls once, at creation, lets the other methods use the members without checks.
std::vector<FiniteTimeActionPtr> withoutNulls(std::vector<FiniteTimeActionPtr> v) {
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    return v;
}
FiniteTimeActionPtr cloneFinite(const FiniteTimeActionPtr& a) {
    // The cast is unchecked and relies on a finite action cloning to a finite action.
    return std::static_pointer_cast<FiniteTimeAction>(a->clone());
}
// Every finite action reverses to a finite action.
FiniteTimeActionPtr reverseFinite(const FiniteTimeActionPtr& a) {
    return std::static_pointer_cast<FiniteTimeAction>(a->reverse());
}
}  // namespace

// ---------------------------------------------------------------- sequence

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteTimeActionPtr> actions) {
    auto s = std::make_shared<Sequence>();
    s->actions_ = withoutNulls(std::move(actions));
    float end = 0;
    for (auto& a : s->actions_) {
        // Running totals: durations 1, 2 and 0.5 give ends_ of 1, 3 and 3.5, the last being the
        // whole duration.
        end += a->getDuration();
        s->ends_.push_back(end);
    }
    s->initWithDuration(end);
    return s;
}

ActionPtr Sequence::clone() const {
    std::vector<FiniteTimeActionPtr> v;
    for (auto& a : actions_) v.push_back(cloneFinite(a));
    return create(std::move(v));
}

ActionPtr Sequence::reverse() const {
    std::vector<FiniteTimeActionPtr> v;
    // Order and members are both reversed: A then B becomes B reversed, then A reversed.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) v.push_back(reverseFinite(*it));
    return create(std::move(v));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Rewinding here lets an outer Repeat play the same sequence object round after round.
    next_ = 0;
    started_ = false;
}

void Sequence::stop() {
    // Members before next_ are already stopped and later ones not yet started, so at most one
    // needs stopping.
    if (started_ && next_ < actions_.size()) actions_[next_]->stop();
    started_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float now = t * duration_;
    while (target_ && next_ < actions_.size()) {
        FiniteTimeActionPtr a = actions_[next_];
        if (!started_) {
            a->startWithTarget(target_);
            started_ = true;
        }
        // t >= 1 is tested by itself because t * duration_ may round to just below the last end
        // and leave that member unfinished. A zero-length member has its end at its start, so
        // reaching it also finishes it here.
        if (t >= 1 || now >= ends_[next_]) {
            a->update(1);
            if (!target_) return;  // the member stopped the node's actions
            a->stop();
            started_ = false;
            ++next_;
            continue;
        }
        float begin = next_ > 0 ? ends_[next_ - 1] : 0.0f;
        // With durations 1, 2 and 0.5, t = 0.5 gives now = 1.75: the first member is finished and
        // the second gets (1.75 - 1) / 2 = 0.375.
        a->update(std::clamp((now - begin) / a->getDuration(), 0.0f, 1.0f));
        return;
    }
}

// ---------------------------------------------------------------- spawn

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteTimeActionPtr> actions) {
    auto s = std::make_shared<Spawn>();
    s->actions_ = withoutNulls(std::move(actions));
    float d = 0;
    for (auto& a : s->actions_) d = std::max(d, a->getDuration());
    s->initWithDuration(d);
    return s;
}

ActionPtr Spawn::clone() const {
    std::vector<FiniteTimeActionPtr> v;
    for (auto& a : actions_) v.push_back(cloneFinite(a));
    return create(std::move(v));
}

// Each member reversed, the shorter ones delayed so that all end together at the reversed start.
ActionPtr Spawn::reverse() const {
    std::vector<FiniteTimeActionPtr> v;
    for (auto& a : actions_) {
        auto r = reverseFinite(a);
        float lag = duration_ - a->getDuration();
        // In a spawn of length 3, a member of length 1 becomes a delay of 2 followed by its
        // reverse.
        v.push_back(lag > 0 ? Sequence::create(DelayTime::create(lag), r) : r);
    }
    return create(std::move(v));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    state_.assign(actions_.size(), 0);
}

void Spawn::stop() {
    // state_ is empty until the first start, so the second bound covers a spawn stopped before it
    // ever ran.
    for (std::size_t i = 0; i < actions_.size() && i < state_.size(); ++i)
        if (state_[i] == 1) actions_[i]->stop();
    state_.assign(actions_.size(), 0);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        // A finished member is left alone, so it gets t = 1 once per run and is not started again.
        if (state_[i] == 2) continue;
        FiniteTimeActionPtr a = actions_[i];
        if (state_[i] == 0) {
            a->startWithTarget(target_);
            state_[i] = 1;
        }
        float d = a->getDuration();
        // In a spawn of length 4, a member of length 1 reaches 1 at t = 0.25. Zero-length members
        // finish on their first update, which also avoids dividing by zero.
        float local = (t >= 1 || d <= 0) ? 1.0f : std::min(1.0f, t * duration_ / d);
        a->update(local);
        if (!target_) return;
        if (local >= 1) {
            a->stop();
            state_[i] = 2;
        }
    }
}

// ---------------------------------------------------------------- repeat

std::shared_ptr<Repeat> Repeat::create(const FiniteTimeActionPtr& action, unsigned times) {
    auto r = std::make_shared<Repeat>();
    r->inner_ = action;
    // A null action becomes zero loops, so update() returns before it reaches inner_.
    r->times_ = action ? times : 0;
    r->initWithDuration(action ? action->getDuration() * float(times) : 0.0f);
    return r;
}

ActionPtr Repeat::clone() const { return create(inner_ ? cloneFinite(inner_) : nullptr, times_); }
ActionPtr Repeat::reverse() const { return create(inner_ ? reverseFinite(inner_) : nullptr, times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    started_ = false;
}

void Repeat::stop() {
    if (started_) inner_->stop();
    started_ = false;
    ActionInterval::stop();
}

// Brings the current loop to its exact end, starting it first if a long frame skipped it whole.
// Returns false when the member's callback cleared target_; the loop is then not counted and the
// caller must leave at once.
bool Repeat::finishLoop() {
    if (!started_) inner_->startWithTarget(target_);
    started_ = true;
    inner_->update(1);
    if (!target_) return false;
    inner_->stop();
    started_ = false;
    ++completed_;
    return true;
}

void Repeat::update(float t) {
    if (!target_ || completed_ >= times_) return;
    if (t >= 1) {
        while (completed_ < times_)
            if (!finishLoop()) return;
        return;
    }
    float pos = t * float(times_);
    // With times_ = 3, t = 0.5 gives pos = 1.5: loop 0 is finished below, then loop 1 is updated
    // to 0.5. The cap holds the index to the last loop.
    unsigned loop = std::min(static_cast<unsigned>(pos), times_ - 1);
    while (completed_ < loop)
        if (!finishLoop()) return;
    if (!started_) {
        inner_->startWithTarget(target_);
        started_ = true;
    }
    inner_->update(std::clamp(pos - float(loop), 0.0f, 1.0f));
}

// ---------------------------------------------------------------- repeat for ever

std::shared_ptr<RepeatForever> RepeatForever::create(const std::shared_ptr<ActionInterval>& action) {
    // Unlike Repeat, a null action yields no object at all, so the other methods use inner_
    // unchecked.
    if (!action) return nullptr;
    auto r = std::make_shared<RepeatForever>();
    r->inner_ = action;
    return r;
}

ActionPtr RepeatForever::clone() const { return create(std::static_pointer_cast<ActionInterval>(inner_->clone())); }
ActionPtr RepeatForever::reverse() const { return create(std::static_pointer_cast<ActionInterval>(inner_->reverse())); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// One restart per frame at most; the time past the end carries into the next round.
void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // The inner step may have stopped this action, so target_ is read again before the restart.
    if (!target_ || !inner_->isDone()) return;
    // Taken before the restart, which begins a new round. A round of length 1 at elapsed 1.25
    // leaves 0.25 to carry over.
    float over = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target_);
    if (inner_->getDuration() <= 0) return;  // a zero-length round runs once per frame
    inner_->step(0);
    if (target_ && over > 0) inner_->step(over);
}

// ---------------------------------------------------------------- speed

std::shared_ptr<Speed> Speed::create(const ActionPtr& action, float speed) {
    if (!action) return nullptr;
    auto s = std::make_shared<Speed>();
    s->inner_ = action;
    s->speed_ = speed;
    return s;
}

ActionPtr Speed::clone() const { return create(inner_->clone(), speed_); }
ActionPtr Speed::reverse() const { return create(inner_->reverse(), speed_); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    if (target_) inner_->step(dt * speed_);
}

// The inner action alone decides the end: at speed 2, one of length 1 is done after 0.5 of outer
// time.
bool Speed::isDone() const { return inner_->isDone(); }

}  // namespace host
