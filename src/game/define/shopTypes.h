// Shop kinds: which shop the shop screen shows and buys from.
#pragma once

inline constexpr int g_ShopType_Normal = 1;
inline constexpr int g_ShopType_Arena = 2;
inline constexpr int g_ShopType_Detention = 3;
inline constexpr int g_ShopType_Family = 4;
