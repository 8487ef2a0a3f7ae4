// What the battle controls show and what their taps may do, apart from their widgets: the portrait
// row, the look of a portrait for a fighter's state, the stars' places, the automatic-fighting gate,
// the wave dots and marker, the round label.
#pragma once

#include <string>
#include <vector>

#include "host/Geometry.h"

namespace fightMenuView {

// A portrait's state entry.
inline constexpr int kIdle = 1;
inline constexpr int kClickable = 2;
inline constexpr int kQueued = 3;

// The portrait frames are 102 by 102 units, 8 apart; the opening battle's dialogue points at them by
// the same rule.
inline constexpr float kPortraitSize = 102;
inline constexpr float kPortraitGap = 8;

// The centre of position p's portrait (1..n) in a row of n portraits of w by h on a screen of the
// given width: centred on the bottom edge, position 1 rightmost.
host::Vec2 portraitCentre(int p, int n, float w, float h, float screenWidth);

// Star i (from 1) of a portrait: its right edge and bottom in the frame's own space.
host::Vec2 starCorner(int i, host::Size frame);

// The look a portrait takes for its fighter's battle state when the portraits are rebuilt (back to
// manual fighting): clickable, queued or idle.
int lookForState(int roleState);

// Whether the player may switch automatic fighting on.
bool autoFightAllowed(int accountLevel, int vipLevel);
inline constexpr const char* kAutoFightLocked = "等级达到13级或者vip1级开启";

// The waves the bar shows: a stage with more than three waves shows three dots and the marker stops on
// the last.
inline constexpr int kShownWaves = 3;
int shownWaves(int totalWaves);
// The dots' horizontal offsets from the bar's centre, the last wave's last.
std::vector<float> waveDotOffsets(int totalWaves);
// Where the marker stands, from the bar's centre, after k entrances.
inline constexpr float kMarkerStart = -105;
float markerOffset(int totalWaves, int entrances);

std::string roundText(int round);

}  // namespace fightMenuView
