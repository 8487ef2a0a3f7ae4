/*
 * Keeps the shop goods, the picked goods and the day's exchange counts in one state object, and
 * turns server replies into changes of it, of the bag and of the player. A request function posts
 * its fields with the caller's callback; the reply text then goes to the matching process
 * function, whose reply type reads it completely before anything is applied. A purchase is booked
 * on the id given to setSelectedGoodsID, so that must be set before the reply is processed. The
 * count functions first drop an earlier day's counts, so their order relative to the daily reset
 * does not matter to callers.
 */
#include "game/mgr/shopManager.h"

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/common/serverDay.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/bagDefine.h"
#include "game/define/requestCodes.h"
#include "game/define/taskTypes.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/gameRequest.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"
#include "game/mgr/vipManager.h"

namespace shopMgr {
namespace {

using nlohmann::json;

struct State {
    int shopType = g_ShopType_Normal;
    std::vector<ShopGoodsRecord> goods;
    // The slot that processShopping marks as sold. requestShopping does not set it from its
    // goodsId.
    std::int64_t selected = 0;
    std::vector<ExchangeCountRecord> counts;
    // Tells an empty list the server sent from one not received yet; both look the same in counts.
    bool countsFetched = false;
    serverDay::DailyMark countsDay;  // the game day the counts belong to
};
State g;

constexpr const request::Pair& kShopInfo = request::pairOf(g_C2G_REQ_SHOP_INFO);
constexpr const request::Pair& kShopping = request::pairOf(g_C2G_REQ_SHOPPING);
constexpr const request::Pair& kRefresh = request::pairOf(g_C2G_REQ_SHOP_REFRESH);
constexpr const request::Pair& kExchangeInfo = request::pairOf(g_C2G_REQ_EXCHANGE_INFO);
constexpr const request::Pair& kExchangeCash = request::pairOf(g_C2G_REQ_EXCHANGE_CASH);
constexpr const request::Pair& kExchangePower = request::pairOf(g_C2G_REQ_EXCHANGE_POWER);

constexpr int kRefreshCost = 50;
constexpr int kFullPrice = 100;
// A money exchange gives this much a level of the account and this much besides.
constexpr std::int64_t kCoinPerLevel = 625, kCoinBase = 10000;

// A null row and a cell that is no number both give 0, so callers cannot tell them from a real 0.
std::int64_t cellInt(const tables::RowPtr& row, const auto& column) {
    auto n = row ? (*row)[column].toNumber() : std::nullopt;
    return n ? std::int64_t(*n) : 0;
}

// Today's counts: those of an earlier game day are dropped, and asked for again.
void renewCounts() {
    // The same reading of the clock serves the check and the new mark, so a reset falling between
    // two readings cannot go unnoticed.
    double now = netmgr::getSystemTime();
    if (!g.countsDay.due(now)) return;
    g.counts.clear();
    g.countsFetched = false;
    g.countsDay.renewed(now);
}

// Cells go by position: [1203, 1] becomes goods 1203, sold out. fits() is asked after the reads
// because it judges them together.
std::optional<ShopGoodsRecord> goodsRow(const json& row) {
    serverRows::Cells c(row, 2);
    ShopGoodsRecord r{c.integer(0), c.small(1)};
    if (!c.fits()) return std::nullopt;
    return r;
}

// A negative count is refused: with -1 the next exchange would look for row 0 and the daily limit
// would stretch by one.
std::optional<ExchangeCountRecord> countRow(const json& row) {
    serverRows::Cells c(row, 2);
    ExchangeCountRecord r{c.small(0), c.small(1)};
    if (!c.fits() || r.count < 0) return std::nullopt;
    return r;
}

// Reads the accepted reply as Reply and applies it; a reply without its shape changes nothing.
template <class Reply, class Apply>
bool take(const request::Pair& pair, const std::string& reply, Apply apply) {
    // The reply object is handed over as mutable, so the callbacks can move its lists into the
    // state instead of copying them.
    auto r = request::acceptedAs<Reply>(pair, reply);
    if (r) apply(*r);
    return r.has_value();
}

// The next exchange of the type is allowed today and has its row.
bool nextExchangeAllowed(int type) {
    // The limit is compared with the exchanges done, the row is that of the next one. With 2 done
    // and a limit of 3, row 3 must exist; with 3 done the limit refuses. Either refusal shows the
    // same toast.
    int n = getCurExchangeTimesByType(type);
    if (n < getCurExchangeMaxTimes(type) && getExchangeInfoByTypeAndTimes(type, n + 1)) return true;
    smgr::OpenPopBar("今天此项兑换次数已经用完，每日05:00重置哦");
    return false;
}

// The key names the reply field holding the gain, which differs between the two exchanges. A type
// other than coin is booked as strength, so callers must pass one of the two.
bool exchanged(const request::Pair& pair, const std::string& reply, int type, const char* key) {
    auto r = request::acceptedAs<ExchangeGainReply>(pair, reply, key);
    if (!r) return false;
    if (type == g_Virtual_Item_Coin) {
        player::modifyCoin(r->gain);
    } else {
        player::modifyStrength(r->gain);
    }
    // The count is raised here, so the next limit check and price lookup move on to the following
    // row without a new count request.
    insertExchangeInfoOnece(type);
    return true;
}

}  // namespace

// Must run before the price and goods lookups, which read these tables. DB_activity and DB_vip are
// used here too but are not loaded by it.
void init() {
    g = State{};
    DB_shop::load();
    DB_buy_dungeon::load();
    DB_buy_energy::load();
    DB_buy_money::load();
}
// The shop type falls back to g_ShopType_Normal, and the loaded tables stay.
void reload() { g = State{}; }

void setShopType(int type) { g.shopType = type; }
int getShopType() { return g.shopType; }
// This is the live list. Iterators and element references taken from it end when a shop info or
// refresh reply replaces the contents.
std::vector<ShopGoodsRecord>& getShopItemList() { return g.goods; }
void setSelectedGoodsID(std::int64_t goodsId) { g.selected = goodsId; }
int getRefreshShopCost(int) { return kRefreshCost; }

tables::RowPtr getGoodsInfoInShop(int shopType, std::int64_t goodsId) {
    for (const auto& row : DB_shop::getArrDataByField(DB_shop::col::shop_type, shopType))
        if (cellInt(row, DB_shop::col::shop_id) == goodsId) return row;
    return nullptr;
}

int getGoodsDiscountByType(int shopType) {
    if (shopType != g_ShopType_Normal || !activityMgr::checkActivityAvailable(g_ACTIVITY_ID_SALES)) return kFullPrice;
    auto row = DB_activity::getDataById(g_ACTIVITY_ID_SALES);
    if (!row) return kFullPrice;
    // A ratio of 80 means 80 percent is paid. Values outside 1 to 100, including the 0 of an
    // unreadable cell, give the full price, so goods never become free or dearer through the
    // activity.
    std::int64_t ratio = cellInt(row, DB_activity::col::ratio);
    return ratio > 0 && ratio <= kFullPrice ? int(ratio) : kFullPrice;
}

// Adding 99 before the division rounds up: 55 at 85 percent is 4675, plus 99 is 4774, giving 47.
// An exact 4000 still gives 40. This holds for prices of 0 or more.
std::int64_t getDiscountedPrice(std::int64_t price, int percent) { return (price * percent + 99) / 100; }

const std::vector<ExchangeCountRecord>& getExchangeInfoList() {
    renewCounts();
    return g.counts;
}

bool getIsExchangeInfoReq() {
    // Renewed first, or yesterday's true would keep a caller from asking for today's counts.
    renewCounts();
    return g.countsFetched;
}

// A type without a record counts as 0 done, also before the counts have been fetched;
// getIsExchangeInfoReq tells the two apart.
int getCurExchangeTimesByType(int exchangeType) {
    for (const auto& r : getExchangeInfoList())
        if (r.exchangeType == exchangeType) return r.count;
    return 0;
}

int getCurExchangeMaxTimes(int exchangeType) {
    if (exchangeType == g_Virtual_Item_Coin) return vipMgr::getMyPrivilegeCount(DB_vip::col::money_times);
    if (exchangeType == g_Virtual_Item_Strength) return vipMgr::getMyPrivilegeCount(DB_vip::col::energy_times);
    return 0;
}

// The ordinal of the exchange is itself the row id, so n starts at 1 for the day's first.
tables::RowPtr getExchangeInfoByTypeAndTimes(int exchangeType, int n) {
    if (exchangeType == g_Virtual_Item_Coin) return DB_buy_money::getDataById(n);
    if (exchangeType == g_Virtual_Item_Strength) return DB_buy_energy::getDataById(n);
    return nullptr;
}

// The coin gain comes from the player's level, not from the row: level 20 gives 20 * 625 + 10000 =
// 22500. The row is still required for the cost. Strength takes both values from its row.
std::pair<std::int64_t, std::int64_t> getExchangeResultAndCost(int exchangeType, int n) {
    auto row = getExchangeInfoByTypeAndTimes(exchangeType, n);
    if (!row) return {0, 0};
    if (exchangeType == g_Virtual_Item_Coin)
        return {std::int64_t(player::getLevel()) * kCoinPerLevel + kCoinBase, cellInt(row, DB_buy_money::col::cost)};
    return {cellInt(row, DB_buy_energy::col::get), cellInt(row, DB_buy_energy::col::cost)};
}

void insertExchangeInfoOnece(int exchangeType) {
    // An exchange whose reply arrives after the reset counts for the new day: the old records go
    // first and the type starts again at 1.
    renewCounts();
    for (auto& r : g.counts)
        if (r.exchangeType == exchangeType) {
            ++r.count;
            return;
        }
    g.counts.push_back({exchangeType, 1});
}

std::optional<GoodsListReply> GoodsListReply::read(const json& reply) {
    const json* list = serverRows::listMember(request::dataOf(reply), "item_list");
    if (!list) return std::nullopt;
    return GoodsListReply{serverRows::rows(*list, "shop goods", goodsRow)};
}

std::optional<ShoppingReply> ShoppingReply::read(const json& reply) {
    const json* list = serverRows::listMember(request::dataOf(reply), "item_list");
    if (!list) return std::nullopt;
    return ShoppingReply{serverRows::itemRows(*list, "shop purchase")};
}

std::optional<ExchangeInfoReply> ExchangeInfoReply::read(const json& reply) {
    // Unlike the goods lists, this list is looked up in the reply itself and not in its data part.
    const json* list = serverRows::listMember(reply, "data_list");
    if (!list) return std::nullopt;
    return ExchangeInfoReply{serverRows::rows(*list, "exchange counts", countRow)};
}

std::optional<ExchangeGainReply> ExchangeGainReply::read(const json& reply, const char* key) {
    // A missing key yields a null value instead of an exception and goes through the same integer
    // check. A gain of 0 is accepted; a negative one would take currency away.
    auto gain = serverRows::integer(request::dataOf(reply).value(key, json()));
    if (!gain || *gain < 0) return std::nullopt;
    return ExchangeGainReply{*gain};
}

void requestShopInfo(HttpCallback callback, int shopType) {
    request::post(kShopInfo, std::move(callback), gameRequest::withUserId({{"shop_type", shopType}}));
}

bool processShopInfo(const std::string& reply) {
    return take<GoodsListReply>(kShopInfo, reply, [](GoodsListReply& r) { g.goods = std::move(r.goods); });
}

void requestShopping(HttpCallback callback, int shopType, std::int64_t goodsId, std::int64_t cost) {
    request::post(kShopping, std::move(callback),
                  gameRequest::withUserId({{"shop_type", shopType}, {"buy_id", goodsId}, {"cost", cost}}));
}

bool processShopping(const std::string& reply) {
    // The reply supplies the items, the state supplies the slot. If the selected id is no longer
    // in the list, no slot is marked but the items still enter the bag.
    return take<ShoppingReply>(kShopping, reply, [](const ShoppingReply& r) {
        for (auto& goods : g.goods)
            if (goods.goods_id == g.selected) {
                goods.has_buy = 1;
                break;
            }
        bagMgr::addItemToBag(g_Bag_All, r.items);
    });
}

void requestShopRefresh(HttpCallback callback, int shopType, std::int64_t cost) {
    request::post(kRefresh, std::move(callback), gameRequest::withUserId({{"shop_type", shopType}, {"cost", cost}}));
}

bool processShopRefresh(const std::string& reply) {
    return take<GoodsListReply>(kRefresh, reply, [](GoodsListReply& r) { g.goods = std::move(r.goods); });
}

void requestExchageInfo(HttpCallback callback) {
    request::post(kExchangeInfo, std::move(callback), gameRequest::withUserId({}));
}

bool processExchangeInfo(const std::string& reply) {
    return take<ExchangeInfoReply>(kExchangeInfo, reply, [](ExchangeInfoReply& r) {
        // Sets the day mark before the fresh counts are stored. Otherwise a mark still due would
        // make the next read clear them and the fetched flag again.
        renewCounts();
        g.counts = std::move(r.counts);
        g.countsFetched = true;
    });
}

// On false nothing was posted and the callback is dropped, so a caller must not wait for it.
bool requestExchageCash(HttpCallback callback, std::int64_t cost) {
    if (!nextExchangeAllowed(g_Virtual_Item_Coin)) return false;
    request::post(kExchangeCash, std::move(callback), gameRequest::withUserId({{"cost", cost}}));
    return true;
}

bool processExchangeCash(const std::string& reply) {
    if (!exchanged(kExchangeCash, reply, g_Virtual_Item_Coin, "money_get")) return false;
    // Reached only after the gain was booked, so a refused or unreadable reply does not advance
    // the daily task.
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_ByCoin, 1);
    return true;
}

bool requestExchagePower(HttpCallback callback, std::int64_t cost) {
    if (!nextExchangeAllowed(g_Virtual_Item_Strength)) return false;
    request::post(kExchangePower, std::move(callback), gameRequest::withUserId({{"cost", cost}}));
    return true;
}

bool processExchangePower(const std::string& reply) {
    return exchanged(kExchangePower, reply, g_Virtual_Item_Strength, "energy_get");
}

}  // namespace shopMgr
