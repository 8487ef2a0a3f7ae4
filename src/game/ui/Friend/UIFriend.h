// friendLayer: friends (layer 1005).
// Stand-in: the friend lists come with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class friendLayer : public PlaceholderLayer {
public:
    friendLayer();
};
