/*
 * Bends the progress of a timed action: update() passes t through ease() and hands the result to
 * the inner action, which does the real work. ease() pins both ends and applies the mirroring, so
 * it asks curve() just for values strictly between 0 and 1. A curve may itself leave that range,
 * as the back and elastic ones do, so the inner action can receive progress below 0 or above 1.
 */
#include "host/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace host {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;
constexpr float kOvershootInOut = 1.70158f * 1.525f;
// The raw curve starts at 2^-10, not 0; subtracting this and dividing by 1 - kExpFloor stretches
// it to run from 0 to 1.
const float kExpFloor = std::exp2(-10.0f);

float expIn(float t) { return (std::exp2(10.0f * (t - 1.0f)) - kExpFloor) / (1.0f - kExpFloor); }
float expOut(float t) { return (1.0f - std::exp2(-10.0f * t)) / (1.0f - kExpFloor); }
}  // namespace

void ActionEase::init(std::shared_ptr<ActionInterval> inner) {
    inner_ = std::move(inner);
    // Needs a non-null inner action, which make() checks before calling.
    initWithDuration(inner_->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

float ActionEase::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // For a t^2 curve, mirrored progress at t = 0.25 is 1 - 0.75^2 = 0.4375.
    return mirrored_ ? 1.0f - curve(1.0f - t) : curve(t);
}

void ActionEase::update(float t) {
    if (target_) inner_->update(ease(t));
}

float EaseIn::curve(float t) const { return std::pow(t, param_); }
float EaseOut::curve(float t) const { return std::pow(t, 1.0f / param_); }
float EaseInOut::curve(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, param_);
    return 1.0f - 0.5f * std::pow(2.0f - t, param_);
}

float EaseElasticOut::curve(float t) const {
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at -1 + 1 = 0.
    float s = param_ / 4;
    return std::exp2(-10.0f * t) * std::sin((t - s) * kPi * 2.0f / param_) + 1.0f;
}

float EaseBackIn::curve(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
float EaseBackOut::curve(float t) const {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}
float EaseBackInOut::curve(float t) const {
    t *= 2;
    if (t < 1) return (t * t * ((kOvershootInOut + 1) * t - kOvershootInOut)) / 2;
    t -= 2;
    return (t * t * ((kOvershootInOut + 1) * t + kOvershootInOut)) / 2 + 1;
}

float EaseExponentialIn::curve(float t) const { return expIn(t); }
float EaseExponentialOut::curve(float t) const { return expOut(t); }
float EaseExponentialInOut::curve(float t) const {
    return t < 0.5f ? 0.5f * expIn(2 * t) : 0.5f + 0.5f * expOut(2 * t - 1);
}

float EaseSineIn::curve(float t) const { return 1.0f - std::cos(t * kPi / 2); }
float EaseSineOut::curve(float t) const { return std::sin(t * kPi / 2); }

}  // namespace host
