// summonResultLayer: the summon result (layer 1031).
// Stand-in: the reveal comes with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class summonResultLayer : public PlaceholderLayer {
public:
    summonResultLayer(int count, int summonType, int price, int priceType);
};
