// familyListLayer: the family list (layer 1060).
// Stand-in: the list comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class familyListLayer : public PlaceholderLayer {
public:
    familyListLayer();
};
