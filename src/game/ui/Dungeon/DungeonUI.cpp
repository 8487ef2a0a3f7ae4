#include "game/ui/Dungeon/DungeonUI.h"

dungeonLayer::dungeonLayer() : PlaceholderLayer("dungeonLayer", {}) {}
