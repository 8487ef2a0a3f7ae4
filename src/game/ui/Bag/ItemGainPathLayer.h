// itemGainPathLayer: where to get an item (layer 3603).
// Stand-in: the gain paths come with the heroes and items screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class itemGainPathLayer : public PlaceholderLayer {
public:
    explicit itemGainPathLayer(int itemId);
};
