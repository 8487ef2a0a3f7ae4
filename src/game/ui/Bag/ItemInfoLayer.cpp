#include "game/ui/Bag/ItemInfoLayer.h"

itemInfoLayer::itemInfoLayer(int infoType, int id, FellowPtr hero)
    : PlaceholderLayer("itemInfoLayer", {infoType, id, hero}) {}
