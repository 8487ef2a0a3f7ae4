// Stand-in: the recharge-result request and its result check; the VIP state and the follow-up
// requests come with commerce.
#include "game/mgr/vipManager.h"

#include "game/common/replyDecoder.h"
#include "game/common/tool.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"

namespace vipMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

void requestGetRechargeResult(HttpCallback callback) {
    smgr::OpenUILayer(g_common_waiting);
    auto& user = netmgr::getCurUserInfo();
    nlohmann::json body = {{"session", user.game_session}, {"character_id", user.character_ID}};
    requesHttp(std::move(callback), netmgr::getHttpRequestUrl() + g_C2G_REQ_GET_RECHARGE_RESULT, "post",
               tool::tableToJson(body));
}

bool processRechargeResult(const std::string& reply) {
    // Without the follow-up requests nothing else takes the spinner away.
    smgr::removeWaitingLayer();
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0) {
        smgr::processErrorMsg(result);
        return false;
    }
    return true;
}

}  // namespace vipMgr
