/*
 * Holds a bag's items in a map keyed by "id_" plus the decimal id, beside a list of id texts that
 * gives their order. Adding and removing must change both together, and also tell bagMgr, whose
 * per-type tally moves by one per distinct entry, not by item count.
 */
#include "game/base/bag.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/data/Cell.h"
#include "game/mgr/bagManager.h"

bag::bag(int type, int capacity) { initBagInfo(type, capacity); }

void bag::initBagInfo(int type, int capacity) {
    bagType = type;
    maxBagGrid = capacity;
    bagItemList.clear();
    bagItemIDList.clear();
}

// An id already held only has its count changed; the entry passed in is then not stored. An entry
// that is null or has no item data is ignored.
void bag::addItemToBag(const ItemPtr& entry, std::int64_t count) {
    if (!entry || !entry->getItemData()) return;
    std::int64_t id = entry->getItemBaseInfo().itemId;
    if (auto have = GetBagItemByItemId(id)) {
        // A negative grant (a reward row that takes items away) that empties the entry removes it, as
        // a spending does: an entry of count 0 would read as held.
        if (count < 0)
            modifyItemCountByItemId(id, count);
        else
            have->modifyItemCount(count);
    } else {
        // Added to the count the entry already carries: one arriving with 2 and a count of 3 is
        // held as 5.
        entry->getItemBaseInfo().itemCount += count;
        bagItemList[key(id)] = entry;
        bagItemIDList.push_back(std::to_string(id));
        bagMgr::updateItemCountList(entry->itemType(), 1);
    }
    if (entry->itemType() == g_Bag_SoulStone) player::JudgeFellowCanCallByFellowId(id);
}

// Walks backwards so that an erase does not shift indexes still to be visited. The map entry must
// still exist here, since its type is needed for the tally.
void bag::removeIdFromIdList(const std::string& idText) {
    for (auto i = bagItemIDList.size(); i-- > 0;) {
        if (bagItemIDList[i] != idText) continue;
        bagItemIDList.erase(bagItemIDList.begin() + std::ptrdiff_t(i));
        auto it = bagItemList.find("id_" + idText);
        if (it != bagItemList.end()) bagMgr::updateItemCountList(it->second->itemType(), -1);
    }
}

// delta is signed: -5 on a count of 5 leaves 0, and the entry goes. An id not held does nothing.
void bag::modifyItemCountByItemId(std::int64_t itemId, std::int64_t delta) {
    auto entry = GetBagItemByItemId(itemId);
    if (!entry) return;
    entry->modifyItemCount(delta);
    if (entry->getItemBaseInfo().itemCount > 0) return;
    removeIdFromIdList(std::to_string(itemId));
    bagItemList.erase(key(itemId));
}

ItemPtr bag::GetBagItemByItemId(std::int64_t itemId) const {
    auto it = bagItemList.find(key(itemId));
    return it == bagItemList.end() ? nullptr : it->second;
}

// index counts from 1 in the list's current order; outside the range the result is null.
ItemPtr bag::getBagItemByItemIndex(std::int64_t index) const {
    if (index < 1 || index > std::int64_t(bagItemIDList.size())) return nullptr;
    auto it = bagItemList.find("id_" + bagItemIDList[std::size_t(index - 1)]);
    return it == bagItemList.end() ? nullptr : it->second;
}

// Highest quality first, with ties keeping their order. Only the id list moves, so an index taken
// before the sort may name another item after it.
void bag::itemSortByQuality() {
    auto quality = [this](const std::string& id) {
        auto it = bagItemList.find("id_" + id);
        return it == bagItemList.end() ? -1 : it->second->quality();
    };
    std::stable_sort(bagItemIDList.begin(), bagItemIDList.end(),
                     [&](const std::string& a, const std::string& b) { return quality(a) > quality(b); });
}
