// detentionHouseLayer: the detention house (layer 1025).
// Stand-in: the floors come with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class detentionHouseLayer : public PlaceholderLayer {
public:
    detentionHouseLayer();
};
