/*
 * Names the shop for the placeholder base and passes no arguments.
 */
#include "game/ui/Shop/ShopUI.h"

shopLayer::shopLayer() : PlaceholderLayer("shopLayer", {}) {}
