// Summons: the draw prices, the free draws from the stored times and counts, and the draws themselves
// from the summon pools (DB_draw).
#include <random>
#include <set>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/commerce/commerce.h"
#include "standin/commerce/trade.h"
#include "standin/heroes/tables.h"
#include "standin/tasks/tasks.h"

namespace standin::commerce {

namespace {

// The three draw kinds: price of one draw and what it is paid with (1 diamonds, 2 coin).
struct DrawKind {
    std::int64_t price, currency;
};
// Indexed by call_type - 1, so the order of the entries is part of the protocol.
constexpr DrawKind kKinds[] = {{10000, 2}, {298, 1}, {398, 1}};
// Ten draws of the first kind cost 10000 x 9 = 90000 coin, of the second 298 x 9 = 2682 diamonds.
constexpr std::int64_t kTenDrawFactor = 9;  // ten draws at a tenth off: price x 10 x 0.9

// normalAt and niceAt are the times of the last free draw of kinds 1 and 2, with 0 for never.
// freeCount is the free normal draws used on the trading day; vipTimes counts draws of kind 3 and
// is not reset with the day.
struct SummonState {
    std::int64_t normalAt = 0, freeCount = 0, niceAt = 0, vipTimes = 0;
};

SummonState load(Store& s, const std::string& id, const std::string& day) {
    // Makes sure the row exists, so that rows.at(0) below holds and the plain UPDATE in save finds
    // something to change. An existing row is left as it is.
    s.exec("INSERT OR IGNORE INTO commerce_summons (character_id, day) VALUES (?1, ?2)", {id, day});
    auto rows = s.query(
        "SELECT normal_at, free_count, nice_at, vip_times, day FROM commerce_summons WHERE character_id = ?1", {id});
    const Row& r = rows.at(0);
    // The free normal draws are counted per trading day.
    return SummonState{r.integer(0), r.text(4) == day ? r.integer(1) : 0, r.integer(2), r.integer(3)};
}

// The day is written together with the count, because load takes a count stored under another day
// as 0.
void save(Store& s, const std::string& id, const std::string& day, const SummonState& st) {
    s.exec(
        "UPDATE commerce_summons SET normal_at = ?2, free_count = ?3, nice_at = ?4, vip_times = ?5, day = ?6 "
        "WHERE character_id = ?1",
        {id, st.normalAt, st.freeCount, st.niceAt, st.vipTimes, day});
}

// Both the daily limit and the cooldown must allow it; the cooldown runs on across a change of
// day.
bool normalFree(const SummonState& st, std::int64_t now) {
    return st.freeCount < kFreeNormalDraws && now >= st.normalAt + kNormalDrawCooldown;
}
bool premiumFree(const SummonState& st, std::int64_t now) { return now >= st.niceAt + kPremiumDrawCooldown; }

// The hero featured on the VIP draw: the first hero of its pool.
std::int64_t vipIcon() {
    for (const json* r : table("DB_draw").where("type", 3))
        if (num(r, "is_career") == 1) return num(r, "item_id");
    return 0;
}

std::mt19937_64& rng() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

// One draw from the kind's pool for the account level, by the rows' rates.
const json* drawOne(int kind, int level) {
    // Rows with a rate of 0 or less are left out, so a pool that is not empty has a total of at
    // least 1 and the range 0 to total - 1 is valid.
    std::vector<const json*> pool;
    std::int64_t total = 0;
    for (const json* r : table("DB_draw").where("type", kind))
        if (num(r, "min") <= level && level <= num(r, "max") && num(r, "rate") > 0) {
            pool.push_back(r);
            total += num(r, "rate");
        }
    if (pool.empty()) return nullptr;
    std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, total - 1)(rng());
    // Each row takes a share of the range as wide as its rate. With rates 10, 30 and 60 a pick of
    // 25 becomes 15 after the first row and -15 after the second, so the second row is drawn.
    for (const json* r : pool) {
        pick -= num(r, "rate");
        if (pick < 0) return r;
    }
    return pool.back();
}

// The free count sent is the number used today, not the number left.
json info(Trade& t) {
    SummonState st = load(t.s, t.ch.id, t.day);
    return json{{"result", 0},
                {"data",
                 {{"money_call_time", st.normalAt},
                  {"money_free_num", st.freeCount},
                  {"true_money_time", st.niceAt},
                  {"vip_times", st.vipTimes},
                  {"vip_icon", vipIcon()},
                  {"sys_time", t.now}}}};
}

json draw(Trade& t, const json& body) {
    std::int64_t kind = fields::need(body, "call_type"), count = fields::need(body, "call_count");
    if (kind < 1 || kind > 3 || (count != 1 && count != 10)) throw Refusal{result::kParameterError};
    if (kind == 3 && t.allowance("vip_draw") <= 0) throw Refusal{result::kVipLevelTooLow};
    SummonState st = load(t.s, t.ch.id, t.day);
    const DrawKind& k = kKinds[kind - 1];
    // Ten draws at once are never free, and neither is the VIP draw.
    bool free = count == 1 && ((kind == 1 && normalFree(st, t.now)) || (kind == 2 && premiumFree(st, t.now)));
    std::int64_t price = free ? 0 : count == 1 ? k.price : k.price * kTenDrawFactor;
    // A cost of 0 means the client expects a free draw. If it is not due, the refusal tells
    // whether the day's free draws are used up or the cooldown still runs, instead of naming a
    // wrong price.
    if (fields::need(body, "cost") == 0 && price != 0 && count == 1 && kind != 3)
        throw Refusal{kind == 1 && st.freeCount >= kFreeNormalDraws ? result::kFreeDrawsUsedUp
                                                                    : result::kFreeDrawCooldown};
    Trade::samePrice(body, k.currency, price);

    // What is drawn: items as they are; a hero the character does not own joins, one it owns (or has
    // just drawn) gives its soul stones instead.
    heroes::Grant paid = price > 0 ? Trade::spending(k.currency, price) : heroes::Grant{};
    // Soul stones for repeated heroes go into a grant of their own, because the reply lists them
    // apart from the drawn items.
    heroes::Grant extra;
    json got = json::array();
    std::set<std::int64_t> owned;
    // The set grows as heroes are drawn, so the same new hero twice in ten draws joins once and
    // gives soul stones the second time.
    for (auto id : t.account().ownedHeroes) owned.insert(id);
    for (std::int64_t i = 0; i < count; ++i) {
        const json* r = drawOne(int(kind), t.ch.level);
        // Thrown before any payment, so an empty pool costs nothing.
        if (!r) throw Refusal{result::kUnknownError};
        std::int64_t id = num(r, "item_id"), amount = num(r, "amount");
        if (num(r, "is_career") == 1) {
            got.push_back({1, id, 1});
            const json* career = table("DB_career").row(id);
            if (!career) continue;
            if (owned.insert(id).second)
                paid.newHeroes.push_back(id);
            else
                extra.rewards.emplace_back(num(career, "material_id"), num(career, "change"));
        } else {
            got.push_back({0, id, amount});
            paid.rewards.emplace_back(id, amount);
        }
    }
    // This grant carries the price. If it is refused, the throw skips the soul stones and the
    // saving of the draw times.
    heroes::Granted first = t.pay(paid);
    heroes::Granted second = t.pay(extra);

    // Paid draws leave the times and the free count alone, so they do not restart a cooldown.
    if (free && kind == 1) {
        st.normalAt = t.now;
        ++st.freeCount;
    } else if (free) {
        st.niceAt = t.now;
    }
    if (kind == 3) st.vipTimes += count;
    save(t.s, t.ch.id, t.day, st);
    // The task follows the currency, so kinds 2 and 3 count as the same task, and ten draws count
    // as ten.
    tasks::report(t.s, t.ch.id,
                  k.currency == 1 ? g_DailyTask_Type_ChouJiang_ByMoney : g_DailyTask_Type_ChouJiang_ByCoin, count,
                  t.now);
    // Read again so that the balances sent are those after both grants.
    auto after = t.account();
    return json{{"result", 0},
                {"money", after.coin},
                {"true_money", after.diamonds},
                {"sys_time", t.now},
                {"item_list", first.itemList},
                {"exra_item_list", second.itemList},
                {"get_list", got},
                {"career_list", first.careerList}};
}

}  // namespace

json summonRequest(Trade& t, int code, const json& body) {
    if (code == request::codeOf(g_C2G_REQ_SUMMON_INFO)) return info(t);
    return draw(t, body);
}

// For the normal draw, 0 means no free draw is left today, 1 that none was ever taken, and any
// other value is the time of the last one. The premium draw has no daily limit and so no 0.
std::pair<json, json> summonTips(Store& store, const std::string& characterId, std::int64_t now) {
    SummonState st = load(store, characterId, tradingDay(now));
    json normal = st.freeCount >= kFreeNormalDraws ? json(0) : st.normalAt == 0 ? json(1) : json(st.normalAt);
    return {normal, st.niceAt == 0 ? json(1) : json(st.niceAt)};
}

}  // namespace standin::commerce
