// shopLayer: the shop (layer 1096).
// Stand-in: the goods come with the shop screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class shopLayer : public PlaceholderLayer {
public:
    shopLayer();
};
