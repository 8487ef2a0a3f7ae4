// familyRewardLayer: family welfare (layer 1064).
// Stand-in: the welfare page comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class familyRewardLayer : public PlaceholderLayer {
public:
    familyRewardLayer();
};
