/*
 * Routes the commerce requests and holds the price helpers and tables they share. `handle` opens a
 * `Trade` for the character and passes it to the summon, payment or shop code, chosen by three
 * lists of request codes. `feature` registers those same lists, so routing and registration can't
 * drift apart. The `Trade` helpers check a stated cost, turn a price into a grant and read VIP
 * allowances, and they report refusals by throwing, within the `heroes::refusable` call that
 * `handle` makes.
 */
#include "standin/commerce/commerce.h"

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/commerce/trade.h"
#include "standin/feature.h"
#include "standin/heroes/tables.h"

namespace standin::commerce {

// Text, because the tables' `day` columns are TEXT and are matched as strings.
std::string tradingDay(std::int64_t unixSeconds) { return std::to_string(fields::gameDay(unixSeconds)); }

// Only builds the grant; nothing is taken until the caller applies it. Prices are passed as
// positive numbers: currency 2 at 300 gives a coin change of -300, while a negative price would
// pay the character. A currency without a case is refused rather than treated as free.
heroes::Grant Trade::spending(std::int64_t currency, std::int64_t price) {
    heroes::Grant g;
    switch (currency) {
        case 1: g.diamonds = -price; break;
        case 2: g.coin = -price; break;
        case 5: g.arenaPoints = -price; break;
        case 6: g.skelvar = -price; break;
        case 8: g.familyCoin = -price; break;
        default: throw fields::Refusal{result::kParameterError};
    }
    return g;
}

// Compares the client's `cost` with the server's price and returns quietly when they agree; it
// neither charges nor checks the balance. Currencies without a code of their own, such as 6 and 8,
// share `kWrongCost`.
void Trade::samePrice(const json& body, std::int64_t currency, std::int64_t price) {
    if (fields::need(body, "cost") == price) return;
    switch (currency) {
        case 1: throw fields::Refusal{result::kWrongDiamondCost};
        case 2: throw fields::Refusal{result::kWrongCoinCost};
        case 5: throw fields::Refusal{result::kWrongArenaPointCost};
        default: throw fields::Refusal{result::kWrongCost};
    }
}

// The table's rows are one ahead of the VIP level: level 0 reads row 1 and level 3 reads row 4.
// `column` names the DB_vip field wanted.
std::int64_t Trade::allowance(const char* column) {
    return heroes::num(heroes::table("DB_vip").row(account().vipLevel + 1), column);
}

// The composite keys allow one row per character and tier, shop, slot or exchange type, so a new
// day or a new set of goods has to replace rows, not add to them.
bool migrate(Store& store, std::string& error) {
    return store.migrate(
        "commerce",
        {"CREATE TABLE commerce_summons (character_id TEXT PRIMARY KEY, normal_at INTEGER NOT NULL DEFAULT 0, "
         "free_count INTEGER NOT NULL DEFAULT 0, nice_at INTEGER NOT NULL DEFAULT 0, "
         "vip_times INTEGER NOT NULL DEFAULT 0, day TEXT NOT NULL DEFAULT '');"
         "CREATE TABLE commerce_orders (order_id TEXT PRIMARY KEY, character_id TEXT NOT NULL, "
         "tier INTEGER NOT NULL, created INTEGER NOT NULL, paid INTEGER NOT NULL DEFAULT 0);"
         "CREATE INDEX commerce_orders_by_character ON commerce_orders (character_id, created);"
         "CREATE TABLE commerce_vip (character_id TEXT PRIMARY KEY, vip_exp INTEGER NOT NULL DEFAULT 0);"
         "CREATE TABLE commerce_charges (character_id TEXT NOT NULL, tier INTEGER NOT NULL, "
         "count INTEGER NOT NULL, last_paid INTEGER NOT NULL, PRIMARY KEY (character_id, tier));"
         "CREATE TABLE commerce_shops (character_id TEXT NOT NULL, shop_type INTEGER NOT NULL, day TEXT NOT NULL, "
         "refreshes INTEGER NOT NULL, PRIMARY KEY (character_id, shop_type));"
         "CREATE TABLE commerce_goods (character_id TEXT NOT NULL, shop_type INTEGER NOT NULL, slot INTEGER NOT NULL, "
         "goods_id INTEGER NOT NULL, bought INTEGER NOT NULL, PRIMARY KEY (character_id, shop_type, slot));"
         "CREATE TABLE commerce_exchanges (character_id TEXT NOT NULL, type INTEGER NOT NULL, day TEXT NOT NULL, "
         "count INTEGER NOT NULL, PRIMARY KEY (character_id, type));"},
        error);
}

namespace {
// A new request code goes into the list of the function that answers it; that both registers and
// routes it. A code belongs in one list only, as `handle` takes the first match.
constexpr int kSummonCodes[] = {request::codeOf(g_C2G_REQ_SUMMON_INFO), request::codeOf(g_C2G_REQ_DO_SUMMON)};
constexpr int kPaymentCodes[] = {request::codeOf(g_C2G_REQ_GET_VIP_INFO), request::codeOf(g_C2G_REQ_GET_RECHARGE_ORDER),
                                 request::codeOf(g_C2G_REQ_GET_RECHARGE_RESULT)};
constexpr int kShopCodes[] = {request::codeOf(g_C2G_REQ_SHOP_INFO),     request::codeOf(g_C2G_REQ_SHOPPING),
                              request::codeOf(g_C2G_REQ_SHOP_REFRESH),  request::codeOf(g_C2G_REQ_EXCHANGE_INFO),
                              request::codeOf(g_C2G_REQ_EXCHANGE_CASH), request::codeOf(g_C2G_REQ_EXCHANGE_POWER)};

// The array is taken by reference so that its length is deduced and the lists can grow without a
// separate count.
template <std::size_t N>
bool among(const int (&codes)[N], int code) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}
}  // namespace

json handle(int code, Store& store, heroes::Character& character, const json& body, std::int64_t now) {
    // The `Trade` is created inside the callable and lives for this request only, so nothing held
    // in it carries over to the next.
    return heroes::refusable(store, character, [&] {
        Trade t(store, character, now);
        if (among(kSummonCodes, code)) return summonRequest(t, code, body);
        if (among(kPaymentCodes, code)) return paymentRequest(t, code, body);
        if (among(kShopCodes, code)) return shopRequest(t, code, body);
        return fields::fail(result::kParameterError);
    });
}

const Feature& feature() {
    // The lambda runs once, on the first call, and fills the empty code list from the three arrays
    // before the feature becomes const.
    static const Feature f = [] {
        Feature out{"commerce", migrate, {}, characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                        return commerce::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
                    })};
        for (int c : kSummonCodes) out.codes.push_back(c);
        for (int c : kPaymentCodes) out.codes.push_back(c);
        for (int c : kShopCodes) out.codes.push_back(c);
        return out;
    }();
    return f;
}

}  // namespace standin::commerce
