// detentionRuleLayer: detention rules (layer 1027).
// Stand-in: the rule text comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class detentionRuleLayer : public PlaceholderLayer {
public:
    detentionRuleLayer();
};
