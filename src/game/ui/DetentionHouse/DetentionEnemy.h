// detentionEnemyLayer: a detention room enemy (layer 1026).
// Stand-in: the enemy card comes with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class detentionEnemyLayer : public PlaceholderLayer {
public:
    detentionEnemyLayer(int floor, int room);
};
