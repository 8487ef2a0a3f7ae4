// fellowAtlasLayer: the hero atlas (layer 1004).
// Stand-in: the atlas pages come with the heroes screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class fellowAtlasLayer : public PlaceholderLayer {
public:
    fellowAtlasLayer();
};
