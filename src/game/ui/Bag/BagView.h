// What the bag screen and its sell pop-up show and do, apart from their widgets: the entries of a
// page, where the n-th tile stands, what the panel shows of the selected item, what the use button
// does, what a refresh has to redraw, and the sale with its count.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/item.h"
#include "host/Geometry.h"

namespace bagView {

inline constexpr int kPageCount = 4;
inline constexpr int kColumns = 4;
inline constexpr float kColumnPitch = 114, kRowPitch = 113, kLeft = 2;
inline constexpr const char* kSoldToast = "出售成功";

// The DB_item type a page shows (0 for every item on page 0).
int pageType(int page);
// The title frame of a page.
const char* pageTitle(int page);
// The held entries a page shows, in the bag's display order.
std::vector<ItemPtr> pageEntries(int page);
// The inner height of the list for count tiles (never below the visible height) and whether it bounces.
struct ListSize {
    float height = 0;
    bool bounce = false;
};
ListSize listSize(int count, float visibleHeight);
// The centre of the tile at index (0 first) for a tile of that size in a list of that inner height.
host::Vec2 tileCentre(int index, float innerHeight, host::Size tile);

// What the panel shows of an entry.
struct Panel {
    std::int64_t itemId = 0;
    std::string frame;  // "ui_bagk_" + quality
    std::string icon, name, description;
    int quality = 0;
    std::int64_t count = 0, price = 0;
    bool useShown = false, composeShown = false;
};
Panel panelOf(const item& entry);

// What the use button does with an entry.
enum class Use { Nothing, HeroLevelUp, OpenGift };
Use useOf(const item& entry);

// What a refresh redraws: the counts of the selected item, the whole page, or an empty page.
enum class Refresh { Counts, Rebuild, Empty };
Refresh refreshFor(int page, std::int64_t selectedId);

// Opens one unit of a gift entry. The model takes an accepted reply whether or not the screen is still
// there (the reward is credited and the unit leaves the bag); onOpened runs only while owner lives.
void sendGiftUse(const ItemPtr& entry, std::weak_ptr<const void> owner, std::function<void()> onOpened);

// The count operations of the sell pop-up.
enum CountOp { sell_Item_Add_Count = 1, sell_Item_Reduce_Count = 2, sell_Item_Max_Count = 3 };
// The count after the operation, always within 1 and held (1 when nothing is held).
std::int64_t applyCount(int op, std::int64_t count, std::int64_t held);

// One sale: the count sent is within what the bag holds. The coin the server credits, the units sent
// leaving the bag, the refresh event and the toast happen on an accepted reply even when the pop-up has
// gone; onDone(accepted) runs only while owner lives. False (nothing sent) when the bag no longer
// holds the item.
bool sendSale(std::int64_t itemId, std::int64_t count, std::weak_ptr<const void> owner,
              std::function<void(bool accepted)> onDone);

}  // namespace bagView
