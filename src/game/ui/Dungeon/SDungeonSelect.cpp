#include "game/ui/Dungeon/SDungeonSelect.h"

SDungenSelectLayer::SDungenSelectLayer() : PlaceholderLayer("SDungenSelectLayer", {}) {}
