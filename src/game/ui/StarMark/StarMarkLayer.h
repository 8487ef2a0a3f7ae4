// starMarkLayer: the star-mark track (layer 1058).
// Stand-in: the track comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class starMarkLayer : public PlaceholderLayer {
public:
    starMarkLayer();
};
