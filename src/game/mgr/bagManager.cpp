/*
 * Holds the player's bags by type and keeps them in step with the server. load asks for the bag,
 * and the reply builds the single full bag, which later rewards, gifts and consumption change in
 * place. If the bag reply fails, the next reader that finds no bag asks again and gets a refresh
 * event once it arrives. When the reply to a sale is lost, the bag is read afresh and replaced,
 * since the local copy may no longer match.
 */
#include "game/mgr/bagManager.h"

#include <array>
#include <map>
#include <utility>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/eventIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "native/wire/transport.h"

namespace bagMgr {
namespace {
struct State {
    std::map<std::string, BagPtr> bags;  // "Type" + bag type
    // Changed only by differences through updateItemCountList, so it has to be zeroed whenever the
    // bags are thrown away.
    std::array<int, 3> counts{};         // entries of item types 11, 12, 13
    bool asking = false;                 // a bag request is out
    bool askAgain = false;               // the last bag reply failed: ask when a reader needs the bag
    bool askedByReader = false;          // the request out was asked by a reader, which waits for it
};
State g;

std::string bagKey(int type) { return "Type" + std::to_string(type); }

void ask() {
    g.asking = true;
    g.askAgain = false;
    requestBagInfo([](const std::string& reply) { processBagInfo(reply); });
}

// A reader needs the bag: a failed bag reply is asked again now.
void needBag() {
    // All three conditions are needed: readers may call often, and without the asking test each
    // call during a wait would send another request.
    if (g.askAgain && !g.asking && g.bags.empty()) {
        Log::warn("bag: asking the server again for the bag");
        ask();
        g.askedByReader = true;
    }
}

void fill(const BagPtr& b, const std::vector<serverRows::ItemServerRow>& rows) {
    for (const auto& r : rows) {
        // A count of 0 or less is accepted only as a change to an entry the bag already has; it
        // cannot create one.
        if (r.count <= 0 && !b->GetBagItemByItemId(r.itemId)) {
            Log::warn("bag: new entry of item %d with count %d skipped", r.itemId, r.count);
            continue;
        }
        auto entry = std::make_shared<item>(r.itemId);
        // An id without a table row is dropped here, before it can enter the bag.
        if (!entry->getItemData()) {
            Log::warn("bag: item %d has no DB_item row; skipped", r.itemId);
            continue;
        }
        entry->getItemBaseInfo().itemPos = r.pos;
        b->addItemToBag(entry, r.count);
    }
}
}  // namespace

void reload() { g = State{}; }

void load() {
    // The table comes before the request because filling the bag looks up each item's row.
    DB_item::load();
    g = State{};
    ask();
}

void processBagInfo(const std::string& reply) {
    // Cleared before the result is examined, so that a failed reply does not block the next
    // request.
    g.asking = false;
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0) {
        // A 103 sends the request again by itself; any other failure is asked again on demand.
        g.askAgain = result != 103;
        smgr::processErrorMsg(result);
        return;
    }
    if (j.contains("item_list")) createNewBag(serverRows::itemRows(j["item_list"], "bag item_list"));
    // The bag screen that showed it empty draws it now.
    if (std::exchange(g.askedByReader, false)) eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0);
}

bool hasBag() { return g.bags.count(bagKey(g_Bag_All)) != 0; }

// May send a request as a side effect when the bag is missing; the caller still gets null now and
// has to read again after the refresh event.
BagPtr getBagByType(int bagType) {
    auto it = g.bags.find(bagKey(bagType));
    if (it != g.bags.end()) return it->second;
    needBag();
    return nullptr;
}

void addBag(const BagPtr& b) {
    if (!b) return;
    // emplace keeps a bag already stored under this type; the new one is then dropped.
    g.bags.emplace(bagKey(b->getBagType()), b);
}

void addItemToBag(int bagType, const std::vector<serverRows::ItemServerRow>& rows) {
    auto b = getBagByType(bagType);
    // Without a bag the rows are not kept, and the player's checks are skipped.
    if (!b) return;
    fill(b, rows);
    player::CheckCanEquip();
    player::CheckFellowCanEvolution();
}

void addItemToBag(int bagType, const nlohmann::json& itemList) {
    addItemToBag(bagType, serverRows::itemRows(itemList, "reward item_list"));
}

void updateItemCountList(int itemType, int delta) {
    if (itemType < g_Bag_Gift || itemType > g_Bag_SoulStone) return;
    // Types 11 to 13 map to places 0 to 2, so type 12 changes counts[1]. The range test above
    // keeps the index inside the array.
    g.counts[std::size_t(itemType - 11)] += delta;
}

int getItemCountByBagType(int itemType) {
    if (itemType < g_Bag_Gift || itemType > g_Bag_SoulStone) return 0;
    return g.counts[std::size_t(itemType - 11)];
}

ItemPtr getItemWithBagTypeAndItemId(int bagType, std::int64_t itemId) {
    auto b = getBagByType(bagType);
    return b ? b->GetBagItemByItemId(itemId) : nullptr;
}

void consumeItem(std::int64_t itemId, std::int64_t count) {
    // Takes a positive count and negates it; with no bag nothing is consumed.
    if (auto b = getBagByType(g_Bag_All)) b->modifyItemCountByItemId(itemId, -count);
}

void createNewBag(const std::vector<serverRows::ItemServerRow>& rows) {
    // Filling a second time would add every count again, so a full reply is taken only while there
    // is no bag. A caller that wants a replacement must clear the bags first.
    if (hasBag()) {
        Log::warn("bag: a second bag reply is ignored");
        return;
    }
    auto b = std::make_shared<bag>(g_Bag_All, 50);
    // Stored before it is filled, so code that looks the bag up by type already finds it.
    addBag(b);
    fill(b, rows);
    b->itemSortByQuality();
    player::checkDotsAfterLoginLists();
}

namespace {
constexpr const request::Pair& kBagInfo = request::pairOf(g_C2G_REQ_GET_BAG_INFO);
constexpr const request::Pair& kSellBagItem = request::pairOf(g_C2G_REQ_SELL_BAG_ITEM);
constexpr const request::Pair& kUseGiftItem = request::pairOf(g_C2G_REQ_USE_GIFT_ITEM);
}  // namespace

void requestBagInfo(HttpCallback callback) { request::post(kBagInfo, std::move(callback)); }

void askAgainAfterLostReply() {
    Log::warn("bag: a reply was lost; asking the server for the bag again");
    requestBagInfo([](const std::string& reply) {
        auto j = request::accepted(kBagInfo, reply);
        // The old bag is given up only once a usable list is in hand; a refused reply leaves it as
        // it was.
        if (!j || !j->contains("item_list")) return;
        // Bags and counts go together: createNewBag refuses while a bag exists, and the type
        // counts would otherwise carry over into the new bag. Item pointers held from the old bag
        // no longer belong to the current one.
        g.bags.clear();
        g.counts = {};
        createNewBag(serverRows::itemRows((*j)["item_list"], "bag item_list"));
        eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0);
    });
    // Runs right after the request is sent, without waiting for the bag reply.
    player::refreshVirtualItems();
}

void requestSellBagItem(int flag, const ItemPtr& entry, std::int64_t count, request::Handler onAccepted,
                        request::Refused onRefused) {
    // With no entry nothing is sent, and neither handler is called.
    if (!entry) return;
    const auto& info = entry->getItemBaseInfo();
    request::send(kSellBagItem,
                  {{"flag", flag}, {"item_pos", info.itemPos}, {"item_id", info.itemId}, {"item_num", count}}, {},
                  std::move(onAccepted), [onRefused = std::move(onRefused)](int result) {
                      // A lost reply says nothing of whether the server sold: the bag is read again.
                      if (result == wire::kTransportFailureResult) askAgainAfterLostReply();
                      // The caller's handler runs for every refusal, a lost reply included, after
                      // the bag has been asked for again.
                      if (onRefused) onRefused(result);
                  });
}

void requestUseGiftItem(HttpCallback callback, std::int64_t itemPos, std::int64_t itemId, std::int64_t count) {
    request::post(kUseGiftItem, std::move(callback), {{"item_pos", itemPos}, {"item_id", itemId}, {"use_num", count}});
}

bool processUseGiftItemData(const std::string& reply) {
    auto accepted = request::accepted(kUseGiftItem, reply);
    if (!accepted) return false;
    const nlohmann::json& data = request::dataOf(*accepted);
    // A data part that is not an object, or lacks the key, is passed on as null. The 2 is the row
    // width that the reads of m[0] and m[1] below rely on.
    auto money = serverRows::integerRows(
        data.is_object() ? data.value("money_list", nlohmann::json()) : nlohmann::json(), 2, "gift money_list");
    auto items = serverRows::itemRows(data.is_object() ? data.value("item_list", nlohmann::json()) : nlohmann::json(),
                                      "gift item_list");
    // Both parts are credited before the dialog opens, so it appears over figures already up to
    // date.
    player::getVirtualItem(money);
    addItemToBag(g_Bag_All, items);
    std::vector<RewardEntry> rewards;
    rewards.reserve(money.size() + items.size());
    // Money comes first in the dialog, then items, each in the order of the reply. The item counts
    // shown are those sent, even for a row that fill skipped.
    for (const auto& m : money) rewards.push_back({0, m[0], m[1]});
    for (const auto& r : items) rewards.push_back({0, r.itemId, r.count});
    smgr::openScreen(g_common_ui_confirm_item_dialog, rewards, std::function<void()>());
    return true;
}

}  // namespace bagMgr
