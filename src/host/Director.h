// The director: frame size and design resolution (show-all fit), the running scene and its
// replacement, the scheduler, the touch dispatcher, and one frame of the main loop.
#pragma once

#include <functional>
#include <memory>

#include "host/Geometry.h"
#include "host/Keyboard.h"
#include "host/Node.h"
#include "host/Scheduler.h"
#include "host/TouchDispatcher.h"

namespace host {

// What draws a frame and feeds input; the headless backend draws nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Reads window and input events and turns them into director calls. False when the user closes.
    virtual bool pollEvents() { return true; }
    virtual void render(Scene* scene) = 0;
};

enum class ResolutionPolicy { ShowAll };

class Director {
public:
    static Director& getInstance();
    // False once the process has begun tearing the director down (nodes dying late skip clean-up).
    static bool isAlive();
    ~Director();

    // Frame: the window or device surface, in pixels, origin top-left.
    void setFrameSize(Size frame);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy = ResolutionPolicy::ShowAll);
    bool hasDesignResolution() const { return hasDesign_; }
    Size getDesignResolutionSize() const { return design_; }
    // With show-all the whole design area is visible: visible size = design size, origin (0, 0).
    // Before a design resolution is set, the visible size is the frame size.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // The design area inside the frame: letterbox offset and scaled size, in frame pixels (top-left).
    Rect getViewport() const;
    float getFrameScale() const;
    // Frame pixel (top-left origin) to design point (bottom-left origin).
    Vec2 convertFrameToDesign(Vec2 framePoint) const;
    bool isInsideDesign(Vec2 designPoint) const;

    // Scenes: run and replace take effect at the start of the next frame, where the old scene leaves.
    void runWithScene(const ScenePtr& scene);
    void replaceScene(const ScenePtr& scene);
    Scene* getRunningScene() const { return running_.get(); }
    ScenePtr getRunningScenePtr() const { return running_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return scheduler_.getActionManager(); }
    TouchDispatcher& getTouchDispatcher() { return touches_; }
    KeyDispatcher& getKeyDispatcher() { return keys_; }

    // Work done at the start of every frame before the scheduler (network completions).
    using PumpHandle = std::uint64_t;
    PumpHandle addFramePump(std::function<void()> pump);
    void removeFramePump(PumpHandle handle);

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* getBackend() const { return backend_.get(); }

    // One frame: pending scene, pumps, scheduler (dt), drawing.
    void mainLoop(float dt);
    std::uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }

    // Ends the main loop at the host's next check.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Drops every scene, schedule, action, listener and pump: a fresh director (tests, restart).
    void reset();

private:
    Director();
    void applyPendingScene();

    Size frame_{1136, 640};
    Size design_{1136, 640};
    bool hasDesign_ = false;
    ScenePtr running_;
    ScenePtr next_;
    Scheduler scheduler_;
    TouchDispatcher touches_;
    KeyDispatcher keys_;
    std::vector<std::pair<PumpHandle, std::function<void()>>> pumps_;
    PumpHandle nextPump_ = 1;
    std::unique_ptr<RenderBackend> backend_;
    std::uint64_t frames_ = 0;
    float lastDt_ = 0;
    bool ending_ = false;
};

}  // namespace host
