#include "game/ui/Bag/ItemGainPathLayer.h"

itemGainPathLayer::itemGainPathLayer(int itemId) : PlaceholderLayer("itemGainPathLayer", {itemId}) {}
