// dungeonLayer: story chapters (layer 1010).
// Stand-in: the chapter map comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class dungeonLayer : public PlaceholderLayer {
public:
    dungeonLayer();
};
