/*
 * Offers each new touch to the registered listeners in priority order and sends the rest of that
 * touch only to those that claimed it. touchBegan builds an Active record with the claiming
 * listeners; touchMoved and finish look it up by touch id. Listeners and owner nodes are held
 * weakly, so registering keeps neither alive. Callbacks may change the listeners or touches while
 * they run, so the loops that call them work on copies.
 */
#include "host/TouchDispatcher.h"

#include <algorithm>

#include "host/ErrorBoundary.h"
#include "host/Node.h"

namespace host {

// Adding a listener again moves it: the old entry goes, and the fresh sequence number puts it
// ahead of others with equal priority.
void TouchDispatcher::addListener(const std::shared_ptr<TouchListener>& listener, Node* owner, int priority) {
    if (!listener || !owner) return;
    removeListener(listener.get());
    entries_.push_back({listener, owner->weak(), priority, ++seq_});
}

void TouchDispatcher::removeListener(const TouchListener* listener) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      auto l = e.listener.lock();
                                      // Entries whose listener has died are swept out along the
                                      // way.
                                      return !l || l.get() == listener;
                                  }),
                   entries_.end());
}

void TouchDispatcher::removeListenersForNode(const Node* owner) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      auto n = e.owner.lock();
                                      return !n || n.get() == owner;
                                  }),
                   entries_.end());
}

// Keeps the sequence number, so the place among equals still follows registration. A touchBegan
// already under way goes on in its old order.
void TouchDispatcher::setPriority(const TouchListener* listener, int priority) {
    for (auto& e : entries_)
        if (e.listener.lock().get() == listener) e.priority = priority;
}

// Decides whether a listener may be offered a new touch. It is asked right before each call,
// because an earlier callback may have disabled the listener or hidden its node.
bool TouchDispatcher::entryLive(const Entry& e) const {
    auto l = e.listener.lock();
    auto n = e.owner.lock();
    if (!l || !n || !l->enabled) return false;
    return n->isRunning() && n->isVisibleInTree();
}

// A claimed touch goes on reaching a listener only while it is registered and its node is on stage
// (a layer that leaves in the middle of a touch hears no more of it). Disabling or hiding it during
// the touch does not take the rest of the touch away.
bool TouchDispatcher::claimedLive(const std::shared_ptr<TouchListener>& l) const {
    if (!l) return false;
    for (auto& e : entries_)
        if (e.listener.lock() == l) {
            auto n = e.owner.lock();
            return n && n->isRunning();
        }
    return false;
}

bool TouchDispatcher::isLive(const TouchListener* listener) const {
    for (auto& e : entries_)
        if (e.listener.lock().get() == listener) return entryLive(e);
    return false;
}

// Returns a copy with the lowest priority value first. Entries registered as A (0), B (0) and C
// (-1) come out as C, B, A.
std::vector<TouchDispatcher::Entry> TouchDispatcher::sorted() const {
    auto out = entries_;
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.seq > b.seq;  // equal priority: the later registered is served first
    });
    return out;
}

// The pointer is good only until active_ next changes.
TouchDispatcher::Active* TouchDispatcher::findActive(int id) {
    for (auto& a : active_)
        if (a.id == id) return &a;
    return nullptr;
}

void TouchDispatcher::touchBegan(Vec2 location, int id) {
    // A new touch with an id still down cancels the old one first.
    if (findActive(id)) touchCancelled(location, id);
    Active act;
    act.id = id;
    act.touch.id = id;
    act.touch.location = act.touch.previousLocation = act.touch.startLocation = location;
    for (auto& e : sorted()) {
        if (!entryLive(e)) continue;
        // The strong pointer keeps the listener alive through its own callback, even if that drops
        // the last other reference.
        auto l = e.listener.lock();
        if (!l->onTouchBegan) continue;
        // Starts as false, so a callback that throws has not claimed the touch.
        bool claimed = false;
        // Each listener gets its own copy, so changes to it do not reach the next one.
        Touch t = act.touch;
        guard("touch began", [&] { claimed = l->onTouchBegan(t); });
        if (claimed) {
            act.claimed.push_back(l);
            // Swallowing stops only the listeners further down the order; earlier ones that
            // claimed the touch keep it.
            if (l->swallowTouches) break;
        }
    }
    // A touch nobody claimed is not stored, so its later moves and its end find no record and do
    // nothing.
    if (!act.claimed.empty()) active_.push_back(std::move(act));
}

void TouchDispatcher::touchMoved(Vec2 location, int id) {
    Active* act = findActive(id);
    if (!act) return;
    act->touch.previousLocation = act->touch.location;
    act->touch.location = location;
    Touch t = act->touch;
    // A callback may begin or end touches and so invalidate act; from here on only the copies are
    // used.
    auto claimed = act->claimed;
    for (auto& w : claimed) {
        auto l = w.lock();
        if (!l || !l->onTouchMoved || !claimedLive(l)) continue;
        guard("touch moved", [&] { l->onTouchMoved(t); });
    }
}

void TouchDispatcher::finish(Vec2 location, int id, bool cancelled) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == id; });
    if (it == active_.end()) return;
    // The record leaves active_ before any callback runs. A callback that begins a touch with the
    // same id therefore starts afresh, and one that ends this id again does nothing.
    Active act = std::move(*it);
    active_.erase(it);
    act.touch.previousLocation = act.touch.location;
    act.touch.location = location;
    for (auto& w : act.claimed) {
        auto l = w.lock();
        // Also covers a listener that has died, for which l is null.
        if (!claimedLive(l)) continue;
        Touch t = act.touch;
        if (cancelled) {
            if (l->onTouchCancelled) guard("touch cancelled", [&] { l->onTouchCancelled(t); });
        } else if (l->onTouchEnded) {
            guard("touch ended", [&] { l->onTouchEnded(t); });
        }
    }
}

void TouchDispatcher::touchEnded(Vec2 location, int id) { finish(location, id, false); }
void TouchDispatcher::touchCancelled(Vec2 location, int id) { finish(location, id, true); }

// Touches in progress are forgotten without a cancel call to their listeners.
void TouchDispatcher::reset() {
    entries_.clear();
    active_.clear();
}

}  // namespace host
