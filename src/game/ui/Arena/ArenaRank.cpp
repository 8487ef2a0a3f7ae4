/*
 * Sets up the arena ranking as a placeholder without arguments.
 */
#include "game/ui/Arena/ArenaRank.h"

arenaRankLayer::arenaRankLayer() : PlaceholderLayer("arenaRankLayer", {}) {}
