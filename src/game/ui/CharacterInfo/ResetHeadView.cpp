/*
 * Works out, without touching a widget, which ids the picker offers, where their tiles stand and
 * what a tap leads to. The length of tilesFor's list is the n that contentHeight expects, and
 * tileFromTop places the same tiles by a position counted from 1. Both geometry functions use one
 * row count, so height and positions agree. Nothing is kept between calls.
 */
#include "game/ui/CharacterInfo/ResetHeadView.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/data/DBModules.h"

namespace resetHeadView {

namespace {
constexpr int kColumns = 3;
constexpr float kColumnWidth = 160, kFirstColumn = 120, kRowHeight = 125;
constexpr float kAvatarFirstRow = 45, kEmblemContentExtra = 40, kEmblemFirstRow = -40;

// Rounds up to whole rows: 7 tiles give (7 + 2) / 3 = 3, and 0 tiles give 0.
int rows(int n) { return (n + kColumns - 1) / kColumns; }

// Starts from 1, so an empty table still gives tilesFor a valid upper bound for its clamp.
std::int64_t highestEmblemLevel() {
    std::int64_t top = 1;
    for (const auto& row : DB_corps_head::module().rows())
        top = std::max(top, (*row)[DB_corps_head::col::level].integer());
    return top;
}
}  // namespace

std::vector<std::int64_t> tilesFor(int kind, std::optional<std::int64_t> familyLevel) {
    std::vector<std::int64_t> out;
    if (kind == g_Icon_Type_Character) {
        for (auto id : player::getAvaillableHeadTable()) out.push_back(id);
        return out;
    }
    if (kind != g_Icon_Type_Reset_Family && kind != g_Icon_Type_Create_Family) return out;
    DB_corps_head::load();
    std::int64_t last = kind == g_Icon_Type_Create_Family
                            ? 1
                            : std::clamp<std::int64_t>(familyLevel.value_or(1), 1, highestEmblemLevel());
    // Going level by level groups the ids by rising level, whatever order the table's rows have.
    for (std::int64_t level = 1; level <= last; ++level)
        for (const auto& row : DB_corps_head::getArrDataByField(DB_corps_head::col::level, level))
            out.push_back((*row)[DB_corps_head::col::id].integer());
    return out;
}

float contentHeight(int kind, int n, float viewHeight) {
    float h = kind == g_Icon_Type_Character ? float(rows(n)) * kRowHeight + kRowHeight
                                            : float(rows(n)) * kRowHeight + kEmblemContentExtra;
    return std::max(h, viewHeight);
}

host::Vec2 tileFromTop(int kind, int k) {
    float x = float((k - 1) % kColumns) * kColumnWidth + kFirstColumn;
    // Tile 4 opens the second row: x is 120 and row is 250, so y is 295 for an avatar and 210 for
    // an emblem.
    float row = float(rows(k)) * kRowHeight;
    return {x, kind == g_Icon_Type_Character ? kAvatarFirstRow + row : row + kEmblemFirstRow};
}

Tap onTap(int kind, std::int64_t id, std::int64_t currentAvatar) {
    if (id < kFirstTileTag || id > kLastTileTag) return Tap::Nothing;
    switch (kind) {
        case g_Icon_Type_Character: return id == currentAvatar ? Tap::Close : Tap::SendAvatar;
        case g_Icon_Type_Reset_Family: return Tap::SendEmblem;
        case g_Icon_Type_Create_Family: return Tap::HandBackEmblem;
        default: return Tap::Nothing;
    }
}

}  // namespace resetHeadView
