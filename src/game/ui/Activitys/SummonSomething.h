// summonLayer: summon (layer 1030).
// Stand-in: the summon offers come with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class summonLayer : public PlaceholderLayer {
public:
    summonLayer();
};
