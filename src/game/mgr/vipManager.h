// vipMgr: VIP levels, privileges and recharge.
#pragma once

namespace vipMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace vipMgr
