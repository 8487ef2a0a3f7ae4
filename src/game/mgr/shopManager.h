// shopMgr: shops, exchanges and discounts.
#pragma once

// Shop kinds: which shop the shop screen shows and buys from.
inline constexpr int g_ShopType_Normal = 1;
inline constexpr int g_ShopType_Arena = 2;
inline constexpr int g_ShopType_Detention = 3;
inline constexpr int g_ShopType_Family = 4;

namespace shopMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();
// The shop kind the shop screen opens on.
void setShopType(int type);
int getShopType();

}  // namespace shopMgr
