// Request helpers: every HTTP request of the client is built into an HttpRequestRecord and queued on
// the request queue (the event manager's, which installs itself when it is made), which hands one
// record at a time to the net manager.
//
// Replies. The callback gets the reply text as the net manager delivers it: the body, or, when the
// request failed in transport, the failure form {"result":-1,"transport":"<reason>"}. Process functions
// read every reply through decodeReply (replyDecoder.h), which turns a text that is not a JSON object with an integer
// `result` into that same form (reason "malformed"), so one road handles every failed reply.
//
// Attempts. Each hand-over of a record is one attempt; only the reply of the record's latest attempt
// reaches its callback, so a callback never runs twice for one request when the request is sent again.
// A record whose latest attempt has been answered by the server (a JSON object with a result) is not
// sent again by a resend.
//
// A failed reply (transport failure or unreadable) of the current request while the waiting spinner
// is up does not reach the callback: the request stays current, the queue waits, and the retry dialog
// opens at once, whose button sends the request again (HttpRequestQueue::holdFailed). Without the
// spinner (a background request) the callback gets the failed form and the result-code road shows
// nothing for it; only a run of such failures in a row tells the player (HttpRequestQueue::replied).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using HttpCallback = std::function<void(const std::string& reply)>;

// Bookkeeping shared by the copies of one record.
struct HttpRequestTicket {
    std::uint64_t attempt = 0;  // latest hand-over
    bool answered = false;      // the latest attempt got a server reply
    bool reconnect = false;     // sent ahead of the queue (the reconnect request)
    bool putBack = false;       // already put back at the head of the queue once
};

struct HttpRequestRecord {
    HttpCallback pCallbackD;
    std::string strUrl;
    std::string nMethod = "get";          // "get" or "post"
    std::optional<std::string> strParam;  // body; none for GET requests
    bool bEncrpty = true;
    std::shared_ptr<HttpRequestTicket> ticket = std::make_shared<HttpRequestTicket>();
};

// How a reply failed: not at all; in transport (no connection, a time-out, a bad status, a cipher that
// does not open); or unreadable (a text that is no JSON object with an integer result).
enum class ReplyFailure { None, Transport, Unreadable };

// Where requests wait for their turn: the event manager's queue. Kept behind this interface so that
// the request helpers know nothing of the managers above them.
class HttpRequestQueue {
public:
    virtual ~HttpRequestQueue() = default;
    // Queues the record (atHead false) or sends it at once ahead of the queue (the reconnect request).
    virtual void add(HttpRequestRecord record, bool atHead) = 0;
    // A failed reply of the request with that ticket: true when the queue holds the request for a
    // retry, and the reply then reaches no callback.
    virtual bool holdFailed(const std::shared_ptr<HttpRequestTicket>& ticket, ReplyFailure how) = 0;
    // Every reply that goes on to its callback, failed (a background request lost in transport or
    // unreadable) or not: the queue keeps the run of failures in a row.
    virtual void replied(ReplyFailure how) = 0;
};
// The event manager installs its queue when it is made; nullptr removes it.
void setHttpRequestQueue(HttpRequestQueue* queue);

// Builds a record and queues it (queued) or sends it at once ahead of the queue (not queued: only the
// reconnect request). A missing URL or callback, or no request queue, logs "http send error!" and
// queues nothing.
void requesHttp(HttpCallback callback, const std::string& url, const std::string& method,
                std::optional<std::string> body = std::nullopt, bool encrypt = true, bool queued = true);
// Hands one record to the net manager (one new attempt).
void sendHttpInfo(const HttpRequestRecord& record);

// What performs the requests: the native net manager unless a test installs its own.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void send(HttpCallback callback, const std::string& url, const std::string& method, const std::string& body,
                      bool encrypt) = 0;
    virtual bool inFlight() const = 0;
    virtual void setInFlight(bool inFlight) = 0;
};
// nullptr restores the native net manager. Forgets attempts still out.
void setHttpTransport(HttpTransport* transport);
HttpTransport& httpTransport();
// The account switch: replies of every request sent until now are dropped when they arrive.
void dropRepliesInFlight();
