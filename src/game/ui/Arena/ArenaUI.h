// arenaLayer: the arena (layer 1020).
// Stand-in: the opponents come with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class arenaLayer : public PlaceholderLayer {
public:
    arenaLayer();
};
