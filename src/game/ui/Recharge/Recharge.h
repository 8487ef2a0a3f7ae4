// rechargeLayer: recharge and VIP (layer 1099); page 52 privileges, 53 tiers, 0 when not given.
// Stand-in: the pages come with the recharge screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class rechargeLayer : public PlaceholderLayer {
public:
    explicit rechargeLayer(int page);
};
