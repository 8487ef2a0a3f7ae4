// addNewFellowLayer: the new-hero reveal (layer 4007).
// Stand-in: the reveal comes with the heroes screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class addNewFellowLayer : public PlaceholderLayer {
public:
    explicit addNewFellowLayer(int careerId);
};
