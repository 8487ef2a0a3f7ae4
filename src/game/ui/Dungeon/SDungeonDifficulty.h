// SDungenDifficultyLayer: the special stage picker (layer 1014).
// Stand-in: the stage picker comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class SDungenDifficultyLayer : public PlaceholderLayer {
public:
    SDungenDifficultyLayer();
};
