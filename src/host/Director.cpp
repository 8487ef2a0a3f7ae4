/*
 * Runs each frame in a fixed order: pending scene, pumps, scheduler, drawing. Scene requests only
 * fill next_, and the swap waits for the top of the next mainLoop(). The mapping between frame
 * pixels and design points is worked out from the two sizes on each call, so no cached scale can
 * go stale.
 */
#include "host/Director.h"

#include <algorithm>

#include "host/ErrorBoundary.h"

namespace host {

namespace {
bool g_alive = false;
}

Director& Director::getInstance() {
    static Director instance;
    return instance;
}

bool Director::isAlive() { return g_alive; }

Director::Director() { g_alive = true; }

Director::~Director() {
    // Scenes go first, while the scheduler and the dispatcher still exist for their nodes' clean-up.
    next_.reset();
    running_.reset();
    backend_.reset();
    // Cleared last, so nodes destroyed by the resets above still see a live director.
    g_alive = false;
}

void Director::setFrameSize(Size frame) { frame_ = frame; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    hasDesign_ = true;
}

Size Director::getWinSize() const { return hasDesign_ ? design_ : frame_; }

float Director::getFrameScale() const {
    Size w = getWinSize();
    if (w.width <= 0 || w.height <= 0) return 1;
    // The smaller ratio keeps the whole design visible: a 1920x1080 frame over 1136x640 gives
    // min(1.690, 1.6875) = 1.6875.
    return std::min(frame_.width / w.width, frame_.height / w.height);
}

Rect Director::getViewport() const {
    Size w = getWinSize();
    float s = getFrameScale();
    float vw = w.width * s, vh = w.height * s;
    // In that example the width is 1136 * 1.6875 = 1917, leaving bars of 1.5 pixels left and
    // right.
    return {(frame_.width - vw) / 2, (frame_.height - vh) / 2, vw, vh};
}

Vec2 Director::convertFrameToDesign(Vec2 p) const {
    Rect vp = getViewport();
    float s = getFrameScale();
    // A frame with zero width or height has scale 0 and must not reach the division.
    if (s <= 0) return {};
    Size w = getWinSize();
    // Subtracting from the height flips y: with the same sizes, pixel (960, 540) becomes (958.5 /
    // 1.6875, 640 - 320) = (568, 320).
    return {(p.x - vp.origin.x) / s, w.height - (p.y - vp.origin.y) / s};
}

bool Director::isInsideDesign(Vec2 p) const {
    Size w = getWinSize();
    return p.x >= 0 && p.y >= 0 && p.x <= w.width && p.y <= w.height;
}

void Director::runWithScene(const ScenePtr& scene) { next_ = scene; }
void Director::replaceScene(const ScenePtr& scene) { next_ = scene; }

void Director::applyPendingScene() {
    if (!next_) return;
    // Emptying next_ before the callbacks lets a replaceScene() made inside them stay pending for
    // the next frame.
    ScenePtr incoming = std::move(next_);
    next_.reset();
    if (running_) {
        ScenePtr old = running_;
        old->onExit();
        old->cleanup();
    }
    running_ = incoming;
    running_->onEnter();
}

Director::PumpHandle Director::addFramePump(std::function<void()> pump) {
    PumpHandle h = nextPump_++;
    pumps_.emplace_back(h, std::move(pump));
    return h;
}

void Director::removeFramePump(PumpHandle handle) {
    pumps_.erase(std::remove_if(pumps_.begin(), pumps_.end(), [&](auto& p) { return p.first == handle; }),
                 pumps_.end());
}

void Director::setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

void Director::mainLoop(float dt) {
    lastDt_ = dt;
    ++frames_;
    applyPendingScene();
    // A pump removed by an earlier one during this frame does not run; each runs from a copy, so a
    // pump may remove itself.
    std::vector<PumpHandle> handles;
    handles.reserve(pumps_.size());
    for (auto& p : pumps_) handles.push_back(p.first);
    // Looking each handle up again tolerates pumps_ changing inside the loop; a pump added
    // meanwhile first runs next frame.
    for (PumpHandle h : handles) {
        auto it = std::find_if(pumps_.begin(), pumps_.end(), [h](auto& p) { return p.first == h; });
        if (it == pumps_.end()) continue;
        auto fn = it->second;
        guard("frame pump", fn);
    }
    scheduler_.update(dt);
    if (backend_) guard("render", [&] { backend_->render(running_.get()); });
}

void Director::reset() {
    ScenePtr old = std::move(running_);
    // Unlike in a scene swap, getRunningScene() is already null while the old scene exits.
    running_.reset();
    next_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old.reset();
    scheduler_.reset();
    touches_.reset();
    keys_.reset();
    // nextPump_ keeps counting, so a handle from before the reset cannot match a pump added later.
    pumps_.clear();
    backend_.reset();
    frames_ = 0;
    lastDt_ = 0;
    ending_ = false;
    frame_ = {1136, 640};
    design_ = {1136, 640};
    hasDesign_ = false;
}

}  // namespace host
