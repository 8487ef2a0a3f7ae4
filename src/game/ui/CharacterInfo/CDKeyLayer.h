// CDKeyLayer: the gift-code pop-up (layer 3610).
// Stand-in: the code field comes with the profile screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class CDKeyLayer : public PlaceholderLayer {
public:
    CDKeyLayer();
};
