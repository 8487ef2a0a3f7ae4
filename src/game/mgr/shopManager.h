// shopMgr: shops, exchanges and discounts.
#pragma once

namespace shopMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace shopMgr
