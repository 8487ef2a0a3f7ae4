// loseLayer: the defeat screen (layer 3504), opened by the battle engine.
// Stand-in: the advice to grow stronger comes with the battle screens; its button (tag 100) ends the
// battle's presentation.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class loseLayer : public PlaceholderLayer {
public:
    static constexpr int kLeaveButtonTag = 100;
    loseLayer();
};
