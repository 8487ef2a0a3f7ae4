// arenaPlayerTips: the player card of a ranking row (layer 1098).
// Stand-in: the card and the row type come with the game modes.
#pragma once

#include <any>

#include "game/ui/PlaceholderLayer.h"

class arenaPlayerTips : public PlaceholderLayer {
public:
    explicit arenaPlayerTips(std::any rankingRow);
};
