// itemInfoLayer: the item, monster or skill tooltip (layer 4006).
// Stand-in: the tooltip comes with the heroes and items screens.
#pragma once

#include "game/base/fellow.h"
#include "game/ui/PlaceholderLayer.h"

class itemInfoLayer : public PlaceholderLayer {
public:
    itemInfoLayer(int infoType, int id, FellowPtr hero);
};
