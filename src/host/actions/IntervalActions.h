// Timed changes of one node property: position, scale, rotation, opacity, colour, and a pause.
// "To" actions land exactly on their end value at t = 1; "By" actions end at start + delta.
#pragma once

#include <memory>

#include "host/Action.h"
#include "host/Geometry.h"

namespace host {

// Moves by an offset from wherever the node stands at the start, so the same action can be run
// again and moves further each time.
class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    // Must be written together with each position set, or the action would take its own step for a
    // move made by others.
    Vec2 previous_;  // position set last: moves made by others meanwhile are kept (stacked moves)
};

// Keeps an absolute end point and derives the inherited offset from it at the start.
class MoveTo : public MoveBy {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
    ActionPtr clone() const override;
    // The inherited reverse would negate delta_, which is unknown until the action starts; this
    // one gives another move to the same point.
    ActionPtr reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
};

// Defines no reverse of its own, because the scale to return to is not known before the start.
class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    // In ScaleBy these are results, overwritten at each start, so its clone has to copy byX_ and
    // byY_ instead.
    float endX_ = 1, endY_ = 1;
};

// Multiplies the scale found at the start and leaves the blending to ScaleTo.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
    static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float byX_ = 1, byY_ = 1;
};

// Turns the shorter way round to the angle (degrees) and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    // Signed turn in degrees, set at the start; negative values turn the other way.
    float diff_ = 0;
};

// Turns by a signed angle of any size, counted from the rotation at the start.
class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0;
    float start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t end_ = 255;
    // Read from the node at each start, so the initial 255 is just a placeholder.
    std::uint8_t start_ = 255;
};

// Fixes the end of FadeTo at full opacity; its reverse is FadeOut with the same duration.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    ActionPtr clone() const override;
    ActionPtr reverse() const override;
};

// Blends the three colour channels separately and leaves opacity to the fade actions.
class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(float duration, Color3B color);
    static std::shared_ptr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    Color3B start_;
};

class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration);
    ActionPtr clone() const override;
    // Nothing to change on the node: the duration alone makes the pause.
    void update(float) override {}
};

}  // namespace host
