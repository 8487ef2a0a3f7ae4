/*
 * Sets up the summon result placeholder, passing on its four numbers in order.
 */
#include "game/ui/Activitys/SummonResult.h"

summonResultLayer::summonResultLayer(int count, int summonType, int price, int priceType)
    : PlaceholderLayer("summonResultLayer", {count, summonType, price, priceType}) {}
