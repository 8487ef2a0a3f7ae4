// Easing: wraps a timed action and reshapes its progress. Progress 0 and 1 map to exactly 0 and 1,
// so an eased action ends exactly where its inner action ends. Reversing an ease reverses the inner
// action and mirrors the curve in time (f(t) becomes 1 - f(1 - t)), so the reverse retraces the path.
#pragma once

#include <memory>

#include "host/Action.h"

namespace host {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The eased progress of t.
    float ease(float t) const;

protected:
    virtual float curve(float t) const = 0;
    void init(std::shared_ptr<ActionInterval> inner);

    std::shared_ptr<ActionInterval> inner_;
    float param_ = 0;  // rate, period or unused, by kind
    bool mirrored_ = false;
};

template <class Self>
class EaseOf : public ActionEase {
public:
    ActionPtr clone() const override {
        return make(std::static_pointer_cast<ActionInterval>(inner_->clone()), param_, mirrored_);
    }
    ActionPtr reverse() const override {
        return make(std::static_pointer_cast<ActionInterval>(inner_->reverse()), param_, !mirrored_);
    }

protected:
    static std::shared_ptr<Self> make(std::shared_ptr<ActionInterval> inner, float param, bool mirrored) {
        if (!inner) return nullptr;
        auto e = std::make_shared<Self>();
        e->init(std::move(inner));
        e->param_ = param;
        e->mirrored_ = mirrored;
        return e;
    }
};

// t^rate
class EaseIn : public EaseOf<EaseIn> {
public:
    static std::shared_ptr<EaseIn> create(std::shared_ptr<ActionInterval> action, float rate) {
        return make(std::move(action), rate, false);
    }
    float getRate() const { return param_; }
    float curve(float t) const override;
};

// t^(1/rate)
class EaseOut : public EaseOf<EaseOut> {
public:
    static std::shared_ptr<EaseOut> create(std::shared_ptr<ActionInterval> action, float rate) {
        return make(std::move(action), rate, false);
    }
    float getRate() const { return param_; }
    float curve(float t) const override;
};

// (2t)^rate / 2 for the first half, mirrored for the second.
class EaseInOut : public EaseOf<EaseInOut> {
public:
    static std::shared_ptr<EaseInOut> create(std::shared_ptr<ActionInterval> action, float rate) {
        return make(std::move(action), rate, false);
    }
    float getRate() const { return param_; }
    float curve(float t) const override;
};

// Overshoots and settles with decaying oscillation; period 0.3 by default.
class EaseElasticOut : public EaseOf<EaseElasticOut> {
public:
    static std::shared_ptr<EaseElasticOut> create(std::shared_ptr<ActionInterval> action, float period = 0.3f) {
        return make(std::move(action), period > 0 ? period : 0.3f, false);
    }
    float getPeriod() const { return param_; }
    float curve(float t) const override;
};

// Pulls back before moving (in), overshoots before settling (out), both (in-out).
class EaseBackIn : public EaseOf<EaseBackIn> {
public:
    static std::shared_ptr<EaseBackIn> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};
class EaseBackOut : public EaseOf<EaseBackOut> {
public:
    static std::shared_ptr<EaseBackOut> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};
class EaseBackInOut : public EaseOf<EaseBackInOut> {
public:
    static std::shared_ptr<EaseBackInOut> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};

// 2^(10(t-1)), rescaled so that it starts at exactly 0.
class EaseExponentialIn : public EaseOf<EaseExponentialIn> {
public:
    static std::shared_ptr<EaseExponentialIn> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};
class EaseExponentialOut : public EaseOf<EaseExponentialOut> {
public:
    static std::shared_ptr<EaseExponentialOut> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};
class EaseExponentialInOut : public EaseOf<EaseExponentialInOut> {
public:
    static std::shared_ptr<EaseExponentialInOut> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};

class EaseSineIn : public EaseOf<EaseSineIn> {
public:
    static std::shared_ptr<EaseSineIn> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};
class EaseSineOut : public EaseOf<EaseSineOut> {
public:
    static std::shared_ptr<EaseSineOut> create(std::shared_ptr<ActionInterval> action) {
        return make(std::move(action), 0, false);
    }
    float curve(float t) const override;
};

}  // namespace host
