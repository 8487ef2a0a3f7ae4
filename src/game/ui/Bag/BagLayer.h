// bagLayer: the bag screen (layer 1000).
// Stand-in: the item grid and its sell pop-up come with the heroes and items screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class bagLayer : public PlaceholderLayer {
public:
    bagLayer();
};
