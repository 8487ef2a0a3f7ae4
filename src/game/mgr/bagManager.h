// bagMgr: the player's bag. Loading it asks the server for the bag; the reply builds the one bag (type
// 0). Features hand granted item rows to addItemToBag and call consumeItem after the server accepted a
// spending; lookups by item id serve the readiness tests, tiles and screens. The manager also counts
// the entries per item type for the bag screen's pages and sends the sale and gift-pack requests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/bag.h"
#include "game/base/serverRows.h"
#include "game/common/http.h"
#include "game/common/replyHandlers.h"
#include "game/define/bagDefine.h"

namespace bagMgr {

// Throws the state away (no bag, counts 0, nothing asked); the account switch runs it.
void reload();
// Starts afresh and queues the bag request with the manager's own handler.
void load();
// The bag handler: on result 0 builds the bag from item_list; otherwise hands the code to the error
// table and asks again when a reader next needs the bag.
void processBagInfo(const std::string& reply);
// Whether the bag reply has built the bag.
bool hasBag();

BagPtr getBagByType(int bagType);
void addBag(const BagPtr& b);
// Adds the rows to that bag, then re-raises the equipment and hero dots. A row for an item not yet in
// the bag with a count of 0 or less is skipped.
void addItemToBag(int bagType, const std::vector<serverRows::ItemServerRow>& rows);
// The same for a reply's item list, decoded at the boundary (bad rows skipped and logged).
void addItemToBag(int bagType, const nlohmann::json& itemList);
void updateItemCountList(int itemType, int delta);
int getItemCountByBagType(int itemType);
ItemPtr getItemWithBagTypeAndItemId(int bagType, std::int64_t itemId);
void consumeItem(std::int64_t itemId, std::int64_t count);
void createNewBag(const std::vector<serverRows::ItemServerRow>& rows);

void requestBagInfo(HttpCallback callback);
// The bag and the currencies as the server has them now, in place of the ones held: asked after a bag
// request whose reply was lost, which the server may or may not have applied. The bag screen redraws.
void askAgainAfterLostReply();
// Sends the sale under its pair's row; onAccepted is given the whole reply (its `get_money`). A sale
// whose reply is lost reads the bag again before onRefused hears of it.
void requestSellBagItem(int flag, const ItemPtr& entry, std::int64_t count, request::Handler onAccepted,
                        request::Refused onRefused = {});
void requestUseGiftItem(HttpCallback callback, std::int64_t itemPos, std::int64_t itemId, std::int64_t count);
bool processUseGiftItemData(const std::string& reply);

}  // namespace bagMgr
