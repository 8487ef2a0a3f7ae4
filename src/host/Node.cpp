/*
 * Keeps the ordered child lists, turns node geometry into affine transforms and passes actions,
 * schedules and touch listeners to the managers reached through Director. Entering the stage runs
 * down the tree: the children enter first, then the node's timers resume and its script handler is
 * told; leaving pauses first, then walks the children. Handlers may change the tree meanwhile, so
 * the enter, exit and cleanup walks go over copies of the child list. A Layer adds one touch
 * listener, which exists only while touch is enabled and a handler is set.
 */
#include "host/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/Director.h"
#include "host/ErrorBoundary.h"

namespace host {

namespace {
// Shared by all nodes and raised before use, so 0 marks a node that was never inserted.
std::uint64_t g_arrival = 0;
Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actions() { return Director::getInstance().getActionManager(); }
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children lose their parent pointer; their own destructors run when their last owner goes.
    for (auto& c : children_) c->parent_ = nullptr;
    // At shutdown a node can outlive the Director, and then there are no managers to unregister
    // from.
    if (!Director::isAlive()) return;
    // The managers key entries by this address; one left behind could be taken for that of a new
    // node allocated at the same place.
    scheduler().unscheduleAllForTarget(this);
    actions().removeAllActionsFromTarget(this);
    Director::getInstance().getTouchDispatcher().removeListenersForNode(this);
}

// ---------------------------------------------------------------- tree

void Node::insertChild(const NodePtr& child, int z) {
    child->zOrder_ = z;
    child->arrival_ = ++g_arrival;
    // Finds the first child with a higher z, so equals keep their arrival order: with z values 0,
    // 0, 5 a new 0 goes in at index 2. This relies on the list being sorted already.
    auto it = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const NodePtr& n) { return zz < n->zOrder_; });
    children_.insert(it, child);
}

void Node::addChild(const NodePtr& child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(const NodePtr& child, int localZOrder) {
    if (!child || child.get() == this) return;
    // No cleanup here: a child that moves to another parent keeps its actions and schedules.
    // Detaching first also stops a child added twice from standing in the list twice.
    if (child->parent_) child->removeFromParent(false);
    insertChild(child, localZOrder);
    // Must come before onEnter, whose handlers may look up the tree. Under a parent that is off
    // stage the child enters later, with the parent.
    child->parent_ = this;
    if (running_) child->onEnter();
}

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
    if (!child) return;
    // Set before adding, because adding may run enter handlers that look the child up by its tag.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    NodePtr keep = children_[index];  // alive until the end of this call
    // Exit and cleanup run while the parent pointer is still set, so their handlers can still
    // reach the parent.
    if (keep->running_) keep->onExit();
    if (cleanup) keep->cleanup();
    // The exit handlers may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // This is the tag a node starts with, so searching for it would remove the first untagged
    // child.
    if (tag == kInvalidTag) return;
    if (auto c = getChildByTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (auto c = getChildByName(name)) removeChild(c.get(), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Each removal changes the list, hence the copy. A child that an earlier one's exit handler
    // has already removed is not found again and is skipped; one added by a handler stays.
    auto copy = children_;
    for (auto& c : copy) removeChild(c.get(), cleanup);
}

// The parent may hold the last owner, so the node can be destroyed by the time this returns; a
// caller needing it afterwards must hold its own shared pointer.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

NodePtr Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

NodePtr Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// The parent must itself be owned by a shared pointer, otherwise shared_from_this throws.
NodePtr Node::getSharedParent() const { return parent_ ? parent_->shared_from_this() : nullptr; }

Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::setLocalZOrder(int z) {
    // With no siblings to sort among, the value is only stored; addChild without a z uses it
    // later.
    if (!parent_) {
        zOrder_ = z;
        return;
    }
    parent_->reorderChild(shared_from_this(), z);
}

void Node::reorderChild(const NodePtr& child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Holds the node while the list does not, even when the argument refers to the list's own
    // element. Inserting gives a new arrival number: with a and b both at z 0, reordering a to 0
    // gives b, a.
    NodePtr keep = *it;
    children_.erase(it);
    insertChild(keep, z);
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
Vec2 Node::getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(Size s) { contentSize_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Opacities multiply up to the root: 128 inside a parent of 128 gives about 0.25. Visibility plays
// no part here.
float Node::getDisplayedOpacity() const {
    float o = 1.0f;
    for (const Node* n = this; n; n = n->parent_) o *= n->opacity_ / 255.0f;
    return o;
}

// Rotation and scale pivot on the anchor point, or on the lower-left corner when the anchor is
// ignored.
AffineTransform Node::getNodeToParentTransform() const {
    // parent = T(position) * R(rotation, clockwise) * S(scale) * T(-anchor in points)
    Vec2 ap = ignoreAnchor_ ? Vec2{} : getAnchorPointInPoints();
    // The sign is turned because positive degrees mean clockwise while y points up: at 90 degrees
    // and scale 1 the point (1, 0) goes to (0, -1).
    float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    if (rotation_ == 0) cs = 1, sn = 0;
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the anchor point lands on the position. At position (300, 200), size 200 x
    // 100, anchor (0.5, 0.5), scale 2 and no rotation, the offset is 300 - 2 * 100 = 100 and 200 -
    // 2 * 50 = 100.
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor wraps the transform built so far, so a point passes through this node first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
// Measures from the anchor point, even when the anchor is ignored for the position: in a 400 x 300
// layer anchored at its middle, the lower-left corner reads (-200, -150).
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---------------------------------------------------------------- stage

void Node::sendScriptEvent(NodeEvent e) {
    if (!scriptHandler_) return;
    auto handler = scriptHandler_;  // the handler may unregister itself
    guard(e == NodeEvent::Enter  ? "node enter"
          : e == NodeEvent::Exit ? "node exit"
                                 : "node event",
          [&] { handler(e); });
}

void Node::onEnter() {
    if (running_) return;
    // Set before the children are walked, so a child that a handler adds meanwhile is entered by
    // addChild, and a nested call returns at once.
    running_ = true;
    NodePtr keep = shared_from_this();
    auto copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this) c->onEnter();
    resume();
    sendScriptEvent(NodeEvent::Enter);
}

void Node::onExit() {
    if (!running_) return;
    NodePtr keep = shared_from_this();
    // Timers and actions stop before any exit handler runs.
    pause();
    running_ = false;
    auto copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this) c->onExit();
    sendScriptEvent(NodeEvent::Exit);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Unlike enter and exit, this event goes out before the children are visited.
    sendScriptEvent(NodeEvent::Cleanup);
    auto copy = children_;
    for (auto& c : copy) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(const ActionPtr& action) {
    if (!action) return nullptr;
    // The last argument starts the action paused when the node is off stage; resume in onEnter
    // sets it going.
    actions().addAction(action, this, !running_);
    return action.get();
}
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate(std::function<void(float)> fn) {
    // The fixed key means that schedule or unschedule called with "update" concerns this same
    // entry.
    scheduler().schedule(this, "update", std::move(fn), 0, Scheduler::kRepeatForever, 0, !running_);
}
void Node::unscheduleUpdate() { scheduler().unschedule(this, "update"); }
void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    scheduler().schedule(this, key, std::move(fn), interval, Scheduler::kRepeatForever, 0, !running_);
}
void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // Interval and repeat count are both 0, so the delay is the only wait before the single call.
    scheduler().schedule(this, key, std::move(fn), 0, 0, delay, !running_);
}
void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }
void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}
void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

bool isBound(const std::weak_ptr<Node>& handle) {
    std::weak_ptr<Node> empty;
    // An expired handle still refers to its old control block and so orders differently from an
    // empty one; expired() would be true for both.
    return handle.owner_before(empty) || empty.owner_before(handle);
}

bool bindLate(std::weak_ptr<Node>& handle, const Node* node) {
    if (isBound(handle)) return false;
    // Stays empty while no shared pointer owns the node, and the caller has to try again later. A
    // handle already bound is never rebound, even if its node has died.
    handle = const_cast<Node*>(node)->weak();
    return !isBound(handle);
}

// ---------------------------------------------------------------- Scene and Layer

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read once at construction; a later change of the window size does not reach an existing
    // scene.
    setContentSize(Director::getInstance().getWinSize());
}

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
}

Layer::~Layer() {
    if (Director::isAlive()) removeListener();
}

void Layer::registerScriptTouchHandler(TouchHandler handler, int priority, bool swallow) {
    touchHandler_ = std::move(handler);
    touchPriority_ = priority;
    swallow_ = swallow;
    // Rebuilds the listener so that the new priority and swallow flag apply. With touch disabled
    // they wait for setTouchEnabled.
    if (touchEnabled_) installListener();
}

void Layer::unregisterScriptTouchHandler() {
    touchHandler_ = nullptr;
    // The enabled flag is left as it was, so a handler registered later can be served at once.
    removeListener();
}

void Layer::swallowAllTouches(int priority) {
    registerScriptTouchHandler([](TouchPhase, Vec2) { return true; }, priority, true);
    // If touch was already on, this returns early and the registration above has installed the
    // listener.
    setTouchEnabled(true);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (enabled)
        installListener();
    else
        removeListener();
}

void Layer::installListener() {
    removeListener();
    // The owner is registered weakly; a layer not yet owned by a shared pointer registers on enter.
    if (!touchHandler_ || weak_from_this().expired()) return;
    listener_ = std::make_shared<TouchListener>();
    listener_->swallowTouches = swallow_;
    std::weak_ptr<Node> w = weak_from_this();
    auto call = [w](TouchPhase phase, Touch& t) -> bool {
        auto self = std::static_pointer_cast<Layer>(w.lock());
        if (!self || !self->touchHandler_) return false;
        // A copy, since the handler may replace or unregister itself while it runs.
        auto handler = self->touchHandler_;
        return handler(phase, t.location);
    };
    listener_->onTouchBegan = [call](Touch& t) { return call(TouchPhase::Began, t); };
    // Only the answer to Began is passed on; the later phases drop theirs.
    listener_->onTouchMoved = [call](Touch& t) { call(TouchPhase::Moved, t); };
    listener_->onTouchEnded = [call](Touch& t) { call(TouchPhase::Ended, t); };
    listener_->onTouchCancelled = [call](Touch& t) { call(TouchPhase::Cancelled, t); };
    Director::getInstance().getTouchDispatcher().addListener(listener_, this, touchPriority_);
}

void Layer::removeListener() {
    if (listener_) Director::getInstance().getTouchDispatcher().removeListener(listener_.get());
    listener_.reset();
}

void Layer::onEnter() {
    // Covers a layer whose touch was enabled before a shared pointer owned it, when
    // installListener had to give up.
    if (touchEnabled_ && touchHandler_ && !listener_) installListener();
    Node::onEnter();
}

void Layer::onExit() { Node::onExit(); }

}  // namespace host
