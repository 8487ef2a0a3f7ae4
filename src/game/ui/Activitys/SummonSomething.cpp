/*
 * Sets up the summon screen as a placeholder without arguments.
 */
#include "game/ui/Activitys/SummonSomething.h"

summonLayer::summonLayer() : PlaceholderLayer("summonLayer", {}) {}
