#include "game/ui/Shop/ShopGoods.h"

shopGoodsLayer::shopGoodsLayer(tables::RowPtr shopRow, std::function<void()> onPurchase)
    : PlaceholderLayer("shopGoodsLayer", {shopRow, onPurchase}) {}
