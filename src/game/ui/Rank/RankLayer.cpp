#include "game/ui/Rank/RankLayer.h"

rankLayer::rankLayer() : PlaceholderLayer("rankLayer", {}) {}
