// Editor widgets: nodes that take touches through a touch group (host/ui/TouchGroup.h) and report
// BEGAN, MOVED, ENDED and CANCELED to one listener. A widget is hit where its content rectangle,
// taken through its world transform, holds the touch point and no clipping ancestor cuts it off.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/Node.h"
#include "host/TouchDispatcher.h"

namespace host::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// Where a widget's image comes from: a file on the search paths, or a sprite frame name.
enum class TextureResType { LOCAL, PLIST };

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

// Draw order of the images and labels a widget owns (below every child widget).
inline constexpr int kRendererZOrder = -100000;

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    Widget();
    static WidgetPtr create() { return std::make_shared<Widget>(); }
    const char* kind() const override { return "Widget"; }

    // The widget's size is its content size.
    void setSize(Size s) { setContentSize(s); }
    Size getSize() const { return getContentSize(); }
    void setContentSize(Size s) override;
    // Image widgets: true (the default) makes the size follow the image; false stretches the image.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    // Takes touches itself. Independent of its children, which take touches on their own.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget and its whole subtree take no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Dim look (buttons show their disabled frame); touches are not affected.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed look, on while a touch is down inside.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }

    Widget* getWidgetParent() const;
    // The content rectangle holds the world point.
    bool hitTest(Vec2 worldPoint) const;
    // A clipping ancestor (a clipping panel, a scroll view) leaves the world point outside.
    bool isClippedOut(Vec2 worldPoint) const;
    // Touch enabled, enabled up the widget chain, visible, on stage, hit and not clipped out.
    bool acceptsTouchAt(Vec2 worldPoint) const;
    // Touch enabled, enabled up the widget chain, visible and on stage: it would take a touch now.
    bool isTakingTouches() const;
    // A key standing in for a tap: BEGAN then ENDED to the listener with the press look, as a tap on
    // the widget would, when it takes touches now. False (nothing happens) otherwise.
    bool pressFromKey();
    // Whether it cuts off what its children draw outside its rectangle.
    virtual bool clipsChildren() const { return false; }
    Vec2 getWorldCenter() const;

    Vec2 getTouchStartPos() const { return touchStart_; }
    Vec2 getTouchMovePos() const { return touchMove_; }
    Vec2 getTouchEndPos() const { return touchEnd_; }

    // A fresh widget of the same kind with the same properties and cloned child widgets.
    WidgetPtr clone() const;

    // ---- called by the touch group ----
    virtual void touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    // A touch ends as ENDED when it is released inside the widget while the widget is on stage and
    // no ancestor took it over; otherwise as CANCELED.
    // Offered to every widget ancestor of the touched widget, before the widget itself.
    virtual void interceptTouch(TouchEventType, Widget* sender, const Touch&) { (void)sender; }
    // An ancestor took the touch over (a scroll view dragging): it ends as CANCELED.
    void loseTouch();
    bool hasLostTouch() const { return lostTouch_; }

protected:
    virtual void onSizeChanged() {}
    // Bright, highlighted or enabled changed: update the look.
    virtual void onPressStateChanged() {}
    // A completed tap (ENDED), after the listener ran.
    virtual void onTapped() {}
    virtual WidgetPtr createCloneInstance() const { return create(); }
    virtual void copySpecialProperties(const Widget& from) { (void)from; }
    virtual void copyClonedChildren(const Widget& from);
    void copyProperties(const Widget& from);
    void emitTouchEvent(TouchEventType type);

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool ignoreSize_ = true;
    bool lostTouch_ = false;
    Vec2 touchStart_, touchMove_, touchEnd_;
    TouchCallback touchCallback_;
};

// Depth-first search from root (root included) in child order; null when none.
WidgetPtr seekWidgetByTag(const Node* root, int tag);
WidgetPtr seekWidgetByName(const Node* root, const std::string& name);
inline WidgetPtr seekWidgetByTag(const NodePtr& root, int tag) { return seekWidgetByTag(root.get(), tag); }
inline WidgetPtr seekWidgetByName(const NodePtr& root, const std::string& name) {
    return seekWidgetByName(root.get(), name);
}
// Typed look-up: null when missing or of another kind.
template <class T>
std::shared_ptr<T> seekWidgetByTag(const Node* root, int tag) {
    return std::dynamic_pointer_cast<T>(seekWidgetByTag(root, tag));
}
template <class T>
std::shared_ptr<T> seekWidgetByTag(const NodePtr& root, int tag) {
    return std::dynamic_pointer_cast<T>(seekWidgetByTag(root.get(), tag));
}

// Return presses returnButton and Escape escapeButton (either may be null) while the layer is the
// screen on top; a button that takes no touches then (hidden, disabled) leaves the key unused. The
// buttons are held weakly.
void setKeyButtons(Layer& layer, const WidgetPtr& returnButton, const WidgetPtr& escapeButton);

// The widget that takes a touch at the world point below root: the topmost in draw order among
// those that accept it. Nested touch groups are skipped (they route their own touches).
WidgetPtr findTouchTarget(Node* root, Vec2 worldPoint);

}  // namespace host::ui
