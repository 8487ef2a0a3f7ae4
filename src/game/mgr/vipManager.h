// vipMgr: VIP levels, privileges and recharge.
// Stand-in: the recharge-result request and its result check; the VIP state comes with commerce.
#pragma once

#include <string>

#include "game/common/http.h"
#include "game/data/tableColumns.h"

namespace vipMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();
// The VIP allowance of that DB_vip column at the player's VIP level (row id = level + 1); 0 without
// a row or a number there.
int getMyPrivilegeCount(const DB_vip::Column& key);

// 190004 with the waiting spinner.
void requestGetRechargeResult(HttpCallback callback);
// Removes the spinner; true on result 0, otherwise the code's message and false.
bool processRechargeResult(const std::string& reply);

}  // namespace vipMgr
