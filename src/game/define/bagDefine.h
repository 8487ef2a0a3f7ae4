// The bag: the bag kinds, the sell and abandon flags, and the tags of a bag tile's widgets.
#pragma once

inline constexpr int g_bagGrid_itemIcon_tag = 1;
inline constexpr int g_bagGrid_itemName_tag = 2;
inline constexpr int g_bagGrid_itemDes_tag = 3;
inline constexpr int g_bagGrid_itemCount_tag = 4;
inline constexpr int g_bagGrid_touch_base_tag = 10000;
inline constexpr int g_Bag_All = 0;
inline constexpr int g_Bag_Gift = 11;
inline constexpr int g_Bag_Consume = 12;
inline constexpr int g_Bag_SoulStone = 13;
inline constexpr int g_Bag_Sell_Item = 1;
inline constexpr int g_Bag_Abandon_Item = 0;
