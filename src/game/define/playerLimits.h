// The player's and the heroes' fixed numbers: the two factions, team size, level, star, evolution and
// equipment limits, the starting energy and the wait between renames.
#pragma once

#include <cstdint>

inline constexpr int g_Career_Grell_Type = 1;
inline constexpr int g_Career_Kaltor_Type = 2;
inline constexpr int g_Max_Battle_Fellow_Count = 6;
inline constexpr int g_Max_Player_Level = 80;
inline constexpr int g_Init_Strength = 89;
inline constexpr int g_Min_Fellow_Star = 1;
inline constexpr int g_Max_Fellow_Star = 5;
inline constexpr int g_Max_Fellow_Evo = 15;
inline constexpr int g_Max_Fellow_Level = 80;
inline constexpr int g_Max_Fellow_Equip_Count = 6;
inline constexpr int g_Max_Equip_Enhance_Level = 80;
inline constexpr int g_Max_Equip_Evo_Level = 9;

// The rename pop-up's wait between two renames, in seconds of server time.
inline constexpr std::int64_t g_Rename_Wait_Seconds = 604800;
