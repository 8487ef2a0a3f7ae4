// Attribute codes 1 to 7 (hit points, attack, defence, speed, hit, dodge, critical).
#pragma once

// Attribute codes 1 to 7 (hit points, attack, defence, speed, hit, dodge, critical).
inline constexpr int g_Attr_Life = 1;
inline constexpr int g_Attr_Attack = 2;
inline constexpr int g_Attr_Defense = 3;
inline constexpr int g_Attr_Speed = 4;
inline constexpr int g_Attr_Accurate = 5;
inline constexpr int g_Attr_Miss = 6;
inline constexpr int g_Attr_Crit = 7;
inline constexpr int g_Fellow_Attr_Count = 7;
