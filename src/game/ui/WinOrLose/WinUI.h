// winLayer: the victory screen (layer 3503), opened by the battle engine.
// Stand-in: the stars and rewards come with the battle screens; its button (tag 100) ends the battle's
// presentation, and it opens the level-up pop-up that a level-up during the battle left owed.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class winLayer : public PlaceholderLayer {
public:
    static constexpr int kLeaveButtonTag = 100;
    winLayer();
    void onEnter() override;

private:
    bool entered_ = false;
};
