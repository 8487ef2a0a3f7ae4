// Leaderboard kinds: which board a ranking request asks for.
#pragma once

inline constexpr int g_Rank_FightValue = 1;
inline constexpr int g_Rank_DailyArena = 2;
inline constexpr int g_Rank_CurArena = 3;
inline constexpr int g_Rank_DungeonStar = 4;
inline constexpr int g_Rank_FamilyContribute = 5;
