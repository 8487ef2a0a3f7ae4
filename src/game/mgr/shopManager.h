// shopMgr: the goods of the current shop and today's counts of the two diamond exchanges, the six shop
// and exchange requests, and the price rules the screens show and charge: the normal shop's discount
// while the sales activity runs, the refresh price, the gain and cost of the day's n-th exchange.
//
// The manager sends the price it is given; the screens compare the player's currency first and lower it
// by the price once the reply succeeds (no reply carries the totals). What a reply adds (goods into the
// bag, banknotes, strength) the manager applies itself. Replies are read whole at the boundary; one that
// does not have its shape changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/serverRows.h"
#include "game/common/http.h"
#include "game/data/ConfigTableRow.h"
#include "game/define/shopTypes.h"

// One goods slot of the current shop.
struct ShopGoodsRecord {
    std::int64_t goods_id = 0;  // the shop_id of a DB_shop row of the shop type
    int has_buy = 0;            // 1: sold out
};

// Today's exchanges of one type.
struct ExchangeCountRecord {
    int exchangeType = 0;  // g_Virtual_Item_Coin (2) or g_Virtual_Item_Strength (3)
    int count = 0;
};

namespace shopMgr {

// Loads DB_shop, DB_buy_dungeon, DB_buy_energy and DB_buy_money.
void init();
// The account switch: no goods, no counts, no shop type.
void reload();
// The shop kind the shop screen opens on.
void setShopType(int type);
int getShopType();
std::vector<ShopGoodsRecord>& getShopItemList();
void setSelectedGoodsID(std::int64_t goodsId);
// The price of a refresh, in the shop's own currency: 50 whatever the shop.
int getRefreshShopCost(int shopType);
// The DB_shop row of the shop type with that goods id, or none.
tables::RowPtr getGoodsInfoInShop(int shopType, std::int64_t goodsId);
// The price of the shop's goods in percent: the sales activity's ratio for the normal shop while it
// runs, 100 otherwise.
int getGoodsDiscountByType(int shopType);
// What a goods of that price costs at that percentage: whole numbers, rounded up.
std::int64_t getDiscountedPrice(std::int64_t price, int percent);

// The exchange counts; renewed at the first use after the daily reset (05:00 of the server's day),
// when the fetched flag falls back to false as well.
const std::vector<ExchangeCountRecord>& getExchangeInfoList();
bool getIsExchangeInfoReq();
int getCurExchangeTimesByType(int exchangeType);
// Today's limit: the VIP allowance money_times or energy_times; 0 for another type.
int getCurExchangeMaxTimes(int exchangeType);
// Row n of DB_buy_money or DB_buy_energy; none for another type or a missing row.
tables::RowPtr getExchangeInfoByTypeAndTimes(int exchangeType, int n);
// Gain and diamond cost of the n-th exchange of the day; 0 and 0 beyond the table's rows.
std::pair<std::int64_t, std::int64_t> getExchangeResultAndCost(int exchangeType, int n);
void insertExchangeInfoOnece(int exchangeType);

// The replies, read at the boundary from the accepted reply; none when one does not have its shape.
struct GoodsListReply {
    std::vector<ShopGoodsRecord> goods;
    static std::optional<GoodsListReply> read(const nlohmann::json& reply);
};
struct ShoppingReply {
    std::vector<serverRows::ItemServerRow> items;
    static std::optional<ShoppingReply> read(const nlohmann::json& reply);
};
struct ExchangeInfoReply {
    std::vector<ExchangeCountRecord> counts;
    static std::optional<ExchangeInfoReply> read(const nlohmann::json& reply);
};
struct ExchangeGainReply {
    std::int64_t gain = 0;
    static std::optional<ExchangeGainReply> read(const nlohmann::json& reply, const char* key);
};

// The requests, each with the waiting spinner; every process function removes it, applies an accepted
// reply of its shape and gives true, or changes nothing and gives false.
void requestShopInfo(HttpCallback callback, int shopType);
bool processShopInfo(const std::string& reply);
void requestShopping(HttpCallback callback, int shopType, std::int64_t goodsId, std::int64_t cost);
bool processShopping(const std::string& reply);
void requestShopRefresh(HttpCallback callback, int shopType, std::int64_t cost);
bool processShopRefresh(const std::string& reply);
void requestExchageInfo(HttpCallback callback);
bool processExchangeInfo(const std::string& reply);
// The two exchanges are sent only while today's next one is allowed and has a row of its table;
// otherwise the exhausted toast shows and false comes back.
bool requestExchageCash(HttpCallback callback, std::int64_t cost);
bool processExchangeCash(const std::string& reply);
bool requestExchagePower(HttpCallback callback, std::int64_t cost);
bool processExchangePower(const std::string& reply);

}  // namespace shopMgr
