/*
 * Completes a request's keys with the session record and sends them as a POST to the server
 * address plus the code. post builds a JSON tree through body and stamps it before it becomes
 * text, while postFlat puts the same keys straight into a flat record.
 */
#include "game/mgr/gameRequest.h"

#include "game/common/requestId.h"
#include "game/common/toolJson.h"
#include "game/define/requestPairs.h"
#include "game/mgr/netManager.h"

namespace gameRequest {

nlohmann::json body(nlohmann::json extra) {
    auto& user = netmgr::getCurUserInfo();
    if (!extra.is_object()) extra = nlohmann::json::object();
    // Added to the request's own keys rather than copied after them: emplace leaves a key it has.
    extra.emplace("session", user.game_session);
    extra.emplace("character_id", user.character_ID);
    return extra;
}

nlohmann::json withUserId(nlohmann::json extra) {
    if (!extra.is_object()) extra = nlohmann::json::object();
    // Assigned rather than emplaced: unlike in body, the session record replaces a user_id that
    // the caller set.
    extra["user_id"] = netmgr::getCurUserInfo().gameUserID;
    return extra;
}

void post(HttpCallback callback, const char* code, nlohmann::json extra) {
    nlohmann::json b = body(std::move(extra));
    requestId::stamp(code, b);
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + code, "post", tool::tableToJson(b));
}

void postFlat(HttpCallback callback, const char* code, tool::FlatRecord extra) {
    auto& user = netmgr::getCurUserInfo();
    if (!extra.has("session")) extra.add("session", user.game_session);
    if (!extra.has("character_id")) extra.add("character_id", user.character_ID);
    // An id the caller already set is kept, so no second one is drawn.
    if (request::changesState(code) && !extra.has(request::kRequestIdKey))
        extra.add(request::kRequestIdKey, requestId::next());
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + code, "post", extra.text());
}

}  // namespace gameRequest
