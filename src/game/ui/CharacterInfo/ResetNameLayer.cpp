#include "game/ui/CharacterInfo/ResetNameLayer.h"

resetNameLayer::resetNameLayer() : PlaceholderLayer("resetNameLayer", {}) {}
