/*
 * Changes one node property over time in three steps: create stores the settings, startWithTarget
 * reads the node's current value as the start, and update writes the value for progress t. An
 * update therefore relies on startWithTarget having run on the same node, and it does nothing
 * without a target. Clones are built from the settings alone, so a copy of a half-run action
 * begins afresh from wherever its node then stands. Progress of 1 or more is handled apart from
 * the blend, so float rounding cannot leave a node just short of its end.
 */
#include "host/actions/IntervalActions.h"

#include <cmath>

#include "host/Node.h"

namespace host {
namespace {
// Interpolates and lands exactly on the end value at t = 1.
float lerp(float a, float b, float t) { return t >= 1 ? b : a + (b - a) * t; }
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    if (t >= 1) return b;
    float v = a + (float(b) - float(a)) * t;
    // Progress below 0 can push the blend out of byte range, so it is clamped before the cast: 10
    // to 110 at t = -0.2 gives -10, stored as 0. Rounding is to the nearest value: 0 to 255 at t =
    // 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}
}  // namespace

// ---------------------------------------------------------------- move

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = std::make_shared<MoveBy>();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return a;
}
ActionPtr MoveBy::clone() const { return create(duration_, delta_); }
ActionPtr MoveBy::reverse() const { return create(duration_, Vec2(-delta_.x, -delta_.y)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 cur = target_->getPosition();
    // Whatever moved the node since the last update shifts the start by the same amount. With
    // start 0, delta 100 and t = 0.25 the node is put at 25; if something else adds 10, the start
    // becomes 10 and t = 0.5 puts it at 60, not 50.
    start_ = start_ + (cur - previous_);
    Vec2 p = t >= 1 ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    auto a = std::make_shared<MoveTo>();
    a->initWithDuration(duration);
    a->end_ = position;
    return a;
}
ActionPtr MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    start_ = target->getPosition();
    // The distance depends on where the node stands, so it is known only now and is worked out
    // again at each start.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Blends between fixed points and leaves previous_ alone, so a move made by others during the
    // action is overwritten, unlike in MoveBy.
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

// ---------------------------------------------------------------- scale

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    auto a = std::make_shared<ScaleTo>();
    a->initWithDuration(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
ActionPtr ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    auto a = std::make_shared<ScaleBy>();
    a->initWithDuration(duration);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}
ActionPtr ScaleBy::clone() const { return create(duration_, byX_, byY_); }
ActionPtr ScaleBy::reverse() const {
    // The inverse factor undoes the scaling: 2 becomes 0.5. A factor of 0 has no inverse and stays
    // 0, which avoids a division by zero.
    return create(duration_, byX_ != 0 ? 1 / byX_ : 0.0f, byY_ != 0 ? 1 / byY_ : 0.0f);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Turns the factors into end values that ScaleTo::update can use unchanged: a start of 1.5
    // with factor 2 ends at 3. The start values must have been read first.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// ---------------------------------------------------------------- rotate

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    auto a = std::make_shared<RotateTo>();
    a->initWithDuration(duration);
    a->end_ = degrees;
    return a;
}
ActionPtr RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // From 350 to 10 the plain difference is -340, and the remainder makes it 20.
    diff_ = std::remainder(end_ - start_, 360.0f);  // in [-180, 180]: the shorter way
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The blend may run past a full turn, as from 350 towards 370, so the last step sets the
    // requested 10 itself.
    target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    auto a = std::make_shared<RotateBy>();
    a->initWithDuration(duration);
    a->delta_ = degrees;
    return a;
}
ActionPtr RotateBy::clone() const { return create(duration_, delta_); }
ActionPtr RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // The delta is not reduced to one turn, so 720 degrees spins the node twice.
    target_->setRotation(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

// ---------------------------------------------------------------- fade and tint

std::shared_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    auto a = std::make_shared<FadeTo>();
    a->initWithDuration(duration);
    a->end_ = opacity;
    return a;
}
ActionPtr FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    auto a = std::make_shared<FadeIn>();
    a->initWithDuration(duration);
    // Only the end is fixed; the start is the opacity the node has when the action starts, so a
    // half-visible node does not jump to 0 first.
    a->end_ = 255;
    return a;
}
ActionPtr FadeIn::clone() const { return create(duration_); }
ActionPtr FadeIn::reverse() const { return FadeOut::create(duration_); }

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    auto a = std::make_shared<FadeOut>();
    a->initWithDuration(duration);
    a->end_ = 0;
    return a;
}
ActionPtr FadeOut::clone() const { return create(duration_); }
ActionPtr FadeOut::reverse() const { return FadeIn::create(duration_); }

std::shared_ptr<TintTo> TintTo::create(float duration, Color3B color) {
    auto a = std::make_shared<TintTo>();
    a->initWithDuration(duration);
    a->end_ = color;
    return a;
}
ActionPtr TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        Color3B{lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

// ---------------------------------------------------------------- delay

std::shared_ptr<DelayTime> DelayTime::create(float duration) {
    auto a = std::make_shared<DelayTime>();
    a->initWithDuration(duration);
    return a;
}
ActionPtr DelayTime::clone() const { return create(duration_); }

}  // namespace host
