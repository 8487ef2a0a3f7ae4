// Frame animations: an Animation is a list of sprite frames, each shown for a number of delay units;
// Animate plays one on a Sprite as a timed action. AnimationCache keeps animations by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Action.h"
#include "host/SpriteFrame.h"

namespace host {

class Sprite;

struct AnimationFrame {
    SpriteFramePtr frame;
    float delayUnits = 1;  // how long the frame shows, in units of the animation's delay per unit
};

class Animation {
public:
    // Missing (null) frames are left out, so a partly missing atlas still animates what it has.
    static std::shared_ptr<Animation> create(const std::vector<AnimationFrame>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    // Every frame one unit long.
    static std::shared_ptr<Animation> createWithSpriteFrames(const std::vector<SpriteFramePtr>& frames, float delay = 0,
                                                             unsigned loops = 1);

    void addSpriteFrame(const SpriteFramePtr& frame, float delayUnits = 1);
    // A frame of the sprite frame cache; false when the cache lacks it.
    bool addSpriteFrameWithName(const std::string& frameName, float delayUnits = 1);

    const std::vector<AnimationFrame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d > 0 ? d : 0.0f; }
    float getTotalDelayUnits() const { return totalUnits_; }
    // One loop, in seconds.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
    // Whether Animate puts back the sprite's frame of before when it stops.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

private:
    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0;
    float totalUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};
using AnimationPtr = std::shared_ptr<Animation>;

// Shows the frames of an animation on the Sprite it runs on (on any other node it does nothing).
// It lasts the animation's duration times its loops and ends on the last frame, or on the original
// frame when the animation says so.
class Animate : public ActionInterval {
public:
    static std::shared_ptr<Animate> create(const AnimationPtr& animation);
    ActionPtr clone() const override;
    // Plays the frames backwards.
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const AnimationPtr& getAnimation() const { return animation_; }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return current_; }

private:
    AnimationPtr animation_;
    std::vector<float> starts_;   // start of each frame within a loop, 0..1
    std::weak_ptr<Node> sprite_;  // weak: stop() may run while the sprite is being destroyed
    SpriteFramePtr original_;
    int current_ = -1;
    unsigned executedLoops_ = 0;
};

// Named animations shared by the game.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    void addAnimation(const AnimationPtr& animation, const std::string& name);
    // Null when no animation has the name.
    AnimationPtr getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void reset() { animations_.clear(); }

private:
    AnimationCache() = default;
    std::map<std::string, AnimationPtr> animations_;
};

}  // namespace host
