// The node tree: every visible thing of the host layer is a Node owned by its parent through a
// shared pointer. Children are kept in (z-order, arrival) order. Callbacks that outlive a node hold a
// weak pointer to it, so a callback whose node has gone does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Geometry.h"
#include "host/Keyboard.h"

namespace host {

class Node;
class Action;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

inline constexpr int kInvalidTag = -1;

enum class NodeEvent { Enter, Exit, EnterTransitionFinish, ExitTransitionStart, Cleanup };

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static NodePtr create() { return std::make_shared<Node>(); }

    // What kind of drawing node this is; the render backends switch on it.
    virtual const char* kind() const { return "Node"; }

    // ---- tree ----
    // Every overload ends in addChild(child, z), which containers override to redirect children.
    void addChild(const NodePtr& child);
    virtual void addChild(const NodePtr& child, int localZOrder);
    void addChild(const NodePtr& child, int localZOrder, int tag);
    void addChild(const NodePtr& child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // The first child in (z-order, arrival) order with the tag; null when none.
    NodePtr getChildByTag(int tag) const;
    NodePtr getChildByName(const std::string& name) const;
    const std::vector<NodePtr>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    NodePtr getSharedParent() const;
    // Walks up to the root of the tree (the scene when the node is on stage).
    Node* getRoot();

    int getLocalZOrder() const { return zOrder_; }
    // Moves the node to the end of its z-order group among its siblings.
    void setLocalZOrder(int z);
    void reorderChild(const NodePtr& child, int z);
    std::uint64_t getOrderOfArrival() const { return arrival_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // ---- geometry ----
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // With the anchor ignored the position names the lower-left corner (scenes and layers).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Product of the opacities up the tree, 0..1, as drawn.
    float getDisplayedOpacity() const;
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // Rectangle of the content in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;

    // ---- life on stage ----
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops the node's actions and schedules, and those of its children.
    virtual void cleanup();
    // Enter/exit handlers of the game code, fired after the children have entered or left.
    void registerScriptHandler(std::function<void(NodeEvent)> handler) { scriptHandler_ = std::move(handler); }
    void unregisterScriptHandler() { scriptHandler_ = nullptr; }

    // ---- actions ----
    Action* runAction(const ActionPtr& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    std::size_t getNumberOfRunningActions() const;

    // ---- schedules (scaled by the scheduler's time scale; paused while off stage) ----
    void scheduleUpdate(std::function<void(float)> fn);
    void unscheduleUpdate();
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pause();
    void resume();

    // A weak handle for callbacks: wrap(fn) runs fn only while this node lives.
    std::weak_ptr<Node> weak() { return weak_from_this(); }
    template <class F>
    auto wrap(F fn) {
        return [w = weak_from_this(), fn = std::move(fn)](auto&&... args) {
            if (auto self = w.lock()) fn(std::forward<decltype(args)>(args)...);
        };
    }

protected:
    void sendScriptEvent(NodeEvent e);
    void insertChild(const NodePtr& child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void markTransformDirty() {}

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    std::function<void(NodeEvent)> scriptHandler_;
};

// A weak handle taken in a node's constructor is empty: no shared pointer owns the node yet.
// isBound tells it from one whose node has died; bindLate binds it once the node is owned and returns
// true while it is still unowned. The scheduler, the action manager and the touch dispatcher key their
// entries by the node's address and drop them in its destructor, so the address stays valid meanwhile.
bool isBound(const std::weak_ptr<Node>& handle);
bool bindLate(std::weak_ptr<Node>& handle, const Node* node);

// The root of the displayed tree; sized to the design resolution, anchor ignored.
class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
    const char* kind() const override { return "Scene"; }
};
using ScenePtr = std::shared_ptr<Scene>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A screen's base: sized to the design resolution, anchor ignored, optional touch handler.
class Layer : public Node {
public:
    Layer();
    ~Layer() override;
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
    const char* kind() const override { return "Layer"; }

    // The handler gets the phase and the touch point in design space; a Began that returns true
    // claims the touch. With swallow, a claimed touch reaches no handler served later.
    using TouchHandler = std::function<bool(TouchPhase phase, Vec2 location)>;
    void registerScriptTouchHandler(TouchHandler handler, int priority = 0, bool swallow = false);
    void unregisterScriptTouchHandler();
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    int getTouchPriority() const { return touchPriority_; }
    // Takes every touch without reacting (modal layers).
    void swallowAllTouches(int priority);

    // Keys while the game treats this layer as the screen on top (Return, Escape, a Tab that no field
    // took): the handler answers, true when it used the key. Without one the layer uses none.
    using KeyHandler = std::function<bool(const KeyEvent& event)>;
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    virtual bool onKeyPressed(const KeyEvent& event) { return keyHandler_ && keyHandler_(event); }

    void onEnter() override;
    void onExit() override;

private:
    void installListener();
    void removeListener();
    TouchHandler touchHandler_;
    KeyHandler keyHandler_;
    int touchPriority_ = 0;
    bool swallow_ = false;
    bool touchEnabled_ = false;
    std::shared_ptr<struct TouchListener> listener_;
};
using LayerPtr = std::shared_ptr<Layer>;

}  // namespace host
