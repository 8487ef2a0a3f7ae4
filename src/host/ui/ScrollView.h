// A scroll view: a clipping panel over a larger inner container that the player drags along the
// scroll direction. Percentages run from the top (0) to the bottom (100) and from the left (0) to the
// right (100). Children added to the scroll view go into the inner container. A drag that starts on a
// widget inside takes the touch over once it has moved kDragThreshold along the direction, so that
// the widget's touch then ends as CANCELED. With bounce the content may be pulled past its ends and
// springs back on release; without it the content stops at its ends.
#pragma once

#include <functional>
#include <memory>

#include "host/ui/Layout.h"

namespace host::ui {

enum class ScrollDirection { NONE, VERTICAL, HORIZONTAL, BOTH };
enum class ScrollViewEventType { SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING };

class ScrollView : public Layout {
public:
    using EventCallback = std::function<void(ScrollView* sender, ScrollViewEventType type)>;
    static constexpr float kDragThreshold = 7.0f;
    static constexpr float kBounceBackTime = 0.3f;

    ScrollView();
    static std::shared_ptr<ScrollView> create() { return std::make_shared<ScrollView>(); }
    const char* kind() const override { return "ScrollView"; }

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    Layout* getInnerContainer() const { return inner_.get(); }
    // Never smaller than the view; the content keeps its distance from the top edge and the left edge.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }

    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);

    // Moves there over time seconds (at once when time <= 0); attenuated slows down towards the end.
    void scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
    void scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
    void scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
    void scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

    // Where the content stands, 0..100 (0 when there is nothing to scroll).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void addEventListenerScrollView(EventCallback cb) { eventCallback_ = std::move(cb); }

    // Children go to the inner container, through any Node overload.
    using Node::addChild;
    void addChild(const NodePtr& child, int z) override { inner_->addChild(child, z); }
    void removeChild(Node* child, bool cleanup = true) { inner_->removeChild(child, cleanup); }
    void removeChildByTag(int tag, bool cleanup = true) { inner_->removeChildByTag(tag, cleanup); }
    void removeAllChildren(bool cleanup = true) { inner_->removeAllChildren(cleanup); }
    NodePtr getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
    NodePtr getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
    const std::vector<NodePtr>& getChildren() const { return inner_->getChildren(); }
    std::size_t getChildrenCount() const { return inner_->getChildrenCount(); }

    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) override;

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void copyClonedChildren(const Widget& from) override;

    // Lowest positions of the inner container (both <= 0); the highest are 0.
    float minX() const;
    float minY() const;
    Vec2 clampToBounds(Vec2 p) const;
    Vec2 percentPosition(float vertical, float horizontal) const;
    void setInnerPosition(Vec2 p, bool notify);
    void startAutoScroll(Vec2 target, float time, bool attenuated);
    void beginDrag();
    void drag(const Touch& touch);
    void endDrag();
    void emitEvent(ScrollViewEventType type);

    void relayoutInner();

    std::shared_ptr<Layout> inner_;
    float topOffset_ = 0;  // how far the content's top edge stands above the view's top edge
    ScrollDirection direction_ = ScrollDirection::VERTICAL;
    bool bounce_ = false;
    bool dragging_ = false;
    bool tracking_ = false;
    Vec2 dragStart_;
    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = false;
    EventCallback eventCallback_;
};
using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace host::ui
