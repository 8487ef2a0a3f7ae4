// bag: the container of bag entries, one per item id, in display order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/base/item.h"

class bag {
public:
    bag(int type, int capacity);

    void setBagType(int type) { bagType = type; }
    int getBagType() const { return bagType; }
    void setBagGrid(int capacity) { maxBagGrid = capacity; }
    void initBagInfo(int type, int capacity);

    // A new entry (count raised by count) or count added to the entry of the same id. Items without a
    // DB_item row are ignored.
    void addItemToBag(const ItemPtr& entry, std::int64_t count);
    void removeIdFromIdList(const std::string& idText);
    // Changes the entry's count; removes the entry at 0 or less.
    void modifyItemCountByItemId(std::int64_t itemId, std::int64_t delta);
    ItemPtr GetBagItemByItemId(std::int64_t itemId) const;
    // The entry at that display position (from 1), or null.
    ItemPtr getBagItemByItemIndex(std::int64_t index) const;
    // Higher quality first; ties keep their order.
    void itemSortByQuality();
    std::size_t getItemIDListLen() const { return bagItemIDList.size(); }

    int bagType = 0;
    int maxBagGrid = 0;
    std::unordered_map<std::string, ItemPtr> bagItemList;  // "id_" + item id
    std::vector<std::string> bagItemIDList;                // item ids as text, display order

    static std::string key(std::int64_t itemId) { return "id_" + std::to_string(itemId); }
};

using BagPtr = std::shared_ptr<bag>;
