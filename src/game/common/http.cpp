/*
 * Carries a request from its caller to the transport and its reply back to the callback.
 * requesHttp builds a record for the installed queue, and sendHttpInfo hands one record to the
 * transport with a closure that screens the reply. That closure first settles the count of
 * attempts out, then drops replies from before an account switch or of a superseded attempt, and
 * only then lets the queue hold a failure or passes the text on. The transport, queue, count and
 * epoch are shared globals used without a lock, so calls and replies belong on one thread.
 */
#include "game/common/http.h"

#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "native/CNetDataManager.h"
#include "native/wire/transport.h"

namespace {
class NativeTransport : public HttpTransport {
public:
    void send(HttpCallback cb, const std::string& url, const std::string& method, const std::string& body,
              bool encrypt) override {
        CNetDataManager::getInstance().CreatReqHttpForScript(std::move(cb), url, method, body, encrypt);
    }
    bool inFlight() const override { return CNetDataManager::getInstance().GetSendNetEvent(); }
    void setInFlight(bool f) override { CNetDataManager::getInstance().SetSendNetEvent(f); }
};

NativeTransport g_native;
HttpTransport* g_transport = &g_native;
HttpRequestQueue* g_queue = nullptr;
// Attempts handed over whose reply has not come yet (normally 0 or 1).
int g_outstanding = 0;
// Bumped by the account switch: replies to requests sent before it reach no callback.
std::uint64_t g_epoch = 0;
}  // namespace

void setHttpTransport(HttpTransport* transport) {
    g_transport = transport ? transport : &g_native;
    g_outstanding = 0;
}
HttpTransport& httpTransport() { return *g_transport; }

void dropRepliesInFlight() { ++g_epoch; }

void setHttpRequestQueue(HttpRequestQueue* queue) { g_queue = queue; }

void requesHttp(HttpCallback callback, const std::string& url, const std::string& method,
                std::optional<std::string> body, bool encrypt, bool queued) {
    if (url.empty() || !callback || !g_queue) {
        Log::error("http send error!");
        return;
    }
    HttpRequestRecord rec;
    rec.pCallbackD = std::move(callback);
    rec.strUrl = url;
    // Anything but exactly "post" goes out as "get".
    rec.nMethod = method == "post" ? "post" : "get";
    rec.strParam = std::move(body);
    rec.bEncrpty = encrypt;
    g_queue->add(std::move(rec), !queued);
}

void sendHttpInfo(const HttpRequestRecord& record) {
    auto ticket = record.ticket ? record.ticket : std::make_shared<HttpRequestTicket>();
    // The closure keeps this number by value while the ticket is shared, so sending the record
    // again makes 1 stale against 2 and the older reply is dropped.
    std::uint64_t attempt = ++ticket->attempt;
    ticket->answered = false;
    ++g_outstanding;
    HttpTransport* transport = g_transport;
    auto onReply = [ticket, attempt, transport, epoch = g_epoch, cb = record.pCallbackD](const std::string& reply) {
        // A reply from a transport replaced meanwhile must not lower the count, which
        // setHttpTransport has reset for the new one.
        if (transport == g_transport && g_outstanding > 0) {
            --g_outstanding;
            // The net manager cleared the flag; an attempt still out keeps the queue waiting.
            if (g_outstanding > 0) transport->setInFlight(true);
        }
        if (epoch != g_epoch) {
            Log::info("dropped a reply sent before the account switch");
            return;
        }
        if (attempt != ticket->attempt) {
            Log::info("dropped the reply of a superseded attempt");
            return;
        }
        ReplyFailure how = !isFailedReply(reply)             ? ReplyFailure::None
                           : wire::isTransportFailure(reply) ? ReplyFailure::Transport
                                                             : ReplyFailure::Unreadable;
        if (how == ReplyFailure::None) ticket->answered = true;
        // A held reply ends here: neither replied nor the callback sees it, so the request can be
        // sent again without its callback having run.
        if (how != ReplyFailure::None && g_queue && g_queue->holdFailed(ticket, how)) {
            Log::info("request failed while the player waits; the retry dialog is up");
            return;
        }
        if (g_queue) g_queue->replied(how);
        if (cb) cb(reply);
    };
    transport->send(std::move(onReply), record.strUrl, record.nMethod, record.strParam.value_or(""), record.bEncrpty);
}
