// jewelExchangeLayer: the diamond exchange (layer 3606) for coins (2) or strength (3).
// Stand-in: the exchange offer comes with the shop screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class jewelExchangeLayer : public PlaceholderLayer {
public:
    explicit jewelExchangeLayer(int itemId);
};
