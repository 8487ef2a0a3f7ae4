#include "game/ui/CharacterInfo/CDKeyLayer.h"

CDKeyLayer::CDKeyLayer() : PlaceholderLayer("CDKeyLayer", {}) {}
