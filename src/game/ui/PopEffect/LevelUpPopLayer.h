// levelUpPopLayer: the account level-up pop-up (layer 4001).
// Stand-in: the level and strength figures come with the heroes screens. A tap anywhere closes it;
// closing runs the tutorial's current step and announces newly reached functions.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class levelUpPopLayer : public PlaceholderLayer {
public:
    levelUpPopLayer();
    void close();

private:
    bool closed_ = false;
};
