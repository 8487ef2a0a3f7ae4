// The event bus and the HTTP request queue.
//
// Events: listeners register for a numeric event id under a key that names the listener (a screen
// passes itself); the same key may stand in a list more than once and is then called once per entry,
// and unregistering removes the first entry with that key. A listener registered with an owner node
// is skipped once the node has gone, and unregistering drops such entries instead of matching them. A dispatch calls a
// copy of the list taken when it starts. Delayed events fire on the first pump after their due time on the monotonic
// clock (timeUtils).
//
// Requests: one request in flight at a time, sent by the pump in queue order; the reconnect request
// goes out at once ahead of the queue and puts the interrupted request back at the head; the queue
// and the delayed events can be frozen until the manager is made afresh by the account switch.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/common/eventArgs.h"
#include "game/common/http.h"
#include "game/define/eventIds.h"

namespace host {
class Node;
}

using EventListener = std::function<void(const EventArgs& args)>;

namespace eventmgr {

// Events.
void registerEvent(int id, const void* key, EventListener listener);
void registerEvent(int id, const std::shared_ptr<host::Node>& owner, EventListener listener);
void unregisterEvent(int id, const void* key);
void dispatchEventArgs(int id, double delay, EventArgs args);
// The arguments travel packed as packArgs does (integers as int, texts as std::string).
template <class... A>
void dispatchEvent(int id, double delay, A&&... a) {
    dispatchEventArgs(id, delay, packArgs(std::forward<A>(a)...));
}
// Empties the listener registry; the queue, the delayed events, the current request and the
// reconnect flag stay. Installs the request queue (setHttpRequestQueue), as reload does.
void init();
// The per-frame pump.
void update(float dt);
// Makes the manager afresh: no listeners, no delayed events, empty queue, no current request, running.
void reload();

// Requests.
void AddNetEventToQueue(HttpRequestRecord record);
void AddNetEventToHead(HttpRequestRecord record);
void sendCurNetEvent();
void SetReconnectFlag(bool running);
bool GetReconnectFlag();
// Whether a 103 on the current request may start a reconnect: not when the current request is the
// reconnect itself or has already been put back once.
bool canReconnectCurrent();
// Sends the current request again at once, ahead of the queue, as its own renewal (a 103 on the key
// exchange, which no session can renew): a further 103 on it is a failed renewal. Nothing without one.
void renewCurrentRequest();
// After a reconnect: queued requests whose JSON body carries the expired session carry the new one.
void replaceQueuedSession(const nlohmann::json& expired, const nlohmann::json& fresh);
// A failed reply of the current request (that ticket) while the waiting spinner is up: the request
// stays current and the queue waits; the spinner gives way to the retry dialog (kind 1). False, and
// nothing changes, otherwise.
bool holdFailedRequest(const std::shared_ptr<HttpRequestTicket>& ticket, ReplyFailure how);
// Background replies that may fail in a row before the player is told.
inline constexpr int kFailedRepliesBeforeNotice = 3;
// A reply on its way to its callback. After kFailedRepliesBeforeNotice failed ones in a row the retry
// dialog (kind 1) opens, once; a reply that did not fail ends the run and closes the dialog it opened.
void noteReply(ReplyFailure how);
// The retry dialog's button was pressed: one more retry, and no failure known for it yet.
void noteRetry();
// Retries in a row without a reply that did not fail, after which the retry dialog also offers the way
// back to the login.
inline constexpr int kRetriesBeforeWayOut = 3;
bool retriesExhausted();
// How the last failed reply since the last retry failed (None when there was none, as for a time-out).
ReplyFailure lastFailure();

// Read-only views for diagnostics and tests.
std::size_t listenerCount(int id);
std::size_t delayedCount();
std::size_t queueSize();
bool hasCurrentRequest();

}  // namespace eventmgr
