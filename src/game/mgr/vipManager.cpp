// Stand-in: the recharge-result request and its result check; the VIP state and the follow-up
// requests come with commerce.
#include "game/mgr/vipManager.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/requestCodes.h"
#include "game/mgr/request.h"

namespace vipMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

// Without the follow-up requests nothing else takes the spinner away.
constexpr const request::Pair& kRechargeResult = request::pairOf(g_C2G_REQ_GET_RECHARGE_RESULT);

int getMyPrivilegeCount(const DB_vip::Column& key) {
    auto row = DB_vip::getDataById(player::getVipLvl() + 1);
    if (!row) return 0;
    auto n = (*row)[key].toNumber();
    return n && *n > 0 && *n < 1e9 ? static_cast<int>(*n) : 0;
}

void requestGetRechargeResult(HttpCallback callback) { request::post(kRechargeResult, std::move(callback)); }

bool processRechargeResult(const std::string& reply) { return request::accepted(kRechargeResult, reply).has_value(); }

}  // namespace vipMgr
