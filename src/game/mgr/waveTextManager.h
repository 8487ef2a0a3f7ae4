// waveTextMgr: the floats that rise from the middle of the screen. Two independent queues, each on a
// host layer the manager makes and the caller places:
//  - texts: attribute gains ("生命+12", one per attribute, a new one every 0.4 s) and newly active
//    fate names ("激活缘分：..." every 0.7 s); the host goes 0.6 s after the last one started;
//  - fight-value changes: "+35" or "-35" rising in a panel, each one at once.
// A host that leaves the screen takes its queue with it: nothing it had queued shows afterwards.
#pragma once

#include <string>
#include <vector>

#include "game/base/heroTypes.h"
#include "host/Node.h"

namespace waveTextMgr {

inline constexpr float kAttrInterval = 0.4f;
inline constexpr float kFateInterval = 0.7f;
inline constexpr float kWindDown = 0.6f;
// Texts waiting beyond this many are dropped, oldest first, so a host that never drains stays small.
inline constexpr std::size_t kMaxWaiting = 64;

// Queues attribute gains (kind g_waveType_Attr) and starts showing when idle. Returns the new host
// when this call made it (the caller adds it: smgr::playWaveTxt, or its own screen), null when the
// texts joined the host already showing or nothing was queued.
host::LayerPtr setWaveText(const AttrGainList& gains, int kind);
// Queues fate names (kind g_waveType_Encourage); the same result.
host::LayerPtr setWaveText(const std::vector<std::string>& fateNames);
// Empties the text queue and forgets its host (the team configuration screen, whose host goes with it).
void clearWaveText();
// Queues a signed fight-value change and shows it at once; 0 shows nothing. Returns the new host when
// this call made it, else null. The host removes itself once no change is waiting or rising.
host::LayerPtr setFightValue(int change);

// The attribute text: the letter of the code (a to g for 1 to 7), "+" and the value.
std::string attrText(int code, int value);
// The fight-value text and its font: "+35" in the rise font, "-35" in the fall font.
std::string fightValueText(int change);
const char* fightValueFont(int change);

// Texts waiting to show (diagnostics and tests).
std::size_t waitingTexts();
// Forgets both queues and hosts (the account switch).
void release();

}  // namespace waveTextMgr
