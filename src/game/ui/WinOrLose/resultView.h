// What the result screens show and what their taps do, apart from their widgets: the player's
// experience bar, the entrance timelines, which tutorial steps the victory screen serves and what a
// tutorial tap there does.
#pragma once

#include <cstdint>
#include <optional>

#include "game/data/ConfigTableRow.h"
#include "host/Geometry.h"

namespace resultView {

// The player's bar in percent for the account's cumulative experience at a level, from the level
// table; none when the level has no row or its experience to the next level is not positive (the bar
// then keeps its value).
std::optional<float> playerExpPercent(std::int64_t exp, int level);
// The same from the numbers of the two rows: the experience at the end of the level before (none when
// that row is missing) and the experience of this level.
std::optional<float> expPercent(std::int64_t exp, int level, std::optional<std::int64_t> expBefore,
                                std::int64_t perExp);

// Whether the victory screen serves the step of this row: a step of layer 3503 and class "winLayer".
bool servesGuideRow(const tables::RowPtr& row);

// What a tutorial tap on the victory screen does at a step.
enum class GuideTap { Nothing, LeaveAndJump, Advance };
GuideTap guideTap(int step);

// The overlay's tap area: the guided widget's rectangle when there is one; a step that points at no
// continue button (widget tag 101) gets an area no touch reaches.
inline constexpr int kContinueTag = 101;
host::Rect guideTapArea(int widgetTag, std::optional<host::Rect> widgetRect, host::Rect visible);

// Hero tiles show the level before the battle's gain, with a bar that fills, after the fights that
// give heroes experience: a story stage and a special dungeon.
bool showsHeroGain(int fightKind);

// Victory entrance: when star i (from 1) starts its stamp, in seconds from the entry.
float starStart(int i);
inline constexpr float kStarStamp = 0.2f;
inline constexpr int kMaxStars = 3;
inline constexpr float kSlide = 60;

// Defeat entrance: when the k-th (from 1) of its two lower panels that the layout has comes in.
float losePanelStart(int k);

}  // namespace resultView
