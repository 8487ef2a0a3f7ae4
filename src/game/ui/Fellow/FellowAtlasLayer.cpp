#include "game/ui/Fellow/FellowAtlasLayer.h"

fellowAtlasLayer::fellowAtlasLayer() : PlaceholderLayer("fellowAtlasLayer", {}) {}
