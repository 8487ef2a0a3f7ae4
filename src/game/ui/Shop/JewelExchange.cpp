/*
 * Hands the item id and the screen name to the placeholder base.
 */
#include "game/ui/Shop/JewelExchange.h"

jewelExchangeLayer::jewelExchangeLayer(int itemId) : PlaceholderLayer("jewelExchangeLayer", {itemId}) {}
