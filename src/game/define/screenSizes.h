// Screen size types: the device family the frame size at start is taken for.
#pragma once

inline constexpr int g_SIZE_IPHONE_HD = 0;
inline constexpr int g_SIZE_IPHONE_5S = 1;
inline constexpr int g_SIZE_IPAD_NORMAL = 2;
inline constexpr int g_SIZE_IPAD_HD = 3;
inline constexpr int g_SIZE_ANDROID_NOR_01 = 4;
inline constexpr int g_SIZE_ANDROID_NOR_02 = 5;
inline constexpr int g_SIZE_ANDROID_NOR_03 = 6;
inline constexpr int g_SIZE_ANDROID_MID_01 = 7;
inline constexpr int g_SIZE_ANDROID_HD_01 = 8;
inline constexpr int g_SIZE_ANDROID_HD_02 = 9;
inline constexpr int g_SIZE_ANDROID_HD_03 = 10;
inline constexpr int g_SIZE_ANDROID_HD_04 = 11;
inline constexpr int g_SIZE_IPHONE6 = 12;
inline constexpr int g_SIZE_ANDROID_UNKONW = 13;
