// Targeted single-touch dispatch. Handlers are served by priority (lower first; on equal priority the
// later registered first). A handler belongs to a node and is live only while that node is on stage,
// visible along its whole parent chain, and the handler is enabled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/Geometry.h"

namespace host {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;          // design space
    Vec2 previousLocation;  // design space
    Vec2 startLocation;     // design space
    Vec2 getLocation() const { return location; }
    Vec2 getDelta() const { return location - previousLocation; }
};

struct TouchListener {
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    bool swallowTouches = false;
    bool enabled = true;
};

class TouchDispatcher {
public:
    void addListener(const std::shared_ptr<TouchListener>& listener, Node* owner, int priority);
    void removeListener(const TouchListener* listener);
    void removeListenersForNode(const Node* owner);
    void setPriority(const TouchListener* listener, int priority);
    std::size_t listenerCount() const { return entries_.size(); }

    // Touch input in design coordinates.
    void touchBegan(Vec2 location, int id = 0);
    void touchMoved(Vec2 location, int id = 0);
    void touchEnded(Vec2 location, int id = 0);
    void touchCancelled(Vec2 location, int id = 0);

    bool isLive(const TouchListener* listener) const;
    void reset();

private:
    struct Entry {
        std::weak_ptr<TouchListener> listener;
        std::weak_ptr<Node> owner;
        int priority = 0;
        std::uint64_t seq = 0;
    };
    struct Active {
        int id = 0;
        Touch touch;
        std::vector<std::weak_ptr<TouchListener>> claimed;
    };
    std::vector<Entry> sorted() const;
    bool entryLive(const Entry& e) const;
    bool claimedLive(const std::shared_ptr<TouchListener>& listener) const;
    void finish(Vec2 location, int id, bool cancelled);
    Active* findActive(int id);

    std::vector<Entry> entries_;
    std::vector<Active> active_;
    std::uint64_t seq_ = 0;
};

}  // namespace host
