#include "game/ui/Arena/ArenaUI.h"

arenaLayer::arenaLayer() : PlaceholderLayer("arenaLayer", {}) {}
