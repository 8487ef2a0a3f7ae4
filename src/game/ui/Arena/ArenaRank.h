// arenaRankLayer: the arena ranking (layer 1022).
// Stand-in: the ranking list comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class arenaRankLayer : public PlaceholderLayer {
public:
    arenaRankLayer();
};
