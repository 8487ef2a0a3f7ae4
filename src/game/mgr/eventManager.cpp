#include "game/mgr/eventManager.h"

#include <deque>
#include <map>
#include <optional>

#include "game/common/log.h"
#include "game/common/toolJson.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/timeUtils.h"
#include "host/Node.h"

namespace eventmgr {
namespace {
struct Entry {
    const void* key;
    bool hasOwner;
    std::weak_ptr<host::Node> owner;
    EventListener fn;
};
struct Delayed {
    double delayTime;
    EventArgs paramTab;
};
struct State {
    std::map<int, std::vector<Entry>> listeners;
    std::map<int, std::deque<Delayed>> delayed;
    std::deque<HttpRequestRecord> queue;
    std::optional<HttpRequestRecord> current;
    bool running = true;
    // Background replies that failed in a row, and the retry dialog that run opened.
    int failedInARow = 0;
    bool failureTold = false;
    std::weak_ptr<host::Node> failureDialog;
    // Retries of the retry dialog since a reply last came that did not fail, and how the last failed.
    int retries = 0;
    ReplyFailure lastFailure = ReplyFailure::None;
};
State g;

// The request helpers' queue is this manager's.
class Queue : public HttpRequestQueue {
public:
    void add(HttpRequestRecord record, bool atHead) override {
        if (atHead)
            AddNetEventToHead(std::move(record));
        else
            AddNetEventToQueue(std::move(record));
    }
    bool holdFailed(const std::shared_ptr<HttpRequestTicket>& ticket, ReplyFailure how) override {
        return holdFailedRequest(ticket, how);
    }
    void replied(ReplyFailure how) override { noteReply(how); }
};
Queue g_queue;

// Counts reloads, so that a pump interrupted by an account switch fires nothing from before it.
std::uint64_t g_generation = 0;

void add(int id, Entry e) { g.listeners[id].push_back(std::move(e)); }

void dispatchNow(int id, const EventArgs& args) {
    auto it = g.listeners.find(id);
    if (it == g.listeners.end()) {
        Log::info("eventListeners[name] is null :", id);
        return;
    }
    // Entries whose owner has gone are no listeners any more.
    auto& list = it->second;
    std::erase_if(list, [](const Entry& e) { return e.hasOwner && e.owner.expired(); });
    std::vector<Entry> copy = list;
    if (copy.empty()) {
        Log::warn("[warn] event" + std::to_string(id) + "not have callback");
        return;
    }
    for (const Entry& e : copy) {
        if (e.hasOwner && e.owner.expired()) continue;  // gone during this dispatch
        e.fn(args);
    }
}
}  // namespace

void registerEvent(int id, const void* key, EventListener listener) {
    if (!listener) return;
    add(id, {key, false, {}, std::move(listener)});
}

void registerEvent(int id, const std::shared_ptr<host::Node>& owner, EventListener listener) {
    if (!listener || !owner) return;
    add(id, {owner.get(), true, owner, std::move(listener)});
}

void unregisterEvent(int id, const void* key) {
    auto it = g.listeners.find(id);
    if (it == g.listeners.end()) return;
    auto& list = it->second;
    // An entry whose owner has gone is no listener any more: it is dropped on the way and never taken
    // for the first match, so a new screen at the address of a destroyed one removes its own entry.
    for (auto e = list.begin(); e != list.end();) {
        if (e->hasOwner && e->owner.expired()) {
            e = list.erase(e);
        } else if (e->key == key) {
            list.erase(e);
            return;
        } else {
            ++e;
        }
    }
}

void dispatchEventArgs(int id, double delay, EventArgs args) {
    // Only a positive delay waits; NaN would never come due.
    if (!(delay > 0)) {
        dispatchNow(id, args);
        return;
    }
    if (g.listeners.find(id) == g.listeners.end()) {
        Log::info("eventListeners[name] is null :", id);
        return;
    }
    g.delayed[id].push_back({timeUtils::getTick() + delay, std::move(args)});
}

void init() {
    g.listeners.clear();
    setHttpRequestQueue(&g_queue);
}

void reload() {
    g = State{};
    ++g_generation;
    setHttpRequestQueue(&g_queue);
}

void update(float) {
    if (!g.running) return;
    HttpTransport& net = httpTransport();
    if (!g.queue.empty() && !net.inFlight()) {
        g.current = std::move(g.queue.front());
        g.queue.pop_front();
        net.setInFlight(true);
        HttpRequestRecord rec = *g.current;  // a callback may replace the current request
        sendHttpInfo(rec);
    }
    if (g.delayed.empty()) return;
    // Take the due records out first: records added by the listeners wait for the next frame.
    double now = timeUtils::getTick();
    std::vector<std::pair<int, EventArgs>> due;
    for (auto it = g.delayed.begin(); it != g.delayed.end();) {
        auto& list = it->second;
        for (auto r = list.begin(); r != list.end();) {
            if (r->delayTime <= now) {
                due.emplace_back(it->first, std::move(r->paramTab));
                r = list.erase(r);
            } else {
                ++r;
            }
        }
        it = list.empty() ? g.delayed.erase(it) : std::next(it);
    }
    std::uint64_t gen = g_generation;
    for (auto& [id, args] : due) {
        if (gen != g_generation) return;
        dispatchNow(id, args);
    }
}

void AddNetEventToQueue(HttpRequestRecord record) {
    if (!record.ticket) record.ticket = std::make_shared<HttpRequestTicket>();
    g.queue.push_back(std::move(record));
}

void AddNetEventToHead(HttpRequestRecord record) {
    Log::info("reconnect http:" + record.strUrl);
    if (!record.ticket) record.ticket = std::make_shared<HttpRequestTicket>();
    record.ticket->reconnect = true;
    if (g.current && !g.current->ticket->reconnect && !g.current->ticket->putBack) {
        g.current->ticket->putBack = true;
        g.queue.push_front(*g.current);
    }
    g.current = record;
    httpTransport().setInFlight(true);
    sendHttpInfo(record);
}

void sendCurNetEvent() {
    if (!g.current || g.current->ticket->answered) return;
    HttpRequestRecord rec = *g.current;
    smgr::openScreen(g_common_waiting);
    httpTransport().setInFlight(true);
    sendHttpInfo(rec);
}

void renewCurrentRequest() {
    if (!g.current) return;
    g.current->ticket->reconnect = true;
    HttpRequestRecord rec = *g.current;
    Log::info("reconnect http:" + rec.strUrl);
    httpTransport().setInFlight(true);
    sendHttpInfo(rec);
}

void SetReconnectFlag(bool running) { g.running = running; }
bool GetReconnectFlag() { return g.running; }

bool canReconnectCurrent() { return g.current && !g.current->ticket->reconnect && !g.current->ticket->putBack; }

void replaceQueuedSession(const nlohmann::json& expired, const nlohmann::json& fresh) {
    for (auto& rec : g.queue) {
        if (!rec.strParam) continue;
        auto body = tool::jsonToTable(*rec.strParam);
        if (!body || !body->is_object() || !body->contains("session") || (*body)["session"] != expired) continue;
        (*body)["session"] = fresh;
        rec.strParam = tool::tableToJson(*body);
    }
}

bool holdFailedRequest(const std::shared_ptr<HttpRequestTicket>& ticket, ReplyFailure how) {
    if (!g.current || g.current->ticket != ticket || !smgr::checkLayerExist(g_common_waiting)) return false;
    g.lastFailure = how;
    httpTransport().setInFlight(true);  // the queue waits for the retry
    smgr::removeWaitingLayer();
    if (!smgr::checkLayerExist(g_common_reconnect)) smgr::openScreen(g_common_reconnect, g_Reconnect_Normal);
    return true;
}

void noteReply(ReplyFailure how) {
    if (how == ReplyFailure::None) {
        g.failedInARow = 0;
        g.failureTold = false;
        g.retries = 0;
        g.lastFailure = ReplyFailure::None;
        // The connection is back: the retry dialog this road opened has nothing left to say.
        auto dialog = g.failureDialog.lock();
        g.failureDialog.reset();
        if (dialog && dialog == smgr::getUILayerByLayerId(g_common_reconnect))
            smgr::removeLayerByTag(g_common_reconnect);
        return;
    }
    g.lastFailure = how;
    if (++g.failedInARow < kFailedRepliesBeforeNotice || g.failureTold) return;
    // Every background request has failed for a while (a few polls): the player is told once.
    g.failureTold = true;
    if (smgr::checkLayerExist(g_common_reconnect)) return;
    smgr::openScreen(g_common_reconnect, g_Reconnect_Normal);
    g.failureDialog = smgr::getUILayerByLayerId(g_common_reconnect);
}

void noteRetry() {
    ++g.retries;
    g.lastFailure = ReplyFailure::None;
}
bool retriesExhausted() { return g.retries >= kRetriesBeforeWayOut; }
ReplyFailure lastFailure() { return g.lastFailure; }

std::size_t listenerCount(int id) {
    auto it = g.listeners.find(id);
    return it == g.listeners.end() ? 0 : it->second.size();
}
std::size_t delayedCount() {
    std::size_t n = 0;
    for (auto& [id, list] : g.delayed) n += list.size();
    return n;
}
std::size_t queueSize() { return g.queue.size(); }
bool hasCurrentRequest() { return g.current.has_value(); }

}  // namespace eventmgr
