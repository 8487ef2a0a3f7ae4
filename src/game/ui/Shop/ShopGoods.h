// shopGoodsLayer: goods purchase (layer 3607) of a DB_shop row.
// Stand-in: the purchase form comes with the shop screens.
#pragma once

#include <functional>

#include "game/data/ConfigTableRow.h"
#include "game/ui/PlaceholderLayer.h"

class shopGoodsLayer : public PlaceholderLayer {
public:
    shopGoodsLayer(const tables::RowPtr& shopRow, const std::function<void()>& onPurchase);
};
