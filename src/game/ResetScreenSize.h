// Screen fitting: the frame size at start picks a size type and a show-all design resolution.
#pragma once

#include "host/Geometry.h"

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

// The size type chosen at start, and the visible size after fitting.
inline int g_SCREEN_SIZE_TYPE = g_SIZE_ANDROID_UNKONW;
inline host::Size g_GameVisibleSize{};

struct ScreenFit {
    int sizeType;
    host::Size design;
};

// The first matching row of the fitting table for a frame size.
ScreenFit fitScreen(host::Size frame);
// Fits the director's current frame: sets the design resolution, g_SCREEN_SIZE_TYPE and g_GameVisibleSize.
void resetScreenSize();
