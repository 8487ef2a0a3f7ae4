// myFamilyLayer: my family (layer 1061).
// Stand-in: the family page comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class myFamilyLayer : public PlaceholderLayer {
public:
    myFamilyLayer();
};
