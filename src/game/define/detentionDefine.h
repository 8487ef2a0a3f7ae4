// The detention house's two floors.
#pragma once

inline constexpr int g_UpFloorTeam = 1;    // floor 1, the upper floor
inline constexpr int g_DownFloorTeam = 2;  // floor 2, the lower floor
