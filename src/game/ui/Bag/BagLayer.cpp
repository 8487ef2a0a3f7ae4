#include "game/ui/Bag/BagLayer.h"

bagLayer::bagLayer() : PlaceholderLayer("bagLayer", {}) {}
