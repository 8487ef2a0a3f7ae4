/*
 * Ties an item id to its DB_item row and keeps its count; the type and quality are read from the
 * row on demand.
 */
#include "game/base/item.h"

#include <algorithm>

#include "game/data/DBModules.h"

item::item(std::int64_t itemId) { initItemInfo(itemId); }

void item::initItemInfo(std::int64_t itemId) {
    // Loading an id also resets the count and position to 0, so set them afterwards.
    itemBaseInfo = ItemBaseInfo{itemId, 0, 0, 0};
    itemData = DB_item::getDataById(itemId);
}

void item::modifyItemCount(std::int64_t n) {
    if (n > 0)
        itemBaseInfo.itemCount += n;
    else
        itemBaseInfo.itemCount = std::max<std::int64_t>(0, itemBaseInfo.itemCount + n);
}

int item::itemType() const { return itemData ? int((*itemData)[DB_item::col::type].integer()) : 0; }
int item::quality() const { return itemData ? int((*itemData)[DB_item::col::quality].integer()) : 0; }
