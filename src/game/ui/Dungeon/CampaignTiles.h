// The small portrait and item tiles of the campaign screens: a framed head of a hero or a monster, an
// item's icon with its count, each taking the item tooltip while pressed.
#pragma once

#include <cstdint>

#include "host/ui/Widget.h"

namespace campaignTiles {

inline constexpr float kTileSize = 96;

// Loads the icon sheets the tiles draw from.
void loadSheets();
// A hero's head (DB_career_resouse icon) in a tile frame.
host::ui::WidgetPtr heroTile(std::int64_t careerId);
// A monster's head (its DB_monster_battle look), with its tooltip while pressed.
host::ui::WidgetPtr monsterTile(std::int64_t monsterId);
// An item's icon (DB_item) with its count in the bottom-right corner (none for 0), with its tooltip
// while pressed.
host::ui::WidgetPtr itemTile(std::int64_t itemId, std::int64_t count);

}  // namespace campaignTiles
