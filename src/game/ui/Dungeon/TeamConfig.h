// teamConfigLayer: the team line-up (layer 1052).
// Stand-in: the line-up and its battle start come with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class teamConfigLayer : public PlaceholderLayer {
public:
    teamConfigLayer();
};
