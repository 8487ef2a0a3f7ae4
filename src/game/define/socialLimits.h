// Limits of friends and chat that the client and the game server both hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/define/GlobalDefine.h"

// A world line is free while the day's count of world lines sent is at most g_Chat_FreeWorldCount
// (with 10 sent the next is still free, with 11 it costs); each one after costs g_Chat_WorldCost
// diamonds. Family lines are free.
inline constexpr std::int64_t g_Chat_FreeWorldCount = 10;
inline constexpr std::int64_t g_Chat_WorldCost = 10;
// The longest chat line, in characters.
inline constexpr std::size_t g_Chat_MaxChars = 256;
// The longest name a friend search sends, in characters.
inline constexpr std::size_t g_Friend_SearchMaxChars = 32;

// The diamonds a line costs on a channel after `sentToday` world lines today; -1 for an unknown channel.
constexpr std::int64_t chatCost(int channel, std::int64_t sentToday) {
    if (channel == g_ChatType_Famliy) return 0;
    if (channel != g_ChatType_World) return -1;
    return sentToday > g_Chat_FreeWorldCount ? g_Chat_WorldCost : 0;
}
