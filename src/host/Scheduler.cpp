/*
 * Runs timed callbacks from update, once per frame: globals first, then actions, then the timers
 * of the nodes. Callbacks may add or remove entries while they run, so update walks copies of the
 * lists, whose shared pointers keep a removed entry alive until the walk is over. Removing an
 * entry therefore sets its removed flag besides erasing it, and the flag stops a copied entry from
 * running. Targets are keyed by node address, but the node is locked through a weak pointer before
 * its callback is called.
 */
#include "host/Scheduler.h"

#include <algorithm>

#include "host/ErrorBoundary.h"
#include "host/Node.h"

namespace host {

Scheduler::Handle Scheduler::scheduleGlobal(Callback cb, float interval, bool paused) {
    auto g = std::make_shared<Global>();
    g->handle = nextHandle_++;
    g->cb = std::move(cb);
    g->interval = interval;
    g->paused = paused;
    globals_.push_back(g);
    return g->handle;
}

void Scheduler::unscheduleGlobal(Handle handle) {
    for (auto& g : globals_)
        if (g->handle == handle) g->removed = true;
    globals_.erase(std::remove_if(globals_.begin(), globals_.end(), [&](auto& g) { return g->handle == handle; }),
                   globals_.end());
}

bool Scheduler::isGlobalScheduled(Handle handle) const {
    return std::any_of(globals_.begin(), globals_.end(), [&](auto& g) { return g->handle == handle; });
}

void Scheduler::schedule(Node* target, const std::string& key, Callback cb, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!target) return;
    auto it = targets_.find(target);
    // The paused argument counts only when the target gets its entry; later schedules keep the
    // target's present state.
    if (it == targets_.end()) {
        Target t;
        t.node = target->weak();
        t.paused = paused;
        it = targets_.emplace(target, std::move(t)).first;
    }
    auto& timers = it->second.timers;
    for (auto& t : timers)
        if (t->key == key && !t->removed) {
            // Rescheduling a key changes its interval. A timer rescheduled from its own callback is
            // replaced instead: assigning would destroy the callback while it runs.
            if (t->running) {
                t->removed = true;
                break;
            }
            // Repeat, delay and the time already counted stay as they were; only the callback and
            // the interval change.
            t->cb = std::move(cb);
            t->interval = interval;
            return;
        }
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->cb = std::move(cb);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0;
    timers.push_back(t);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& timers = it->second.timers;
    for (auto& t : timers)
        if (t->key == key) t->removed = true;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](auto& t) { return t->removed; }), timers.end());
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    for (auto& t : it->second.timers)
        if (t->key == key && !t->removed) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& t : it->second.timers) t->removed = true;
    targets_.erase(it);
}

void Scheduler::pauseTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

// Advances one timer; returns true when it has run its last time.
bool Scheduler::tickTimer(Timer& t, float dt) {
    // Clears running on every way out, an exception included; otherwise schedule would go on
    // treating the timer as inside its callback.
    struct Running {
        Timer& t;
        explicit Running(Timer& timer) : t(timer) { t.running = true; }
        ~Running() { t.running = false; }
    };
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed < t.delay) return false;
        // With a delay of 1 and 1.2 elapsed, the callback gets 1.2 and the 0.2 left over counts
        // towards the first interval.
        float e = t.elapsed;
        t.elapsed -= t.delay;
        t.useDelay = false;
        {
            Running r(t);
            t.cb(e);
        }
        ++t.timesExecuted;
        // repeat counts the runs after the first, so a repeat of 2 ends the timer after three
        // runs.
        return t.repeat != kRepeatForever && t.timesExecuted > t.repeat;
    }
    if (t.elapsed < t.interval) return false;
    // The overshoot is passed to the callback and not carried over: an interval of 0.5 with frames
    // of 0.3 fires at 0.6, passes 0.6 and counts again from 0.
    float e = t.elapsed;
    t.elapsed = 0;
    {
        Running r(t);
        t.cb(t.interval > 0 ? e : dt);
    }
    ++t.timesExecuted;
    return t.repeat != kRepeatForever && t.timesExecuted > t.repeat;
}

void Scheduler::update(float dt) {
    // Global callbacks see the frame time unscaled.
    auto globals = globals_;
    for (auto& g : globals) {
        if (g->removed || g->paused) continue;
        g->elapsed += dt;
        if (g->elapsed < g->interval) continue;
        float e = g->interval > 0 ? g->elapsed : dt;
        g->elapsed = 0;
        // Called in place (the snapshot keeps the entry alive), so a callback's own state persists.
        guard("scheduler", [&] { g->cb(e); });
    }

    float scaled = dt * timeScale_;
    actions_.update(scaled);

    // The timers are collected first because a callback may change targets_ or a timer list, which
    // would upset a direct walk. A timer added during the loop below waits for the next frame.
    std::vector<std::pair<const Node*, std::shared_ptr<Timer>>> due;
    for (auto& [key, target] : targets_) {
        if (target.paused) continue;
        for (auto& t : target.timers) due.emplace_back(key, t);
    }
    for (auto& [key, t] : due) {
        if (t->removed) continue;
        // Looked up again for each timer, as an earlier callback may have removed or paused the
        // target.
        auto it = targets_.find(key);
        if (it == targets_.end() || it->second.paused) continue;
        if (bindLate(it->second.node, key)) continue;  // not yet owned: waits
        auto node = it->second.node.lock();            // keeps the node alive while its callback runs
        if (!node) {
            unscheduleAllForTarget(key);
            continue;
        }
        bool finished = false;
        Timer& timer = *t;
        guard("node schedule", [&] { finished = tickTimer(timer, scaled); });
        if (finished) t->removed = true;
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& timers = it->second.timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](auto& t) { return t->removed; }), timers.end());
        // An entry without timers stays while its node lives, and so keeps its paused flag for the
        // next schedule.
        if (timers.empty() && isBound(it->second.node) && it->second.node.expired())
            it = targets_.erase(it);
        else
            ++it;
    }
}

void Scheduler::reset() {
    // nextHandle_ is not rewound, so a handle from before the reset cannot match a callback
    // installed later.
    globals_.clear();
    targets_.clear();
    timeScale_ = 1.0f;
    actions_.reset();
}

}  // namespace host
