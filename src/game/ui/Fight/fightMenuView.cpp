/*
 * Works out the layout and rules of the battle controls as plain functions of their arguments,
 * with no state kept between calls.
 */
#include "game/ui/Fight/fightMenuView.h"

#include <algorithm>

#include "game/state/stateDefine.h"

namespace fightMenuView {

// With n = 3, w = 102 and a width of 1136, the centres are 678, 568 and 458. An even row has no
// middle portrait, hence the half step: n = 4 gives 733 for p = 1 and 403 for p = 4.
host::Vec2 portraitCentre(int p, int n, float w, float h, float screenWidth) {
    float step = w + kPortraitGap;
    int half = n / 2;  // whole: the middle portrait of an odd row
    float x = screenWidth / 2 + float(half + 1 - p) * step;
    if (n % 2 == 0) x -= step / 2;
    return {x, h / 2};
}

host::Vec2 starCorner(int i, host::Size frame) { return {frame.width - 2 - 10 * float(i - 1), 5}; }

int lookForState(int roleState) {
    if (roleState == g_State_Can_Transform) return kClickable;
    if (roleState >= g_State_Transform_Pre && roleState <= g_State_Transform_Ing) return kQueued;
    return kIdle;
}

bool autoFightAllowed(int accountLevel, int vipLevel) { return accountLevel >= 13 || vipLevel >= 1; }

int shownWaves(int totalWaves) { return std::clamp(totalWaves, 0, kShownWaves); }

std::vector<float> waveDotOffsets(int totalWaves) {
    switch (shownWaves(totalWaves)) {
        case 3: return {-35, 35, 105};
        case 2: return {0, 105};
        case 1: return {105};
        default: return {};
    }
}

float markerOffset(int totalWaves, int entrances) {
    int shown = shownWaves(totalWaves);
    float step = shown == 3 ? 70.0f : shown == 1 ? 0.0f : 105.0f;
    // The opening battle has no wave table and one entrance.
    int steps = std::clamp(entrances, 0, std::max(shown, 1));
    return kMarkerStart + step * float(steps);
}

std::string roundText(int round) { return std::to_string(round) + "/10"; }

}  // namespace fightMenuView
