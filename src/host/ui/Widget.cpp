#include "host/ui/Widget.h"

#include "host/ErrorBoundary.h"
#include "host/ui/TouchGroup.h"

namespace host::ui {

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

void Widget::setContentSize(Size s) {
    Node::setContentSize(s);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    onSizeChanged();
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

bool Widget::hitTest(Vec2 worldPoint) const {
    Size s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippedOut(Vec2 worldPoint) const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<const Widget*>(p);
        if (w && w->clipsChildren() && !w->hitTest(worldPoint)) return true;
    }
    return false;
}

bool Widget::isTakingTouches() const {
    if (!touchEnabled_ || !isRunning() || !isVisibleInTree()) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && !w->enabled_) return false;
    }
    return true;
}

bool Widget::acceptsTouchAt(Vec2 worldPoint) const {
    return isTakingTouches() && hitTest(worldPoint) && !isClippedOut(worldPoint);
}

Vec2 Widget::getWorldCenter() const {
    Size s = getContentSize();
    return convertToWorldSpace({s.width / 2, s.height / 2});
}

// ---------------------------------------------------------------- touches

void Widget::emitTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    auto keep = shared_from_this();  // the listener may remove the widget
    auto cb = touchCallback_;
    guard("widget touch", [&] { cb(this, type); });
}

void Widget::touchBegan(const Touch& touch) {
    lostTouch_ = false;
    touchStart_ = touchMove_ = touch.location;
    setHighlighted(true);
    emitTouchEvent(TouchEventType::BEGAN);
}

void Widget::touchMoved(const Touch& touch) {
    touchMove_ = touch.location;
    setHighlighted(!lostTouch_ && hitTest(touch.location) && !isClippedOut(touch.location));
    emitTouchEvent(TouchEventType::MOVED);
}

void Widget::touchEnded(const Touch& touch) {
    touchEnd_ = touch.location;
    bool inside = !lostTouch_ && isRunning() && hitTest(touch.location) && !isClippedOut(touch.location);
    setHighlighted(false);
    auto keep = shared_from_this();
    emitTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    if (inside) onTapped();
}

void Widget::touchCancelled(const Touch& touch) {
    touchEnd_ = touch.location;
    setHighlighted(false);
    emitTouchEvent(TouchEventType::CANCELED);
}

bool Widget::pressFromKey() {
    if (!isTakingTouches()) return false;
    auto keep = shared_from_this();
    Touch t;
    t.location = t.previousLocation = t.startLocation = getWorldCenter();
    touchBegan(t);
    // The BEGAN listener may have hidden or removed the widget: the tap then ends as a cancel.
    if (isRunning())
        touchEnded(t);
    else
        touchCancelled(t);
    return true;
}

void Widget::loseTouch() {
    lostTouch_ = true;
    setHighlighted(false);
}

// ---------------------------------------------------------------- clone

void Widget::copyProperties(const Widget& from) {
    setTag(from.getTag());
    setName(from.getName());
    setLocalZOrder(from.getLocalZOrder());
    setAnchorPoint(from.getAnchorPoint());
    ignoreAnchorPointForPosition(from.isIgnoreAnchorPointForPosition());
    setPosition(from.getPosition());
    setScale(from.getScaleX(), from.getScaleY());
    setRotation(from.getRotation());
    setVisible(from.isVisible());
    setOpacity(from.getOpacity());
    setColor(from.getColor());
    touchEnabled_ = from.touchEnabled_;
    enabled_ = from.enabled_;
    bright_ = from.bright_;
    ignoreSize_ = from.ignoreSize_;
    touchCallback_ = from.touchCallback_;
    copySpecialProperties(from);
    setContentSize(from.getContentSize());
    onPressStateChanged();
}

void Widget::copyClonedChildren(const Widget& from) {
    for (auto& c : from.Node::getChildren())
        if (auto w = std::dynamic_pointer_cast<Widget>(c)) Node::addChild(w->clone(), w->getLocalZOrder());
}

WidgetPtr Widget::clone() const {
    WidgetPtr w = createCloneInstance();
    w->copyProperties(*this);
    w->copyClonedChildren(*this);
    return w;
}

// ---------------------------------------------------------------- look-ups

namespace {

template <class Match>
WidgetPtr seek(const Node* n, const Match& match) {
    if (!n) return nullptr;
    if (auto* w = dynamic_cast<const Widget*>(n); w && match(*w))
        return std::static_pointer_cast<Widget>(const_cast<Widget*>(w)->shared_from_this());
    for (auto& c : n->getChildren())
        if (auto found = seek(c.get(), match)) return found;
    return nullptr;
}

Widget* target(Node* n, Vec2 p, bool isRoot) {
    if (!n->isVisible()) return nullptr;
    if (!isRoot && dynamic_cast<TouchGroup*>(n)) return nullptr;
    auto* w = dynamic_cast<Widget*>(n);
    if (w && !w->isEnabled()) return nullptr;
    if (w && w->clipsChildren() && !w->hitTest(p)) return nullptr;  // nothing inside can be hit
    auto children = n->getChildren();
    std::size_t i = children.size();
    // Later children with z >= 0 draw above earlier ones and above the node itself.
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        if (auto* t = target(children[i - 1].get(), p, false)) return t;
    if (w && w->acceptsTouchAt(p)) return w;
    for (; i > 0; --i)
        if (auto* t = target(children[i - 1].get(), p, false)) return t;
    return nullptr;
}

}  // namespace

WidgetPtr seekWidgetByTag(const Node* root, int tag) {
    return seek(root, [tag](const Widget& w) { return w.getTag() == tag; });
}

WidgetPtr seekWidgetByName(const Node* root, const std::string& name) {
    return seek(root, [&name](const Widget& w) { return w.getName() == name; });
}

WidgetPtr findTouchTarget(Node* root, Vec2 worldPoint) {
    if (!root) return nullptr;
    Widget* w = target(root, worldPoint, true);
    return w ? std::static_pointer_cast<Widget>(w->shared_from_this()) : nullptr;
}

void setKeyButtons(Layer& layer, const WidgetPtr& returnButton, const WidgetPtr& escapeButton) {
    std::weak_ptr<Widget> ret = returnButton, esc = escapeButton;
    layer.setKeyHandler([ret, esc](const KeyEvent& e) {
        WidgetPtr w = e.key == Key::Return ? ret.lock() : e.key == Key::Escape ? esc.lock() : nullptr;
        return w && w->pressFromKey();
    });
}

}  // namespace host::ui
