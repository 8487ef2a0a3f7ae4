// dungeonSecondaryLayer: chapter stages (layer 1011); stage index 0 when not given.
// Stand-in: the stage list comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class dungeonSecondaryLayer : public PlaceholderLayer {
public:
    explicit dungeonSecondaryLayer(int stageIndex);
};
