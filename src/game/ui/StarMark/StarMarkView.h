// What the star-mark screen shows and decides, apart from its widgets: the card positions, each card's
// face for the current tier, the next level's cost, the checks of opening a card and the attribute
// gains a new level floats.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/Geometry.h"

namespace starMark {

inline constexpr int kCards = 7;
inline constexpr int kTierSize = 7;
inline constexpr const char* kFaceDown = "ui_xinhen_paimian_wenhao.png";

// Card i (1 to 7) from the holder's centre: six around a ring clockwise from the top, the seventh in
// the middle.
host::Vec2 cardPosition(int card);
int tierOf(int level);
// The face a card shows now: the image of the level it gave when open, else the face-down one.
std::string cardFace(int card);
// The image of a level ("" when the level has no row).
std::string levelFace(int level);

struct Cost {
    bool exists = false;  // false at the last level
    int stars = 0;
    long long coin = 0;
};
// The cost of the level after the current one.
Cost nextCost();

enum class Open { AlreadyOpen, TrackFull, NoStars, NoCoin, Send };
Open checkOpen(int card);

// The four attribute values of a level (zeros at level 0 or a missing row).
std::vector<int> attributes(int level);
// The positive gains of the level over the one before, as (attribute code, value) in code order.
std::vector<std::pair<int, int>> gains(int level);

}  // namespace starMark
