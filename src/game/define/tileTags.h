// The tags of the widgets inside the hero and equipment tiles, by which their parts are found again.
#pragma once

// The hero tile (fellowGrid).
inline constexpr int g_Fellow_Grid_LevelBg_Tag = 1;
inline constexpr int g_Fellow_Grid_Level_Tag = 2;
inline constexpr int g_Fellow_Grid_TipView_Tag = 3;
inline constexpr int g_Fellow_Grid_BattleView_Tag = 4;
inline constexpr int g_Fellow_Grid_StarNum_Tag = 5;
inline constexpr int g_Fellow_Grid_ExpView_Tag = 6;
inline constexpr int g_Fellow_Grid_IconSpTag = 7;
inline constexpr int g_Fellow_Grid_Encourage_Tag = 8;
inline constexpr int g_Fellow_Grid_StarView_Tag = 10;
inline constexpr int g_Fellow_Grid_Start_Tag = 10000;

// The equipment tile (equipGrid).
inline constexpr int g_equipGrid_grid_tag = 0;
inline constexpr int g_equipGrid_itemIcon_tag = 1;
inline constexpr int g_equipGrid_itemName_tag = 2;
inline constexpr int g_equipGrid_itemDes_tag = 3;
inline constexpr int g_equipGrid_itemCount_tag = 4;
inline constexpr int g_equipGrid_Select_Tag = 5;
inline constexpr int g_equipGrid_TipView_Tag = 6;
inline constexpr int g_equipGrid_Base_Tag = 10000;
