#include "game/ui/Bag/BagView.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/data/tableColumns.h"
#include "game/define/bagDefine.h"
#include "game/define/eventIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/sceneManager.h"

namespace bagView {

namespace {
constexpr const char* kTitles[kPageCount] = {"ui_btfywz_qb.png", "ui_btfywz_lb.png", "ui_btfywz_xh.png",
                                             "ui_btfywz_hs.png"};
}  // namespace

int pageType(int page) { return page >= 1 && page < kPageCount ? page + 10 : g_Bag_All; }

const char* pageTitle(int page) { return kTitles[page >= 0 && page < kPageCount ? page : 0]; }

std::vector<ItemPtr> pageEntries(int page) {
    std::vector<ItemPtr> out;
    auto b = bagMgr::getBagByType(g_Bag_All);
    if (!b) return out;
    int type = pageType(page);
    auto n = std::int64_t(b->getItemIDListLen());
    out.reserve(std::size_t(n));
    for (std::int64_t i = 1; i <= n; ++i)
        if (auto e = b->getBagItemByItemIndex(i); e && (type == g_Bag_All || e->itemType() == type)) out.push_back(e);
    return out;
}

ListSize listSize(int count, float visibleHeight) {
    float rows = kRowPitch * std::ceil(float(std::max(count, 0)) / kColumns);
    if (rows <= visibleHeight) return {visibleHeight, false};
    return {rows, true};
}

host::Vec2 tileCentre(int index, float innerHeight, host::Size tile) {
    int column = index % kColumns, row = index / kColumns + 1;
    return {kLeft + float(column) * kColumnPitch + tile.width / 2,
            innerHeight - float(row) * kRowPitch + tile.height / 2};
}

Panel panelOf(const item& entry) {
    Panel p;
    p.itemId = entry.getItemBaseInfo().itemId;
    p.count = entry.getItemBaseInfo().itemCount;
    if (!entry.getItemData()) return p;
    const auto& row = *entry.getItemData();
    p.quality = int(row[DB_item::col::quality].integer());
    p.frame = "ui_bagk_" + std::to_string(p.quality) + ".png";
    p.icon = row[DB_item::col::icon].toText();
    p.name = row[DB_item::col::name].toText();
    p.description = row[DB_item::col::description].toText();
    p.price = row[DB_item::col::sell_price].integer();
    p.useShown = row[DB_item::col::is_use].integer() == 1;
    p.composeShown = row[DB_item::col::is_compose].integer() == 1;
    return p;
}

Use useOf(const item& entry) {
    if (!entry.getItemData() || (*entry.getItemData())[DB_item::col::is_use].integer() != 1) return Use::Nothing;
    return entry.itemType() == g_Bag_Consume ? Use::HeroLevelUp : Use::OpenGift;
}

Refresh refreshFor(int page, std::int64_t selectedId) {
    if (selectedId != 0 && bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, selectedId)) return Refresh::Counts;
    if (page >= 1 && page < kPageCount)
        return bagMgr::getItemCountByBagType(pageType(page)) > 0 ? Refresh::Rebuild : Refresh::Empty;
    auto b = bagMgr::getBagByType(g_Bag_All);
    return b && b->getItemIDListLen() > 0 ? Refresh::Rebuild : Refresh::Empty;
}

void sendGiftUse(const ItemPtr& entry, std::weak_ptr<const void> owner, std::function<void()> onOpened) {
    if (!entry) return;
    std::int64_t id = entry->getItemBaseInfo().itemId;
    bagMgr::requestUseGiftItem(
        [id, owner = std::move(owner), onOpened = std::move(onOpened)](const std::string& reply) {
            if (!bagMgr::processUseGiftItemData(reply)) return;
            bagMgr::consumeItem(id, 1);
            if (!owner.expired() && onOpened) onOpened();
        },
        entry->getItemBaseInfo().itemPos, id, 1);
}

std::int64_t applyCount(int op, std::int64_t count, std::int64_t held) {
    switch (op) {
        case sell_Item_Add_Count: ++count; break;
        case sell_Item_Reduce_Count: --count; break;
        case sell_Item_Max_Count: count = held; break;
        default: break;
    }
    return std::max<std::int64_t>(1, std::min(count, held));
}

bool sendSale(std::int64_t itemId, std::int64_t count, std::weak_ptr<const void> owner,
              std::function<void(bool accepted)> onDone) {
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId);
    if (!entry || entry->getItemBaseInfo().itemCount <= 0) return false;
    std::int64_t n = applyCount(0, count, entry->getItemBaseInfo().itemCount);
    auto settled = [owner = std::move(owner), onDone = std::move(onDone)](bool accepted) {
        if (!owner.expired() && onDone) onDone(accepted);
    };
    bagMgr::requestSellBagItem(
        g_Bag_Sell_Item, entry, n,
        [itemId, n, settled](const nlohmann::json& reply) {
            player::modifyCoin(serverRows::field(reply, "get_money"));
            if (auto b = bagMgr::getBagByType(g_Bag_All)) b->modifyItemCountByItemId(itemId, -n);
            eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0);
            smgr::OpenPopBar(kSoldToast);
            settled(true);
        },
        [settled](int) { settled(false); });
    return true;
}

}  // namespace bagView
