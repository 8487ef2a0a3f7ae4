/*
 * Sets up the arena rules as a placeholder without arguments.
 */
#include "game/ui/Arena/ArenaRule.h"

arenaRuleLayer::arenaRuleLayer() : PlaceholderLayer("arenaRuleLayer", {}) {}
