/*
 * Sets up the player card as a placeholder carrying its ranking row.
 */
#include "game/ui/Arena/ArenaPlayerTips.h"

arenaPlayerTips::arenaPlayerTips(std::any rankingRow) : PlaceholderLayer("arenaPlayerTips", {rankingRow}) {}
