#include "game/ui/CharacterInfo/ResetHeadLayer.h"

resetHeadLayer::resetHeadLayer(int iconType) : PlaceholderLayer("resetHeadLayer", {iconType}) {}
