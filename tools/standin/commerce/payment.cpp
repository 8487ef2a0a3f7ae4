// VIP and recharge: the VIP information, orders for a recharge tier, the result of a recharge, and the
// payment of an order, which the channel's notice (here the control endpoint) reports.
#include <random>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/activities/activities.h"
#include "standin/commerce/commerce.h"
#include "standin/commerce/trade.h"
#include "standin/heroes/tables.h"
#include "standin/home/home.h"
#include "standin/tasks/tasks.h"

namespace standin::commerce {

namespace {

// Both kinds of month card are granted for the same number of days; payOrder passes this to the
// task that pays them out.
constexpr std::int64_t kMonthCardDays = 30;

// A character without a row has recharged nothing yet and counts as 0.
std::int64_t vipExp(Store& s, const std::string& id) {
    auto rows = s.query("SELECT vip_exp FROM commerce_vip WHERE character_id = ?1", {id});
    return rows.empty() ? 0 : rows[0].integer(0);
}

// The VIP level that the recharged diamonds reach (DB_vip row id = level + 1).
std::int64_t levelFor(std::int64_t exp) {
    std::int64_t level = 0;
    // The walk stops at the first missing row, so the row ids must run from 1 without a gap. With
    // thresholds 0, 100 and 500, an exp of 300 passes rows 1 and 2 and gives level 1.
    for (std::int64_t l = 0; const json* r = table("DB_vip").row(l + 1); ++l)
        if (num(r, "vip_exp") <= exp) level = l;
    return level;
}

// The time comes first, then a random number padded to 16 hex digits; the buffer has one more byte
// for the terminator. The generator is seeded once and kept between calls.
std::string newOrderId(std::int64_t now) {
    static std::mt19937_64 rng{std::random_device{}()};
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(rng()));
    return std::to_string(now) + buf;
}

// Each entry of the charge list is a pair of tier and times paid; a tier never paid is left out.
json vipInfo(Trade& t) {
    json charges = json::array();
    for (const Row& r :
         t.s.query("SELECT tier, count FROM commerce_charges WHERE character_id = ?1 ORDER BY tier", {t.ch.id}))
        charges.push_back({r.integer(0), r.integer(1)});
    return json{
        {"result", 0},
        {"data", {{"vip_exp", vipExp(t.s, t.ch.id)}, {"vip_level", t.account().vipLevel}, {"charge_list", charges}}}};
}

// An order for a tier; one still open for the same tier is not opened twice.
json order(Trade& t, const json& body) {
    std::int64_t tier = fields::need(body, "charge_level");
    if (!table("DB_recharge").row(tier)) throw Refusal{result::kNoSuchRechargeTier};
    // The age limit is the one payOrder applies, so an order that blocks a new one can still be
    // paid, and an expired one no longer stands in the way.
    if (!t.s.query("SELECT 1 FROM commerce_orders WHERE character_id = ?1 AND tier = ?2 AND paid = 0 AND "
                   "created > ?3",
                   {t.ch.id, tier, t.now - kOrderLifetime})
             .empty())
        throw Refusal{result::kOrderExists};
    std::string id = newOrderId(t.now);
    t.s.exec("INSERT INTO commerce_orders (order_id, character_id, tier, created) VALUES (?1, ?2, ?3, ?4)",
             {id, t.ch.id, tier, t.now});
    return json{{"result", 0}, {"data", {{"order_id", id}}}};
}

// Changes nothing: payOrder has already credited the payment, and this reads back the new totals.
json result(Trade& t) {
    auto acc = t.account();
    return json{
        {"result", 0},
        {"data", {{"vip_exp", vipExp(t.s, t.ch.id)}, {"vip_level", acc.vipLevel}, {"true_money", acc.diamonds}}}};
}

}  // namespace

json paymentRequest(Trade& t, int code, const json& body) {
    if (code == request::codeOf(g_C2G_REQ_GET_VIP_INFO)) return vipInfo(t);
    if (code == request::codeOf(g_C2G_REQ_GET_RECHARGE_ORDER)) return order(t, body);
    return result(t);
}

// Returns false when no open order matches: an unknown id, another character's order, one already
// paid or one expired. A repeated notice that names its order therefore grants nothing more.
bool payOrder(Store& store, const std::string& characterId, const std::string& orderId, std::int64_t now) {
    Store::Transaction tx(store);
    // Without an order id the newest open order is taken, and rowid decides between two created at
    // the same time.
    auto rows = orderId.empty() ? store.query(
                                      "SELECT order_id, tier FROM commerce_orders WHERE character_id = ?1 AND paid = 0 "
                                      "AND created > ?2 ORDER BY created DESC, rowid DESC LIMIT 1",
                                      {characterId, now - kOrderLifetime})
                                : store.query(
                                      "SELECT order_id, tier FROM commerce_orders WHERE character_id = ?1 AND paid = 0 "
                                      "AND created > ?2 AND order_id = ?3",
                                      {characterId, now - kOrderLifetime, orderId});
    if (rows.empty()) return false;
    std::int64_t tier = rows[0].integer(1);
    const json* row = table("DB_recharge").row(tier);
    if (!row) return false;
    auto bought =
        store.query("SELECT count FROM commerce_charges WHERE character_id = ?1 AND tier = ?2", {characterId, tier});
    // Read before the count goes up below, since 0 here selects the first-purchase bonus, which is
    // kept per tier.
    std::int64_t before = bought.empty() ? 0 : bought[0].integer(0);
    std::int64_t gold = num(row, "get_gold");
    // With get_gold 60, first 60 and other 6, the first payment of the tier gives 120 diamonds and
    // a later one 66.
    std::int64_t diamonds = gold + num(row, before == 0 ? "first" : "other");
    // The bonus does not count towards VIP: in that example both payments add 60.
    std::int64_t exp = vipExp(store, characterId) + gold;
    auto vip = store.query("SELECT vip_level FROM hero_accounts WHERE character_id = ?1", {characterId});
    if (vip.empty() || !heroes::grantDiamonds(store, characterId, diamonds)) return false;
    // The larger of the stored and the reached level is kept, so a payment never lowers a level
    // that was already higher.
    heroes::setVipLevel(store, characterId, std::max(vip[0].integer(0), levelFor(exp)));
    store.exec(
        "INSERT INTO commerce_vip (character_id, vip_exp) VALUES (?1, ?2) ON CONFLICT(character_id) DO UPDATE SET "
        "vip_exp = ?2",
        {characterId, exp});
    store.exec(
        "INSERT INTO commerce_charges (character_id, tier, count, last_paid) VALUES (?1, ?2, 1, ?3) "
        "ON CONFLICT(character_id, tier) DO UPDATE SET count = count + 1, last_paid = ?3",
        {characterId, tier, now});
    // The payment time replaces the 0 that marks an open order, which takes the order out of the
    // lookups for unpaid ones.
    store.exec("UPDATE commerce_orders SET paid = ?2 WHERE order_id = ?1", {rows[0].text(0), now});
    activities::recordRecharge(store, characterId, int(tier), gold, now);
    // A month card pays its daily diamonds through its daily task.
    if (std::int64_t month = num(row, "is_month"); month == 1 || month == 2)
        tasks::grantMonthCard(store, characterId,
                              month == 1 ? g_DailyTask_Type_25_Month_Card : g_DailyTask_Type_50_Month_Card,
                              kMonthCardDays, now);
    home::markRecharged(store, characterId);
    home::notify(store, characterId, 3);
    tx.commit();
    return true;
}

// The total of get_gold over the paid orders, without bonuses, because VIP experience grows by
// exactly that amount.
std::int64_t rechargedDiamonds(Store& store, const std::string& characterId) { return vipExp(store, characterId); }

}  // namespace standin::commerce
