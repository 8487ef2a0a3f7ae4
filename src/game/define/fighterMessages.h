// Fighter messages: the ids msgDispatcher carries to a fighter's state machine. Three names are spelt
// ENTIEY and are used so.
#pragma once

inline constexpr int g_E_ENTITY_MSG_ENTER_TURN = 0;
inline constexpr int g_E_ENTITY_MSG_ATTACK_RUN = 1;
inline constexpr int g_E_ENTITY_MSG_ATTACK_BACK = 2;
inline constexpr int g_E_ENTITY_MSG_ATTACK_TURN = 3;
inline constexpr int g_E_ENTITY_MSG_SKILL_TURN = 4;
inline constexpr int g_E_ENTITY_MSG_BEHIT = 5;
inline constexpr int g_E_ENTITY_MSG_MISS = 6;
inline constexpr int g_E_ENTITY_MSG_DIZZY = 7;
inline constexpr int g_E_ENTITY_MSG_WIN = 8;
inline constexpr int g_E_ENTITY_MSG_LOSE = 9;
inline constexpr int g_E_ENTITY_MSG_PAUSE = 10;
inline constexpr int g_E_ENTITY_MSG_RESUME = 11;
inline constexpr int g_E_ENTIEY_MSG_BEHIT_FLY = 12;
inline constexpr int g_E_ENTIEY_MSG_BEHIT_DOWN = 13;
inline constexpr int g_E_ENTIEY_MSG_EAT_START = 14;
inline constexpr int g_E_ENTITY_MSG_EAT_BACK = 15;
inline constexpr int g_E_ENTITY_MSG_STRUGGLE = 16;
inline constexpr int g_E_ENTITY_MSG_TRANSFORM_BACK = 17;
inline constexpr int g_E_ENTITY_MSG_BEHIT_FLY_AND_DOWN = 18;
