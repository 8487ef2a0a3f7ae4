// What a build is: its distribution channel (partner id), its game id, and the debug switch.
#pragma once

inline constexpr bool g_debug_mode = true;

// Distribution-channel ids.
inline constexpr int g_PartnerId_Origin = 0;
inline constexpr int g_PartnerId_TEST = 1;
inline constexpr int g_PartnerId_TX = 2;
inline constexpr int g_PartnerId_XM = 8;
inline constexpr int g_PartnerId_Velmora = 9;
inline constexpr int g_PartnerId_UC = 9;
inline constexpr int g_PartnerId_360 = 11;
inline constexpr int g_PartnerId_PP = 12;
inline constexpr int g_PartnerId_BAIDU = 13;
inline constexpr int g_PartnerId_DOWNJOY = 15;
inline constexpr int g_PartnerId_YOUKU = 21;
inline constexpr int g_PartnerId_GUOPAN = 26;
inline constexpr int g_PartnerId_IOS = 1002;
inline constexpr int g_PartnerId_LENOVO = 1027;
inline constexpr int g_PartnerId_OPPO = 1028;
inline constexpr int g_PartnerId_HUAWEI = 1029;
inline constexpr int g_PartnerId_KUGOU = 1030;
inline constexpr int g_PartnerId_MUZHIWAN = 1040;

// Game ids.
inline constexpr int g_Game_ID_Oskelt = 0;    // own accounts
inline constexpr int g_Game_ID_Velmora = 1;   // the publisher's channel SDK
inline constexpr int g_Game_ID_AppStore = 2;  // own accounts with app-store payment
