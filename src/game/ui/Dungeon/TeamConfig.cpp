#include "game/ui/Dungeon/TeamConfig.h"

teamConfigLayer::teamConfigLayer() : PlaceholderLayer("teamConfigLayer", {}) {}
