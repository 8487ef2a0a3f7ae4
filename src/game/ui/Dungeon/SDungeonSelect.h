// SDungenSelectLayer: special dungeon by weekday (layer 1013).
// Stand-in: the weekday list comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class SDungenSelectLayer : public PlaceholderLayer {
public:
    SDungenSelectLayer();
};
