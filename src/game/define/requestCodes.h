// Request codes of the game server: six-digit texts that end a request's URL (the game-server address
// followed by the code). The first two digits name the feature group, the last four the operation.
#pragma once

inline constexpr const char* g_C2G_REQ_RECONNECT_GAME = "100002";
inline constexpr const char* g_C2G_REQ_SET_GUIDE_ID = "240001";
inline constexpr const char* g_C2G_REQ_GET_CHARACTER_BASE_INFO = "110002";
inline constexpr const char* g_C2G_REQ_GET_BAG_INFO = "110003";
inline constexpr const char* g_C2G_REQ_SELL_BAG_ITEM = "110004";
inline constexpr const char* g_C2G_REQ_RESET_HEAD = "110007";
inline constexpr const char* g_C2G_REQ_RESET_NAME = "110008";
inline constexpr const char* g_C2G_REQ_CALL_FELLOW = "110009";
inline constexpr const char* g_C2G_REQ_CHARACTER_LEVEL_UP = "120001";
inline constexpr const char* g_C2G_REQ_GET_FELLOW_LIST = "120002";
inline constexpr const char* g_C2G_REQ_FELLOW_LEVEL_UP = "120003";
inline constexpr const char* g_C2G_REQ_FELLOW_STAR_UP = "120004";
inline constexpr const char* g_C2G_REQ_FELLOW_EVOLUTION = "120005";
inline constexpr const char* g_C2G_REQ_FELLOW_SKILL_LEVEL_UP = "120006";
inline constexpr const char* g_C2G_REQ_FELLOW_EQUIP_LEVEL_UP = "120007";
inline constexpr const char* g_C2G_REQ_FELLOW_EQUIP_AUTO_LEVEL_UP = "120008";
inline constexpr const char* g_C2G_REQ_FELLOW_EQUIP_EVOLUTION = "120009";
inline constexpr const char* g_C2G_REQ_ARENA_ADJUST_TEAM = "170002";
inline constexpr const char* g_C2G_REQ_USE_GIFT_ITEM = "210001";
inline constexpr const char* g_C2G_REQ_GET_CDKEY_REWARD = "270001";
