#include "game/ui/Dungeon/DungeonSecondary.h"

dungeonSecondaryLayer::dungeonSecondaryLayer(int stageIndex)
    : PlaceholderLayer("dungeonSecondaryLayer", {stageIndex}) {}
