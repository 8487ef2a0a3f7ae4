#include "game/base/gameRequest.h"

#include "game/common/replyDecoder.h"
#include "game/common/tool.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"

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

std::optional<nlohmann::json> accepted(const std::string& reply, bool removeSpinner) {
    if (removeSpinner) smgr::removeWaitingLayer();
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0) {
        smgr::processErrorMsg(result);
        return std::nullopt;
    }
    return j;
}

}  // namespace gameRequest
