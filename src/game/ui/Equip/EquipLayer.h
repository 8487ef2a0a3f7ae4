// equipLayer: the equipment screen (layer 1003).
// Stand-in: the slots and enhancement come with the equipment screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class equipLayer : public PlaceholderLayer {
public:
    equipLayer();
};
