/*
 * Sets up the arena fight history as a placeholder without arguments.
 */
#include "game/ui/Arena/ArenaFightHistory.h"

arenaFightHistoryLayer::arenaFightHistoryLayer() : PlaceholderLayer("arenaFightHistoryLayer", {}) {}
