// fellowLayer: hero development (layer 1001); position and tab 0 when not given.
// Stand-in: the hero pages come with the heroes screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class fellowLayer : public PlaceholderLayer {
public:
    fellowLayer(int position, int tab);
};
