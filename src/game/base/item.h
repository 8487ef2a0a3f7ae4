// item: one bag entry, an item id with its count and the server's bag position.
#pragma once

#include <cstdint>
#include <memory>

#include "game/data/Cell.h"
#include "game/data/ConfigTableRow.h"

struct ItemBaseInfo {
    std::int64_t itemId = 0;
    std::int64_t itemCount = 0;
    std::int64_t itemPos = 0;  // the server's bag position, sent back as item_pos
    int enhanceLvl = 0;
};

class item {
public:
    explicit item(std::int64_t itemId);

    void initItemInfo(std::int64_t itemId);
    // The item's DB_item row; null when the table has none.
    const tables::RowPtr& getItemData() const { return itemData; }
    ItemBaseInfo& getItemBaseInfo() { return itemBaseInfo; }
    const ItemBaseInfo& getItemBaseInfo() const { return itemBaseInfo; }
    // Adds a positive n; otherwise subtracts, never below 0.
    void modifyItemCount(std::int64_t n);
    // The DB_item type (11 gift, 12 consumable, 13 soul stone, 1..8 virtual); 0 without a row.
    int itemType() const;
    int quality() const;

    ItemBaseInfo itemBaseInfo;
    tables::RowPtr itemData;  // rows are immutable: the shared row is the entry's own view
};

using ItemPtr = std::shared_ptr<item>;
