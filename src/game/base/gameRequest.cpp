#include "game/base/gameRequest.h"

#include "game/common/toolJson.h"
#include "game/mgr/netManager.h"

namespace gameRequest {

nlohmann::json body(const nlohmann::json& extra) {
    auto& user = netmgr::getCurUserInfo();
    nlohmann::json b = {{"session", user.game_session}, {"character_id", user.character_ID}};
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) b[it.key()] = it.value();
    return b;
}

void post(HttpCallback callback, const char* code, const nlohmann::json& extra) {
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + code, "post", tool::tableToJson(body(extra)));
}

}  // namespace gameRequest
