/*
 * Sends game-server requests and leads each reply to its handler, with the waiting spinner and
 * refusals dealt with on the way. send builds on post: the reply passes the owner check, then
 * settle, which removes the spinner, decodes the text and reports a refusal, and payloadOf picks
 * what the handler sees. Callers that hold the reply text themselves use post and accepted, which
 * share settle. Two flags carry the quiet mode, one while requests are queued and one while their
 * replies are handled.
 */
#include "game/mgr/request.h"

#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/define/layerIds.h"
#include "game/define/resultCodes.h"
#include "game/mgr/gameRequest.h"
#include "game/mgr/sceneManager.h"

namespace request {
namespace {

bool g_quietSend = false;   // requests queued now open no spinner
bool g_quietReply = false;  // the reply being handled opened none

// The callback of a request sent quietly: its reply leaves the spinner alone.
HttpCallback quietReply(HttpCallback callback) {
    // The flag is read when the request is queued. By the time the reply comes quietly has usually
    // restored it, so the wrapper remembers the choice for that one reply.
    if (!g_quietSend) return callback;
    return [callback = std::move(callback)](const std::string& reply) {
        g_quietReply = true;
        callback(reply);
        g_quietReply = false;
    };
}

// Removes the pair's spinner and decodes the reply; a refusal goes through the code table, but for
// ownCode, which its sender handles.
nlohmann::json settle(const Pair& pair, const std::string& reply, int ownCode = 0) {
    // The spinner goes before the result is processed: a 103 opens a waiting screen of its own in
    // processErrorMsg, and a later removal could take that one down.
    if (pair.spinner && !pair.spinnerStays && !g_quietReply) smgr::removeWaitingLayer();
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0 && (ownCode == 0 || result != ownCode)) smgr::processErrorMsg(result);
    return j;
}

// A reply that says the session is gone or renewing: it concerns the player, whoever asked.
bool losesSession(const std::string& reply) {
    int result = decodeReply(reply)["result"].get<int>();
    return result == result::kSessionExpired || result == result::kCharacterOffline ||
           result == result::kReconnectFailed || result == result::kLoggedInElsewhere;
}

}  // namespace

void post(const Pair& pair, HttpCallback callback, nlohmann::json body) {
    if (pair.spinner && !g_quietSend) smgr::openScreen(g_common_waiting);
    gameRequest::post(quietReply(std::move(callback)), pair.code, std::move(body));
}

void postFlat(const Pair& pair, HttpCallback callback, tool::FlatRecord body) {
    if (pair.spinner && !g_quietSend) smgr::openScreen(g_common_waiting);
    gameRequest::postFlat(quietReply(std::move(callback)), pair.code, std::move(body));
}

void quietly(const std::function<void()>& send) {
    // The former value is restored rather than false, so a quietly call nested in another leaves
    // the rest of the outer one quiet. Only requests queued while send runs are covered.
    bool outer = g_quietSend;
    g_quietSend = true;
    send();
    g_quietSend = outer;
}

std::optional<nlohmann::json> accepted(const Pair& pair, const std::string& reply, int& result) {
    nlohmann::json j = settle(pair, reply);
    // result is set for a refusal too, after settle has already processed it, so the caller should
    // not report the code again.
    result = j["result"].get<int>();
    if (result != 0) return std::nullopt;
    return j;
}

std::optional<nlohmann::json> accepted(const Pair& pair, const std::string& reply) {
    int result = 0;
    return accepted(pair, reply, result);
}

const nlohmann::json& dataOf(const nlohmann::json& reply) {
    // The function returns a reference, so the empty object must be static. Otherwise the result
    // points into reply and lives no longer than it.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    auto it = reply.find("data");
    return it != reply.end() && it->is_object() ? *it : kEmpty;
}

const nlohmann::json& payloadOf(const Pair& pair, const nlohmann::json& reply) {
    static const nlohmann::json kNoList = nlohmann::json::array();
    switch (pair.reply) {
        case Reply::data: return dataOf(reply);
        case Reply::list: {
            auto it = reply.find("data_list");
            // A missing list and an empty one look the same to the handler: both arrive as an
            // empty array.
            return it != reply.end() && it->is_array() ? *it : kNoList;
        }
        case Reply::whole: break;
    }
    return reply;
}

void malformed(const char* code) { Log::warn(std::string("reply of ") + code + " does not have its shape; dropped"); }

void unreadable(const Pair& pair) {
    malformed(pair.code);
    smgr::processErrorMsg(result::kUnknownError);
}

void send(const Pair& pair, nlohmann::json body, const Owner& owner, Handler onReply, Refused onRefused, int ownCode) {
    post(
        pair,
        [pair, onReply = std::move(onReply), owner, onRefused = std::move(onRefused),
         ownCode](const std::string& reply) {
            // A lost session goes on to settle even without an owner, since it concerns the whole
            // game and must still start the reconnect or its dialog.
            if (owner.gone() && !losesSession(reply)) {
                // The screen that asked has gone: its spinner goes, nothing else changes.
                if (pair.spinner && !g_quietReply) smgr::removeWaitingLayer();
                return;
            }
            nlohmann::json j = settle(pair, reply, ownCode);
            // This stops the lost-session case let through above, and also an owner that went away
            // while settle processed the code.
            if (owner.gone()) return;
            int result = j["result"].get<int>();
            if (result == result::kSessionExpired) return;  // its reply comes again after the reconnect
            if (result != 0) {
                if (onRefused) onRefused(result);
                return;
            }
            // The payload may refer into j, which ends with this callback, so a handler must copy
            // what it wants to keep.
            if (onReply) onReply(payloadOf(pair, j));
        },
        std::move(body));
}

void sendFor(const Pair& pair, nlohmann::json body, std::function<void()> take, Done onAccepted, Refused onRefused) {
    send(
        pair, std::move(body), {},
        [take = std::move(take), onAccepted = std::move(onAccepted)](const nlohmann::json&) {
            if (take) take();
            if (onAccepted) onAccepted();
        },
        std::move(onRefused));
}

}  // namespace request
