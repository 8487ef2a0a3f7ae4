// arenaRuleLayer: arena rules (layer 1021).
// Stand-in: the rule text comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class arenaRuleLayer : public PlaceholderLayer {
public:
    arenaRuleLayer();
};
