#include "game/ui/CharacterInfo/CharacterInfoLayer.h"

characterInfoLayer::characterInfoLayer() : PlaceholderLayer("characterInfoLayer", {}) {}
