#include "host/ui/TouchGroup.h"

#include <algorithm>

#include "host/Director.h"
#include "host/ui/TextField.h"
#include "host/ui/TextInput.h"

namespace host::ui {

TouchGroup::TouchGroup() : root_(Layout::create()) {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    Size win = Director::getInstance().getWinSize();
    setContentSize(win);
    root_->setAnchorPoint({0, 0});
    root_->setContentSize(win);
    Node::addChild(root_);
}

TouchGroup::~TouchGroup() {
    if (Director::isAlive()) uninstall();
}

std::shared_ptr<TouchGroup> TouchGroup::create(int priority) {
    auto g = std::make_shared<TouchGroup>();
    g->priority_ = priority;
    return g;
}

void TouchGroup::setTouchPriority(int priority) {
    priority_ = priority;
    if (listener_) Director::getInstance().getTouchDispatcher().setPriority(listener_.get(), priority);
}

void TouchGroup::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->swallowTouches = swallow;
}

void TouchGroup::setTouchEnabled(bool enabled) {
    enabled_ = enabled;
    if (listener_) listener_->enabled = enabled;
}

void TouchGroup::addWidget(const WidgetPtr& widget) { root_->addChild(widget); }
void TouchGroup::removeWidget(Widget* widget, bool cleanup) { root_->removeChild(widget, cleanup); }
void TouchGroup::clear() { root_->removeAllChildren(); }

void TouchGroup::onEnter() {
    install();
    Node::onEnter();
}

void TouchGroup::onExit() {
    Node::onExit();
    uninstall();
}

void TouchGroup::install() {
    uninstall();
    listener_ = std::make_shared<TouchListener>();
    listener_->swallowTouches = swallow_;
    listener_->enabled = enabled_;
    std::weak_ptr<Node> w = weak_from_this();
    auto self = [w] { return std::static_pointer_cast<TouchGroup>(w.lock()); };
    listener_->onTouchBegan = [self](Touch& t) {
        auto g = self();
        return g && g->began(t);
    };
    listener_->onTouchMoved = [self](Touch& t) {
        if (auto g = self()) g->moved(t);
    };
    listener_->onTouchEnded = [self](Touch& t) {
        if (auto g = self()) g->finished(t, false);
    };
    listener_->onTouchCancelled = [self](Touch& t) {
        if (auto g = self()) g->finished(t, true);
    };
    Director::getInstance().getTouchDispatcher().addListener(listener_, this, priority_);
}

void TouchGroup::uninstall() {
    if (listener_) Director::getInstance().getTouchDispatcher().removeListener(listener_.get());
    listener_.reset();
    tracked_.clear();
}

std::vector<TouchGroup::Tracked>::iterator TouchGroup::find(int id) {
    return std::find_if(tracked_.begin(), tracked_.end(), [id](const Tracked& t) { return t.id == id; });
}

std::vector<WidgetPtr> TouchGroup::chain(const WidgetPtr& target) const {
    std::vector<WidgetPtr> out;
    for (Node* n = target->getParent(); n && n != this; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) out.push_back(std::static_pointer_cast<Widget>(w->shared_from_this()));
    std::reverse(out.begin(), out.end());
    return out;
}

bool TouchGroup::began(Touch& t) {
    WidgetPtr target = findTouchTarget(this, t.location);
    // A touch anywhere but on the field being typed into ends the typing.
    if (TextField* typing = attachedTextField(); typing && static_cast<Widget*>(typing) != target.get())
        detachTextInput();
    if (!target) return false;
    if (auto it = find(t.id); it != tracked_.end()) tracked_.erase(it);
    tracked_.push_back({t.id, target});
    for (auto& a : chain(target)) a->interceptTouch(TouchEventType::BEGAN, target.get(), t);
    target->touchBegan(t);
    return true;
}

void TouchGroup::moved(Touch& t) {
    auto it = find(t.id);
    if (it == tracked_.end()) return;
    WidgetPtr target = it->target.lock();
    if (!target) return;
    for (auto& a : chain(target)) a->interceptTouch(TouchEventType::MOVED, target.get(), t);
    target->touchMoved(t);
}

void TouchGroup::finished(Touch& t, bool cancelled) {
    auto it = find(t.id);
    if (it == tracked_.end()) return;
    WidgetPtr target = it->target.lock();
    tracked_.erase(it);
    if (!target) return;
    auto type = cancelled ? TouchEventType::CANCELED : TouchEventType::ENDED;
    for (auto& a : chain(target)) a->interceptTouch(type, target.get(), t);
    if (cancelled)
        target->touchCancelled(t);
    else
        target->touchEnded(t);
}

}  // namespace host::ui
