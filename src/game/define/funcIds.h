// Function ids: the rows of the unlock table that gate menu entries and modes.
#pragma once

// Names rows of the unlock table, so that code can ask for a feature without a bare number. The
// ids have to match the table: a change here alone would gate the feature by another row. The
// numbering goes from 2 to 9 and then on to 28 without a gap.
inline constexpr int g_Func_Role_Id = 1;
inline constexpr int g_Func_Equipment_Id = 2;
inline constexpr int g_Func_Library_Id = 9;
inline constexpr int g_Func_Friend_Id = 10;
inline constexpr int g_Func_Summon_Id = 11;
inline constexpr int g_Func_Task_Id = 12;
inline constexpr int g_Func_DungeonHard_Id = 13;
inline constexpr int g_Func_SpecialDungeon_Id = 14;
inline constexpr int g_Func_Arena_Id = 15;
inline constexpr int g_Func_Star_Id = 16;
inline constexpr int g_Func_Detention_Id = 17;
inline constexpr int g_Func_Rank_Id = 18;
inline constexpr int g_Func_Encourage_Id = 19;
inline constexpr int g_Func_Family_Id = 20;
inline constexpr int g_Func_SkillLevelUp_Id = 21;
inline constexpr int g_Func_EquipEnhance_Id = 22;
inline constexpr int g_Func_DailyTask_Id = 23;
inline constexpr int g_Func_EquipAdvanced_Id = 24;
inline constexpr int g_Func_FellowEvo_Id = 25;
inline constexpr int g_Func_Sweep_Id = 26;
// Two rows, so the two exchanges can be unlocked separately.
inline constexpr int g_Func_JewelExchangeMoney_Id = 27;
inline constexpr int g_Func_JewelExchangeStrength_Id = 28;
