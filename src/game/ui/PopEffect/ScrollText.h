// scrollTextLayer: the marquee strip (layer 4009).
// Stand-in: the scrolling text comes with the home screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class scrollTextLayer : public PlaceholderLayer {
public:
    scrollTextLayer();
};
