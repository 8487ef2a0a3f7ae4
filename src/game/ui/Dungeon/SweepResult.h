// sweepResultLayer: the sweep result (layer 1015); it opens the level-up pop-up that a sweep's
// level-up left owed.
// Stand-in: the reward list comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class sweepResultLayer : public PlaceholderLayer {
public:
    sweepResultLayer();
    void onEnter() override;

private:
    bool entered_ = false;
};
