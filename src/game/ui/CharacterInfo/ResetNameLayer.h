// resetNameLayer: the rename pop-up (layer 3609).
// Stand-in: the name field comes with the profile screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class resetNameLayer : public PlaceholderLayer {
public:
    resetNameLayer();
};
