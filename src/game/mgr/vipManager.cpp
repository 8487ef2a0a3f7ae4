// Stand-in: the recharge-result request and its result check; the VIP state and the follow-up
// requests come with commerce.
#include "game/mgr/vipManager.h"

#include "game/base/gameRequest.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/sceneManager.h"

namespace vipMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

void requestGetRechargeResult(HttpCallback callback) {
    smgr::openScreen(g_common_waiting);
    gameRequest::post(std::move(callback), g_C2G_REQ_GET_RECHARGE_RESULT);
}

// Without the follow-up requests nothing else takes the spinner away.
bool processRechargeResult(const std::string& reply) { return gameRequest::accepted(reply, true).has_value(); }

}  // namespace vipMgr
