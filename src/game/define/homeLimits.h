// The home scene's limits: the marquee's repeats and showings, the coffee cup's hours and rewards.
#pragma once

#include <cstddef>
#include <cstdint>

// Limits on a schedule from the server: the repeats of one row and the showings of a whole reply.
inline constexpr std::int64_t g_Marquee_Max_Repeats = 100;
inline constexpr std::size_t g_Marquee_Max_Showings = 1000;
// The coffee cup lights at every full hour from this hour on.
inline constexpr int g_Coffee_First_Hour = 8;
// The reward dialog draws at most this many entries.
inline constexpr std::int64_t g_Coffee_Max_Rewards = 8;
