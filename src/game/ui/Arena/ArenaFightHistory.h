// arenaFightHistoryLayer: the arena fight history (layer 1023).
// Stand-in: the history list comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class arenaFightHistoryLayer : public PlaceholderLayer {
public:
    arenaFightHistoryLayer();
};
