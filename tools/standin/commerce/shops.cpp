// The four shops and the two diamond exchanges: the goods on offer for the trading day, purchases at
// the server's price with its VIP and family gates, paid refreshes, and the day's exchanges at the
// exchange tables' prices within the VIP allowance.
#include <algorithm>
#include <functional>
#include <map>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/activities/activities.h"
#include "standin/commerce/commerce.h"
#include "standin/commerce/trade.h"
#include "standin/family/family.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"
#include "standin/tasks/tasks.h"

namespace standin::commerce {

namespace {

constexpr std::int64_t kNormalShop = 1, kArenaShop = 2, kFamilyShop = 4;
constexpr std::int64_t kSalesActivity = 8;
constexpr std::int64_t kCoinExchange = 2, kStrengthExchange = 3;
// A money exchange gives this much a level of the account and this much besides.
constexpr std::int64_t kCoinPerLevel = 625, kCoinBase = 10000;

// The currency a shop is paid and refreshed with: arena points for the arena shop whatever the goods
// name, diamonds for the normal shop's refresh, the detention currency and family coin for theirs.
std::int64_t shopCurrency(std::int64_t shopType) {
    static constexpr std::int64_t kCurrency[] = {0, 1, 5, 6, 8};
    return kCurrency[shopType];
}

// The price of a goods: the normal shop's goods at the sales activity's ratio (in percent, rounded up)
// within its windows.
std::int64_t goodsPrice(std::int64_t shopType, const json* row, std::int64_t now) {
    std::int64_t price = num(row, "price");
    if (shopType != kNormalShop || !activities::inWindow(kSalesActivity, now)) return price;
    std::int64_t ratio = num(table("DB_activity").row(kSalesActivity), "ratio");
    return (price * ratio + 99) / 100;
}

const json* goodsRow(std::int64_t shopType, std::int64_t goodsId) {
    for (const json* r : table("DB_shop").where("shop_type", shopType))
        if (num(r, "shop_id") == goodsId) return r;
    return nullptr;
}

std::int64_t shopType(const json& body) {
    std::int64_t type = fields::need(body, "shop_type");
    if (type < 1 || type > 4) throw Refusal{result::kParameterError};
    return type;
}

class Shop {
public:
    Shop(Trade& t, std::int64_t type) : t_(t), type_(type) {
        if (type == kFamilyShop && !family::familyOf(t.s, t.ch.id)) throw Refusal{result::kNoFamily};
    }

    // The goods on offer: chosen anew on the first look of a trading day.
    json goods() {
        auto rows = t_.s.query("SELECT day, refreshes FROM commerce_shops WHERE character_id = ?1 AND shop_type = ?2",
                               {t_.ch.id, type_});
        if (rows.empty() || rows[0].text(0) != t_.day) choose(0);
        json list = json::array();
        for (const Row& r : t_.s.query("SELECT goods_id, bought FROM commerce_goods WHERE character_id = ?1 AND "
                                       "shop_type = ?2 ORDER BY slot",
                                       {t_.ch.id, type_}))
            list.push_back({r.integer(0), r.integer(1)});
        return list;
    }

    json buy(const json& body) {
        goods();  // the day's goods, when the day has turned since the last look
        std::int64_t id = fields::need(body, "buy_id");
        auto slot = t_.s.query(
            "SELECT slot, bought FROM commerce_goods WHERE character_id = ?1 AND shop_type = ?2 AND goods_id = ?3",
            {t_.ch.id, type_, id});
        const json* row = goodsRow(type_, id);
        if (slot.empty() || !row) throw Refusal{result::kParameterError};
        if (slot[0].integer(1) != 0) throw Refusal{result::kIllegalRequest};
        if (num(row, "vip_level") > t_.account().vipLevel) throw Refusal{result::kVipLevelTooLow};
        if (type_ == kFamilyShop && num(row, "crop_level") > family::familyLevelOf(t_.s, t_.ch.id).value_or(0))
            throw Refusal{result::kConditionNotMet};
        std::int64_t currency = type_ == kArenaShop ? shopCurrency(type_) : num(row, "price_type");
        std::int64_t price = goodsPrice(type_, row, t_.now);
        Trade::samePrice(body, currency, price);
        heroes::Grant g = Trade::spending(currency, price);
        g.rewards.emplace_back(num(row, "item_id"), num(row, "item_num"));
        heroes::Granted paid = t_.pay(g);
        t_.s.exec("UPDATE commerce_goods SET bought = 1 WHERE character_id = ?1 AND shop_type = ?2 AND slot = ?3",
                  {t_.ch.id, type_, slot[0].integer(0)});
        return json{{"result", 0}, {"data", {{"item_list", paid.itemList}}}};
    }

    json refresh(const json& body) {
        goods();
        Trade::samePrice(body, shopCurrency(type_), kShopRefreshPrice);
        t_.pay(Trade::spending(shopCurrency(type_), kShopRefreshPrice));
        auto rows = t_.s.query("SELECT refreshes FROM commerce_shops WHERE character_id = ?1 AND shop_type = ?2",
                               {t_.ch.id, type_});
        choose(rows.at(0).integer(0) + 1);
        return json{{"result", 0}, {"data", {{"item_list", goods()}}}};
    }

private:
    // One goods of each group (`necessarily`) for the account level (`min` to `max`), picked by the
    // character, the day and the refreshes so far, so that a look again the same day shows the same.
    void choose(std::int64_t refreshes) {
        std::map<std::int64_t, std::vector<const json*>> groups;
        for (const json* r : table("DB_shop").where("shop_type", type_))
            if (num(r, "min") <= t_.ch.level && t_.ch.level <= num(r, "max"))
                groups[num(r, "necessarily")].push_back(r);
        t_.s.exec("DELETE FROM commerce_goods WHERE character_id = ?1 AND shop_type = ?2", {t_.ch.id, type_});
        std::int64_t slot = 0;
        for (const auto& [group, rows] : groups) {
            std::size_t pick = std::hash<std::string>{}(t_.ch.id + "|" + std::to_string(type_) + "|" + t_.day + "|" +
                                                        std::to_string(refreshes) + "|" + std::to_string(group));
            t_.s.exec(
                "INSERT INTO commerce_goods (character_id, shop_type, slot, goods_id, bought) VALUES (?1, ?2, ?3, ?4, "
                "0)",
                {t_.ch.id, type_, ++slot, num(rows[pick % rows.size()], "shop_id")});
        }
        t_.s.exec(
            "INSERT INTO commerce_shops (character_id, shop_type, day, refreshes) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT(character_id, shop_type) DO UPDATE SET day = ?3, refreshes = ?4",
            {t_.ch.id, type_, t_.day, refreshes});
    }

    Trade& t_;
    std::int64_t type_;
};

std::int64_t exchangesToday(Trade& t, std::int64_t type) {
    auto rows =
        t.s.query("SELECT day, count FROM commerce_exchanges WHERE character_id = ?1 AND type = ?2", {t.ch.id, type});
    return rows.empty() || rows[0].text(0) != t.day ? 0 : rows[0].integer(1);
}

// The next exchange of the type: within the VIP allowance and the table's rows, at the row's price.
json exchange(Trade& t, std::int64_t type, const json& body) {
    bool coin = type == kCoinExchange;
    std::int64_t n = exchangesToday(t, type) + 1;
    const json* row = table(coin ? "DB_buy_money" : "DB_buy_energy").row(n);
    if (n > t.allowance(coin ? "money_times" : "energy_times") || !row)
        throw Refusal{coin ? result::kNoCoinPurchasesLeft : result::kNoStrengthPurchasesLeft};
    std::int64_t cost = num(row, "cost");
    Trade::samePrice(body, 1, cost);
    heroes::Grant g = Trade::spending(1, cost);
    std::int64_t gain = coin ? std::int64_t(t.ch.level) * kCoinPerLevel + kCoinBase : num(row, "get");
    g.rewards.emplace_back(coin ? 2 : 3, gain);
    t.pay(g);
    t.s.exec(
        "INSERT INTO commerce_exchanges (character_id, type, day, count) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(character_id, type) DO UPDATE SET day = ?3, count = ?4",
        {t.ch.id, type, t.day, n});
    if (coin) tasks::report(t.s, t.ch.id, g_DailyTask_Type_ByCoin, 1, t.now);
    return json{{"result", 0}, {"data", {{coin ? "money_get" : "energy_get", gain}}}};
}

}  // namespace

json shopRequest(Trade& t, int code, const json& body) {
    switch (code) {
        case request::codeOf(g_C2G_REQ_SHOP_INFO):
            return json{{"result", 0}, {"data", {{"item_list", Shop(t, shopType(body)).goods()}}}};
        case request::codeOf(g_C2G_REQ_SHOPPING): return Shop(t, shopType(body)).buy(body);
        case request::codeOf(g_C2G_REQ_SHOP_REFRESH): return Shop(t, shopType(body)).refresh(body);
        case request::codeOf(g_C2G_REQ_EXCHANGE_INFO):
            return json{{"result", 0},
                        {"data_list",
                         {{kCoinExchange, exchangesToday(t, kCoinExchange)},
                          {kStrengthExchange, exchangesToday(t, kStrengthExchange)}}}};
        case request::codeOf(g_C2G_REQ_EXCHANGE_CASH): return exchange(t, kCoinExchange, body);
        default: return exchange(t, kStrengthExchange, body);
    }
}

}  // namespace standin::commerce
