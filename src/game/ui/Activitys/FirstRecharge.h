// firstRechargeLayer: first recharge (layer 1057).
// Stand-in: the offer comes with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class firstRechargeLayer : public PlaceholderLayer {
public:
    firstRechargeLayer();
};
