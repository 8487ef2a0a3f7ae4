/*
 * Sets up the first recharge screen as a placeholder without arguments.
 */
#include "game/ui/Activitys/FirstRecharge.h"

firstRechargeLayer::firstRechargeLayer() : PlaceholderLayer("firstRechargeLayer", {}) {}
