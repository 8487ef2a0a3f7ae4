/*
 * Hands the shop row and purchase callback to the placeholder base.
 */
#include "game/ui/Shop/ShopGoods.h"

shopGoodsLayer::shopGoodsLayer(const tables::RowPtr& shopRow, const std::function<void()>& onPurchase)
    : PlaceholderLayer("shopGoodsLayer", {shopRow, onPurchase}) {}
