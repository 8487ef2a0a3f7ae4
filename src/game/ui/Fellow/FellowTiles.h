// The hero screen's and the atlas's use of the shared tiles: one place that builds a hero tile or a
// skill tile and sets its parts, so the screens read the same whichever tile draws them.
#pragma once

#include <cstdint>
#include <functional>

#include "game/base/fellow.h"
#include "game/data/Cell.h"
#include "host/Geometry.h"
#include "host/ui/ScrollView.h"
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

// The owned heroes in a row along a horizontal list, as the hero and equipment screens show them:
// hero i's tile tagged tagBase + i, `inset` from the list's left edge, `listen` given each tile, and the
// heroes in battle marked with the formation flag and, where `dot` says so, the tip dot. True when the
// first hero has a tile.
bool fillHeroStrip(host::ui::ScrollView& list, int tagBase, float inset,
                   const std::function<void(const host::ui::WidgetPtr&)>& listen,
                   const std::function<bool(int index)>& dot);

host::ui::WidgetPtr skillTile(const tables::Cell& skillId, const FellowPtr& hero);
// The press-and-hold tooltip of a skill tile on or off.
void setSkillTooltip(host::ui::Widget& tile, bool on);

}  // namespace fellowTiles
