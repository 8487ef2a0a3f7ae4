/*
 * Builds a request's JSON body, adds the session fields and, for codes that change state, a
 * request id, then hands it to requesHttp. post does this for a JSON object and postFlat for a
 * flat record; both let keys supplied by the caller win, so the two must be kept in step.
 */
#include "game/base/gameRequest.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "game/common/toolJson.h"
#include "game/define/requestState.h"
#include "game/mgr/netManager.h"

namespace gameRequest {

nlohmann::json body(nlohmann::json extra) {
    auto& user = netmgr::getCurUserInfo();
    // Null or any other non-object is replaced by an empty object, as emplace needs an object to
    // add named keys to.
    if (!extra.is_object()) extra = nlohmann::json::object();
    // Added to the request's own keys rather than copied after them: emplace leaves a key it has.
    extra.emplace("session", user.game_session);
    extra.emplace("character_id", user.character_ID);
    return extra;
}

// A random number drawn once per run separates runs, and the counter separates requests within a
// run. The text needs at most 16 + 1 + 20 characters and the terminator, which fits the buffer.
std::string newRequestId() {
    static const std::uint64_t kRun = [] {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }();
    static std::uint64_t count = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%016llx-%llu", static_cast<unsigned long long>(kRun),
                  static_cast<unsigned long long>(++count));
    return text;
}

void stampRequestId(const char* code, nlohmann::json& body) {
    // An id already present is kept, so a caller can send the same request again under its first
    // id.
    if (body.is_object() && request::changesState(code) && !body.contains(request::kRequestIdKey))
        body[request::kRequestIdKey] = newRequestId();
}

void post(HttpCallback callback, const char* code, nlohmann::json extra) {
    nlohmann::json b = body(std::move(extra));
    stampRequestId(code, b);
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + code, "post", tool::tableToJson(b));
}

void postFlat(HttpCallback callback, const char* code, tool::FlatRecord extra) {
    auto& user = netmgr::getCurUserInfo();
    if (!extra.has("session")) extra.add("session", user.game_session);
    if (!extra.has("character_id")) extra.add("character_id", user.character_ID);
    if (request::changesState(code) && !extra.has(request::kRequestIdKey))
        extra.add(request::kRequestIdKey, newRequestId());
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + code, "post", extra.text());
}

}  // namespace gameRequest
