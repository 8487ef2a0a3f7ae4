/*
 * Builds lists of timed sprite frames and turns an action's progress into frame changes on a
 * sprite. An Animation keeps its total of delay units in step with its frame list, and
 * Animate::create turns those units into fractions of one loop. While the action runs, update
 * looks its progress up in those fractions and touches the sprite just when the index changes.
 * Clones share one Animation object, whereas a reversed action gets its own.
 */
#include "host/Animation.h"

#include <algorithm>
#include <cmath>

#include "host/Sprite.h"
#include "host/SpriteFrameCache.h"

namespace host {

// ---------------------------------------------------------------- animation

std::shared_ptr<Animation> Animation::create(const std::vector<AnimationFrame>& frames, float delayPerUnit,
                                             unsigned loops) {
    auto a = std::make_shared<Animation>();
    for (auto& f : frames) a->addSpriteFrame(f.frame, f.delayUnits);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

std::shared_ptr<Animation> Animation::createWithSpriteFrames(const std::vector<SpriteFramePtr>& frames, float delay,
                                                             unsigned loops) {
    auto a = std::make_shared<Animation>();
    for (auto& f : frames) a->addSpriteFrame(f, 1);
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(const SpriteFramePtr& frame, float delayUnits) {
    if (!frame) return;
    // A negative or NaN delay becomes 0, so totalUnits_ never shrinks and the frame starts derived
    // from it stay in ascending order.
    float units = delayUnits > 0 ? delayUnits : 0.0f;
    frames_.push_back({frame, units});
    totalUnits_ += units;
}

bool Animation::addSpriteFrameWithName(const std::string& frameName, float delayUnits) {
    auto f = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!f) return false;
    addSpriteFrame(f, delayUnits);
    return true;
}

// ---------------------------------------------------------------- animate

std::shared_ptr<Animate> Animate::create(const AnimationPtr& animation) {
    if (!animation) return nullptr;
    auto a = std::make_shared<Animate>();
    a->animation_ = animation;
    a->initWithDuration(animation->getDuration() * float(animation->getLoops()));
    float total = animation->getTotalDelayUnits();
    float acc = 0;
    for (auto& f : animation->getFrames()) {
        // Units 1, 2, 1 give a total of 4 and starts of 0, 0.25 and 0.75. With a total of 0 every
        // start is 0, which avoids a division by zero.
        a->starts_.push_back(total > 0 ? acc / total : 0.0f);
        acc += f.delayUnits;
    }
    return a;
}

ActionPtr Animate::clone() const { return create(animation_); }

ActionPtr Animate::reverse() const {
    std::vector<AnimationFrame> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    auto back = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    // Animation::create takes no restore flag, so it is carried over separately.
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(back);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = -1;
    executedLoops_ = 0;
    original_.reset();
    sprite_.reset();
    if (auto* s = dynamic_cast<Sprite*>(target)) {
        sprite_ = s->weak();
        // Taken before the first update changes the sprite, so that stop() can put this frame
        // back.
        if (animation_->getRestoreOriginalFrame()) original_ = s->getSpriteFrame();
    }
}

void Animate::stop() {
    // The sprite is gone (or going) when it cannot be locked: leave it alone.
    if (auto n = sprite_.lock(); n && animation_->getRestoreOriginalFrame() && original_)
        static_cast<Sprite*>(n.get())->setSpriteFrame(original_);
    sprite_.reset();
    original_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!target_ || sprite_.expired() || starts_.empty()) return;
    auto* sprite = static_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    unsigned loops = animation_->getLoops();
    int index;
    // At t = 1 the formula below would give local 0, the first frame of a loop that is not played,
    // so the end is handled apart.
    if (t >= 1) {
        index = int(frames.size()) - 1;
    } else {
        // With 2 loops, t = 0.6 gives pos 1.2, which is loop 1 and local 0.2.
        float pos = t * float(loops);
        auto loop = static_cast<unsigned>(pos);
        if (loop > executedLoops_) {
            executedLoops_ = loop;
            // Forgetting the index makes a new loop set its frame again even when the index is
            // unchanged, as in a one-frame animation.
            current_ = -1;
        }
        float local = pos - float(loop);
        // Finds the first start beyond local; the frame before it is the one showing. With starts
        // 0, 0.25, 0.75, local 0.2 gives index 0. When a zero-length frame shares its start with
        // the next one, the later frame wins.
        auto it = std::upper_bound(starts_.begin(), starts_.end(), local);
        index = std::max(0, int(it - starts_.begin()) - 1);
    }
    if (index != current_) {
        current_ = index;
        sprite->setSpriteFrame(frames[std::size_t(index)].frame);
    }
}

// ---------------------------------------------------------------- cache

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(const AnimationPtr& animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

AnimationPtr AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

}  // namespace host
