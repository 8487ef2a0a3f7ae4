// Per-frame scheduling. Global callbacks get the frame time as it is; node schedules and actions get
// it multiplied by the time scale. Node schedules hold their node weakly and pause while it is off stage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Action.h"

namespace host {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    using Handle = std::uint64_t;

    // Installs a global callback; interval 0 means every frame. Returns a handle (never 0).
    Handle scheduleGlobal(Callback cb, float interval = 0, bool paused = false);
    void unscheduleGlobal(Handle handle);
    bool isGlobalScheduled(Handle handle) const;

    void schedule(Node* target, const std::string& key, Callback cb, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAllForTarget(const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    ActionManager& getActionManager() { return actions_; }

    // One frame: global callbacks with dt, then actions and node schedules with dt * time scale.
    void update(float dt);
    void reset();

    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

private:
    struct Timer {
        std::string key;
        Callback cb;
        float interval = 0;
        float elapsed = 0;
        float delay = 0;
        bool useDelay = false;
        unsigned repeat = kRepeatForever;
        unsigned timesExecuted = 0;
        bool removed = false;
        bool running = false;  // its callback is under way
    };
    struct Target {
        // Empty when scheduled from the node's constructor, before a shared pointer owned it; bound at
        // the first frame that finds it owned (the node's destructor drops the entry, so the key stays valid).
        std::weak_ptr<Node> node;
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
    };
    struct Global {
        Handle handle;
        Callback cb;
        float interval = 0;
        float elapsed = 0;
        bool paused = false;
        bool removed = false;
    };
    static bool tickTimer(Timer& t, float dt);

    std::vector<std::shared_ptr<Global>> globals_;
    std::unordered_map<const Node*, Target> targets_;
    Handle nextHandle_ = 1;
    float timeScale_ = 1.0f;
    ActionManager actions_;
};

}  // namespace host
