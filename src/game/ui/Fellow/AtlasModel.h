// What the hero atlas shows: every playable hero as a card in one of three states, the order of the
// cards, where each stands in the scroll view, and each card's soul-stone progress. A hero's soul
// stone is the item its career row names in material_id; counts, the summon and the gain path all use
// that item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/player.h"

namespace fellowView {

enum class AtlasCardState { Summonable = 1, Owned = 2, ShortOfStones = 3 };

inline constexpr const char* kFewSoulStonesToast = "魂石不足";
inline constexpr const char* kBadStoneCostToast = "魂石消耗不正确";

struct AtlasLists {
    IdList summonable, owned, shortOf;
};
// Every career id of both factions in its list, each list in its order.
AtlasLists buildAtlasLists();
AtlasCardState atlasState(std::int64_t careerId);

// The career's soul stone (its material_id; 0 without a row) and the bag's count of it.
std::int64_t atlasStoneOf(std::int64_t careerId);
std::int64_t atlasStonesHeld(std::int64_t careerId);

inline constexpr float kCardRowStep = 150;
inline constexpr float kCardColumnStep = 378;
inline constexpr float kCardFirstX = 191;
inline constexpr float kShortDrop = 80;
inline constexpr float kDividerAbove = 115;

struct AtlasCardPlace {
    std::int64_t careerId = 0;
    AtlasCardState state = AtlasCardState::ShortOfStones;
    float x = 0, y = 0;  // the card's centre in the content
};
struct AtlasPlan {
    float contentHeight = 0;
    bool bounce = false;
    std::vector<AtlasCardPlace> cards;
    std::optional<float> dividerY;  // above the first short card, when there is one
};
AtlasPlan planAtlas(const AtlasLists& lists, float viewHeight);

// A card's progress bar: full with a caption, or a count of held against needed.
struct AtlasProgress {
    bool full = false;
    std::string caption;  // the full bar's caption image
    std::int64_t held = 0, needed = 0;
    int percent = 0;
    bool barShown = true;
    bool plusButton = false;
};
AtlasProgress atlasProgress(std::int64_t careerId, AtlasCardState state);

}  // namespace fellowView
