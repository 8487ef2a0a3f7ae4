// checkInRuleLayer: check-in rules (layer 1041); the top bar's back and close buttons are hidden while
// it shows.
// Stand-in: the rule text comes with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class checkInRuleLayer : public PlaceholderLayer {
public:
    checkInRuleLayer();
    void onEnter() override;
    void onExit() override;
};
