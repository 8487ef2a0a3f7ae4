// The hero screen's and the atlas's use of the shared tiles: one place that builds a hero tile or a
// skill tile and sets its parts, so the screens read the same whichever tile draws them.
#pragma once

#include <cstdint>

#include "game/base/fellow.h"
#include "game/data/Cell.h"
#include "host/Geometry.h"
#include "host/ui/Widget.h"

namespace fellowTiles {

inline constexpr int kKindFellow = 1;
inline constexpr int kKindUnCalled = 3;

host::ui::WidgetPtr heroTile(std::int64_t careerId, int kind, bool hideLevelAndStars);
host::Size heroTileSize();
void setLevel(host::ui::Widget& tile, int level);
void setStars(host::ui::Widget& tile, int stars);
void setQuality(host::ui::Widget& tile, int quality);
void setFormationFlag(host::ui::Widget& tile, bool shown);
void setTipDot(host::ui::Widget& tile, bool shown);
void gray(host::ui::Widget& tile);

host::ui::WidgetPtr skillTile(const tables::Cell& skillId, const FellowPtr& hero);
// The press-and-hold tooltip of a skill tile on or off.
void setSkillTooltip(host::ui::Widget& tile, bool on);

}  // namespace fellowTiles
