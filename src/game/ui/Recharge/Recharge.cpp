/*
 * Hands the page and the screen name to the placeholder base.
 */
#include "game/ui/Recharge/Recharge.h"

rechargeLayer::rechargeLayer(int page) : PlaceholderLayer("rechargeLayer", {page}) {}
