// shopMgr: shops, exchanges and discounts.
#pragma once

#include "game/define/shopTypes.h"

namespace shopMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();
// The shop kind the shop screen opens on.
void setShopType(int type);
int getShopType();

}  // namespace shopMgr
