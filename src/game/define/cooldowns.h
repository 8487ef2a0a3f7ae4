// Waits of the timed features, in seconds of server time.
#pragma once

inline constexpr double g_Summon_Normal_CD = 600;
inline constexpr double g_Summon_Nice_CD = 86400;

inline constexpr double g_Arena_Fight_CD = 600;
