// The fighter vocabulary shared by the battle engine and the fighter states: battle states, ordered so
// that below g_State_Dizzy a fighter may take its turn and below g_State_Death it is alive.
#pragma once

inline constexpr int g_State_Init = 1;
inline constexpr int g_State_Normal = 2;
inline constexpr int g_State_Can_Transform = 3;
inline constexpr int g_State_Transform_Pre = 4;
inline constexpr int g_State_Transform_Eat = 5;
inline constexpr int g_State_Transform_Struggle = 6;
inline constexpr int g_State_Transform_Atk = 7;
inline constexpr int g_State_Transform_After = 8;
inline constexpr int g_State_Dizzy = 9;
inline constexpr int g_State_Death = 10;
inline constexpr int g_State_beEat = 11;
