#include "game/ui/DetentionHouse/DetentionEnemy.h"

detentionEnemyLayer::detentionEnemyLayer(int floor, int room)
    : PlaceholderLayer("detentionEnemyLayer", {floor, room}) {}
