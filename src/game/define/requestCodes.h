// Request codes of the game server: six-digit texts that end a request's URL (the game-server address
// followed by the code). The first two digits name the feature group, the last four the operation.
#pragma once

inline constexpr const char* g_C2G_REQ_RECONNECT_GAME = "100002";
inline constexpr const char* g_C2G_REQ_SET_GUIDE_ID = "240001";
