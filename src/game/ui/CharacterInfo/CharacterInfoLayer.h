// characterInfoLayer: the profile card (layer 3605).
// Stand-in: the card comes with the profile screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class characterInfoLayer : public PlaceholderLayer {
public:
    characterInfoLayer();
};
