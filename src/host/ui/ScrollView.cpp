/*
 * Moves an inner container behind a clipping view by drag, timed scroll or percentage. These
 * routes meet in setInnerPosition, which stores the position, refreshes topOffset_ and can raise
 * events; cloning writes both values directly. Touches on the view itself and touches passed on
 * from widgets inside share beginDrag, drag and endDrag. Starting a drag or a jump cancels a
 * running scroll, and a release outside the bounds starts one back to the nearest valid position.
 */
#include "host/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "host/ErrorBoundary.h"

namespace host::ui {

namespace {
constexpr const char* kAutoScrollKey = "ScrollView.autoScroll";
}

ScrollView::ScrollView() : inner_(Layout::create()) {
    inner_->setAnchorPoint({0, 0});
    // The overridden addChild forwards to inner_, so the Node version is named here; otherwise the
    // container would be added to itself.
    Node::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

float ScrollView::minX() const { return std::min(0.0f, getContentSize().width - inner_->getContentSize().width); }
// Capping at 0 keeps the range valid for std::clamp when the content is smaller than the view. A
// view 100 high over content 300 high gives -200: there the top edges meet, and at 0 the bottom
// edges meet.
float ScrollView::minY() const { return std::min(0.0f, getContentSize().height - inner_->getContentSize().height); }

Vec2 ScrollView::clampToBounds(Vec2 p) const { return {std::clamp(p.x, minX(), 0.0f), std::clamp(p.y, minY(), 0.0f)}; }

// Does not clamp, because a bouncing drag must be able to pass the ends. End events fire on
// arrival only: with minY() = -200, going from -190 to -200 raises SCROLL_TO_TOP, while -200 to
// -210 raises just SCROLLING.
void ScrollView::setInnerPosition(Vec2 p, bool notify) {
    Vec2 before = inner_->getPosition();
    inner_->setPosition(p);
    topOffset_ = p.y + inner_->getContentSize().height - getContentSize().height;
    if (!notify || before == p) return;
    emitEvent(ScrollViewEventType::SCROLLING);
    if (p.y <= minY() && before.y > minY()) emitEvent(ScrollViewEventType::SCROLL_TO_TOP);
    if (p.y >= 0 && before.y < 0) emitEvent(ScrollViewEventType::SCROLL_TO_BOTTOM);
    if (p.x >= 0 && before.x < 0) emitEvent(ScrollViewEventType::SCROLL_TO_LEFT);
    if (p.x <= minX() && before.x > minX()) emitEvent(ScrollViewEventType::SCROLL_TO_RIGHT);
}

void ScrollView::relayoutInner() {
    Size view = getContentSize();
    Size in = inner_->getContentSize();
    Size fixed{std::max(in.width, view.width), std::max(in.height, view.height)};
    if (!(fixed == in)) inner_->setContentSize(fixed);
    // Positions count from the bottom, so y is rebuilt from the stored distance to the top. With
    // view 100, content 300 and y = -120, topOffset_ is 80; if the content grows to 400, y becomes
    // 100 - 400 + 80 = -220 and the same part stays in view.
    Vec2 p{inner_->getPosition().x, view.height - fixed.height + topOffset_};
    setInnerPosition(clampToBounds(p), false);
}

void ScrollView::setInnerContainerSize(Size size) {
    inner_->setContentSize(size);
    relayoutInner();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (inner_) relayoutInner();
}

// NaN and infinities count as 0, since std::clamp would let NaN through. The vertical percentage
// runs against y: with minY() = -200, 25 percent gives -200 * 0.75 = -150.
Vec2 ScrollView::percentPosition(float vertical, float horizontal) const {
    vertical = std::isfinite(vertical) ? std::clamp(vertical, 0.0f, 100.0f) : 0.0f;
    horizontal = std::isfinite(horizontal) ? std::clamp(horizontal, 0.0f, 100.0f) : 0.0f;
    return {minX() * horizontal / 100, minY() * (1 - vertical / 100)};
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    setInnerPosition({inner_->getPosition().x, percentPosition(percent, 0).y}, false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    setInnerPosition({percentPosition(0, percent).x, inner_->getPosition().y}, false);
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    stopAutoScroll();
    setInnerPosition(percentPosition(percent.y, percent.x), false);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll({inner_->getPosition().x, percentPosition(percent, 0).y}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll({percentPosition(0, percent).x, inner_->getPosition().y}, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(percent.y, percent.x), time, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    float m = minY();
    return m < 0 ? (1 - inner_->getPosition().y / m) * 100 : 0;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float m = minX();
    return m < 0 ? inner_->getPosition().x / m * 100 : 0;
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
    stopAutoScroll();
    // The negated test sends NaN down the immediate path too. Unlike the jump methods, this path
    // raises events.
    if (!(time > 0)) {
        setInnerPosition(target, true);
        return;
    }
    autoScrolling_ = true;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoTime_ = time;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    // The schedule belongs to this node and goes with it, so the raw pointer stays valid.
    schedule(
        [this](float dt) {
            autoElapsed_ += dt;
            float t = std::min(1.0f, autoElapsed_ / autoTime_);
            // Attenuated motion is a cubic ease-out: at half the time it has covered 1 - 0.125 =
            // 0.875 of the way.
            float e = autoAttenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
            // The last step takes autoTo_ itself, so rounding can't stop the content just short of
            // an end and miss its event.
            Vec2 p = t >= 1 ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * e;
            // Stopping comes before the last move, so that a listener sees isAutoScrolling() as
            // false and a scroll it starts isn't cancelled here.
            if (t >= 1) stopAutoScroll();
            setInnerPosition(p, true);
        },
        0, kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

// ---------------------------------------------------------------- dragging

void ScrollView::beginDrag() {
    stopAutoScroll();
    tracking_ = true;
    dragging_ = false;
}

void ScrollView::drag(const Touch& touch) {
    Vec2 d = touch.location - touch.previousLocation;
    switch (direction_) {
        case ScrollDirection::NONE: return;
        case ScrollDirection::VERTICAL: d.x = 0; break;
        case ScrollDirection::HORIZONTAL: d.y = 0; break;
        case ScrollDirection::BOTH: break;
    }
    Vec2 p = inner_->getPosition() + d;
    if (bounce_) {
        // Past an end the content follows the finger at half speed.
        Vec2 c = clampToBounds(p);
        // The whole step is halved, even the part before the end: from x = -2 a step of 6 would
        // reach 4, so the content goes to 1.
        if (c.x != p.x) p.x = inner_->getPosition().x + d.x / 2;
        if (c.y != p.y) p.y = inner_->getPosition().y + d.y / 2;
    } else {
        p = clampToBounds(p);
    }
    setInnerPosition(p, true);
}

void ScrollView::endDrag() {
    tracking_ = false;
    dragging_ = false;
    Vec2 p = inner_->getPosition();
    Vec2 c = clampToBounds(p);
    if (!(c == p)) startAutoScroll(c, kBounceBackTime, true);
}

void ScrollView::touchBegan(const Touch& touch) {
    Widget::touchBegan(touch);
    beginDrag();
    dragStart_ = touch.location;
}

void ScrollView::touchMoved(const Touch& touch) {
    Widget::touchMoved(touch);
    if (!tracking_) return;
    dragging_ = true;
    drag(touch);
}

void ScrollView::touchEnded(const Touch& touch) {
    endDrag();
    Widget::touchEnded(touch);
}

void ScrollView::touchCancelled(const Touch& touch) {
    endDrag();
    Widget::touchCancelled(touch);
}

void ScrollView::interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            beginDrag();
            dragStart_ = touch.location;
            break;
        case TouchEventType::MOVED: {
            if (!tracking_ || direction_ == ScrollDirection::NONE) return;
            if (!dragging_) {
                Vec2 d = touch.location - dragStart_;
                float along = direction_ == ScrollDirection::VERTICAL     ? std::fabs(d.y)
                              : direction_ == ScrollDirection::HORIZONTAL ? std::fabs(d.x)
                                                                          : d.length();
                // Under VERTICAL a move of (20, 5) counts as 5 and stays with the widget. Past the
                // threshold, drag adds just the latest step, so the content doesn't jump by the
                // distance already covered.
                if (along < kDragThreshold) return;
                dragging_ = true;
                sender->loseTouch();
            }
            drag(touch);
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (tracking_) endDrag();
            break;
    }
}

void ScrollView::emitEvent(ScrollViewEventType type) {
    if (!eventCallback_) return;
    // The listener may release the view or replace eventCallback_ while it runs; keep and the
    // copied callback outlive the call.
    auto keep = shared_from_this();
    auto cb = eventCallback_;
    guard("scroll view event", [&] { cb(this, type); });
}

// ---------------------------------------------------------------- clone

void ScrollView::copySpecialProperties(const Widget& from) {
    Layout::copySpecialProperties(from);
    auto* s = dynamic_cast<const ScrollView*>(&from);
    if (!s) return;
    direction_ = s->direction_;
    bounce_ = s->bounce_;
    inner_->setContentSize(s->inner_->getContentSize());
    // Copied as it stands, because setInnerPosition would recompute it from this view's own size.
    topOffset_ = s->topOffset_;
    inner_->setPosition(s->inner_->getPosition());
}

void ScrollView::copyClonedChildren(const Widget& from) {
    auto* s = dynamic_cast<const ScrollView*>(&from);
    if (!s) return;
    // The constructor has already made this view's container, so only its contents are cloned;
    // children that aren't widgets are left out.
    for (auto& c : s->inner_->getChildren())
        if (auto w = std::dynamic_pointer_cast<Widget>(c)) inner_->addChild(w->clone(), w->getLocalZOrder());
}

}  // namespace host::ui
