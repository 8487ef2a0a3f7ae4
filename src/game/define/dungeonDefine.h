// Dungeons: the difficulties, the battle kinds, the special dungeons' hero rules and the sweep.
#pragma once

inline constexpr int g_Dungeon_Difficulty_Normal = 0;
inline constexpr int g_Dungeon_Difficulty_Hard = 1;
inline constexpr int g_Dungeon_Type_Normal = 1;   // a campaign stage
inline constexpr int g_Dungeon_Type_Special = 2;  // a special dungeon stage
inline constexpr int g_Dungeon_Type_Arena = 3;
inline constexpr int g_Dungeon_Type_Detention = 4;
inline constexpr int g_Dungeon_Type_Friend = 5;
inline constexpr int g_Dungeon_Type_Drama = 100;    // the scripted opening battle
inline constexpr int g_Dungeon_Special_Kaltor = 1;  // investigators only
inline constexpr int g_Dungeon_Special_Grell = 2;   // monster faction only
inline constexpr int g_Dungeon_Special_ALL = 3;     // any hero
inline constexpr int g_Dungeon_Sweep_Card_Id = 1009;
inline constexpr int g_Dungeon_Max_Sweep_Count = 10;
