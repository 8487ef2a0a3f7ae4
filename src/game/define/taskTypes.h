// Task types: the kinds of main task (one chain per type) and the daily task ids that other features
// report progress to (`modifyMainTaskProgress` and `modifyDailyTaskProgress` of taskMgr).
#pragma once

inline constexpr int g_MainTask_Type_Dungeon = 1;
inline constexpr int g_MainTask_Type_Fellow_RisingStar = 2;
inline constexpr int g_MainTask_Type_Fellow_Evolution = 3;
inline constexpr int g_MainTask_Type_Equip_Enhance = 4;
inline constexpr int g_MainTask_Type_Hard_Dungeon = 5;
inline constexpr int g_MainTask_Type_Equip_Evolution = 6;
inline constexpr int g_MainTask_Type_Team_Level = 7;
inline constexpr int g_MainTask_Type_Arena_Fight = 8;
inline constexpr int g_MainTask_Type_Count = 8;

inline constexpr int g_DailyTask_Type_Lunch = 1;
inline constexpr int g_DailyTask_Type_Dinner = 2;
inline constexpr int g_DailyTask_Type_MidNight_Snack = 3;
inline constexpr int g_DailyTask_Type_Dungeon = 4;
inline constexpr int g_DailyTask_Type_Hard_Dungeon = 5;
inline constexpr int g_DailyTask_Type_Arena_Fight = 6;
inline constexpr int g_DailyTask_Type_Skill_LevelUp = 7;
inline constexpr int g_DailyTask_Type_ChouJiang_ByCoin = 8;   // draws not priced in diamonds
inline constexpr int g_DailyTask_Type_ChouJiang_ByMoney = 9;  // draws priced in diamonds
inline constexpr int g_DailyTask_Type_Equip_Enhance = 10;
inline constexpr int g_DailyTask_Type_25_Month_Card = 11;
inline constexpr int g_DailyTask_Type_50_Month_Card = 12;
inline constexpr int g_DailyTask_Type_Free_SweepCard = 13;
inline constexpr int g_DailyTask_Type_Trial = 14;
inline constexpr int g_DailyTask_Type_Detention = 15;
inline constexpr int g_DailyTask_Type_ByCoin = 16;  // a diamond-for-money exchange
