// UIFight: the battlefield (layer 3500), built by the battle builder with a DB_BGConfig background id.
// Stand-in: the background layers, its music and the screen shakes come with the battle screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class UIFight : public PlaceholderLayer {
public:
    explicit UIFight(int backgroundId);
    int getBackgroundId() const { return backgroundId_; }

private:
    int backgroundId_;
};
