// rankLayer: leaderboards (layer 1059).
// Stand-in: the boards come with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class rankLayer : public PlaceholderLayer {
public:
    rankLayer();
};
