// Task types: the kinds of main and daily task the other features report.
#pragma once

inline constexpr int g_MainTask_Type_Dungeon = 1;
inline constexpr int g_MainTask_Type_Fellow_RisingStar = 2;
inline constexpr int g_MainTask_Type_Fellow_Evolution = 3;
inline constexpr int g_MainTask_Type_Equip_Enhance = 4;
inline constexpr int g_MainTask_Type_Equip_Evolution = 6;
inline constexpr int g_MainTask_Type_Hard_Dungeon = 5;
inline constexpr int g_MainTask_Type_Team_Level = 7;
inline constexpr int g_MainTask_Type_Arena_Fight = 8;
inline constexpr int g_DailyTask_Type_Dungeon = 4;
inline constexpr int g_DailyTask_Type_Hard_Dungeon = 5;
inline constexpr int g_DailyTask_Type_Arena_Fight = 6;
inline constexpr int g_DailyTask_Type_Skill_LevelUp = 7;
inline constexpr int g_DailyTask_Type_Equip_Enhance = 10;
inline constexpr int g_DailyTask_Type_Trial = 14;
inline constexpr int g_DailyTask_Type_Detention = 15;
