// Effect kinds: the directions of a shake and the kinds of a floating number.
#pragma once

inline constexpr int g_Shake_Vertical = 1;
inline constexpr int g_Shake_Horizontal = 2;
inline constexpr int g_Shake_Circle = 3;
inline constexpr int g_Shake_Slanting = 4;

inline constexpr int g_Blood_Up = 1;
inline constexpr int g_Blood_Down = 2;
inline constexpr int g_Blood_Crit = 3;
