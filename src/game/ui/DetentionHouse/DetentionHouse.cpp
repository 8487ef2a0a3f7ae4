#include "game/ui/DetentionHouse/DetentionHouse.h"

detentionHouseLayer::detentionHouseLayer() : PlaceholderLayer("detentionHouseLayer", {}) {}
