/*
 * Answers a character's requests for tip values, waiting notices, scrolling announcements, hourly
 * coffee coins and a family emblem. The feature routes its request codes to handle, which opens
 * one transaction, lets one helper build the reply and commits. Per-character state sits in
 * home_state, whose row is created on first use and also decides who is told of a new
 * announcement. Notices collect in home_notices until a push request reads and deletes them.
 */
#include "standin/home/home.h"

#include <ctime>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/activities/activities.h"
#include "standin/arena/arena.h"
#include "standin/commerce/commerce.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/friends/friends.h"
#include "standin/mail/mail.h"

namespace standin::home {

namespace {

using nlohmann::json;

constexpr std::int64_t kFirstEmblem = 101, kLastEmblem = 299;

json fail(int code) { return json{{"result", code}}; }

// Broken-down time in the process's time zone; localtime_r fills the caller's own struct instead
// of a buffer shared between threads.
std::tm localTime(std::int64_t t) {
    std::time_t tt = std::time_t(t);
    std::tm out{};
    ::localtime_r(&tt, &out);
    return out;
}

std::int64_t localMidnight(std::int64_t t) {
    std::tm tm = localTime(t);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // -1 makes mktime work out whether daylight saving applied at midnight, which can differ from
    // the flag copied from t on a day the clocks change.
    tm.tm_isdst = -1;
    return std::int64_t(std::mktime(&tm));
}

// The fields stand in the order of the SELECT in load, which fills them by position.
struct HomeState {
    std::int64_t firstRecharge = 0, coffeeAt = 0;
    std::string checkinDay;
};

HomeState load(Store& s, const std::string& id) {
    // Creating the row first guarantees that the query finds one, so rows.at(0) holds for a new
    // character too; its zero coffee time makes all of today's hours so far claimable.
    s.exec("INSERT OR IGNORE INTO home_state (character_id) VALUES (?1)", {id});
    auto rows =
        s.query("SELECT first_recharge, coffee_claimed_at, checkin_day FROM home_state WHERE character_id = ?1", {id});
    const Row& r = rows.at(0);
    return HomeState{r.integer(0), r.integer(1), r.text(2)};
}

// The full hours of today, from 8 o'clock to the present one, that began after the last claim.
std::int64_t coffeeHours(const HomeState& st, std::int64_t now) {
    // With a last claim at 10:30 and the time now 13:05, the hours 11, 12 and 13 count, giving 3.
    // Before the first hour the loop does not run and the result is 0. Counting starts from
    // today's midnight, so unclaimed hours of earlier days are lost. The strict comparison keeps a
    // claim made exactly on the hour from counting that hour twice.
    std::int64_t midnight = localMidnight(now);
    int hour = localTime(now).tm_hour;
    std::int64_t n = 0;
    for (int h = kCoffeeFirstHour; h <= hour; ++h)
        if (midnight + std::int64_t(h) * 3600 > st.coffeeAt) ++n;
    return n;
}

// 110006: one row per module, [module id, value].
json tipsInfo(Store& s, const std::string& id, std::int64_t now) {
    HomeState st = load(s, id);
    json rows = json::array();
    auto add = [&](int module, json value) { rows.push_back(json::array({module, std::move(value)})); };
    add(1, mail::tipsValue(s, id));                    // mails unread or with attachments to claim
    add(2, activities::checkInTipsValue(s, id, now));  // check-in days to claim
    add(3, friends::tipsValue(s, id));                 // friend requests waiting
    add(4, 0);                                         // the client works out the star mark itself
    add(5, st.firstRecharge);
    add(98, 0);
    add(99, 0);
    auto [normalDraw, premiumDraw] = commerce::summonTips(s, id, now);
    add(100, normalDraw);
    add(101, premiumDraw);
    add(102, coffeeHours(st, now) > 0 ? 1 : 0);
    add(103, activities::loginTipsValue(s, id, now));
    add(104, 1);  // the special dungeons have their daily attempts
    add(105, arena::tipsValue(s, id, now));
    add(106, 1);
    add(107, 0);
    return json{{"result", 0}, {"data_list", rows}};
}

// 250001: the waiting notices, delivered once.
json pushInfo(Store& s, const std::string& id) {
    json rows = json::array();
    // Several notices of one type become a single row, so two announcements since the last poll
    // are reported once, as [2, 1].
    for (const Row& r : s.query("SELECT DISTINCT type FROM home_notices WHERE character_id = ?1 ORDER BY type", {id}))
        rows.push_back(json::array({r.integer(0), 1}));
    s.exec("DELETE FROM home_notices WHERE character_id = ?1", {id});
    return json{{"result", 0}, {"data_list", rows}};
}

// 240002: the announcements still showing, [start, repeats, interval, text].
json scrollText(Store& s, std::int64_t now) {
    json rows = json::array();
    // The sum is the start of the last showing. With start 1000, interval 60 and 3 repeats that is
    // 1120, so the text is listed until kMarqueeKeepSeconds after 1120.
    for (const Row& r : s.query("SELECT start_time, repeats, interval, text FROM home_marquee "
                                "WHERE start_time + interval * (repeats - 1) >= ?1 ORDER BY id",
                                {now - kMarqueeKeepSeconds}))
        rows.push_back(json::array({r.integer(0), r.integer(1), r.integer(2), r.text(3)}));
    return json{{"result", 0}, {"data_list", rows}};
}

// 230004: the coffee hours not yet claimed, paid into the banknotes.
json coffee(Store& s, heroes::Character& ch, std::int64_t now) {
    HomeState st = load(s, ch.id);
    std::int64_t times = coffeeHours(st, now);
    if (times == 0) return fail(result::kIllegalRequest);
    std::int64_t gain = times * kCoffeeCoin;
    // The coins go in before the claim time is moved, so when the sum would not fit the hours stay
    // claimable.
    if (!heroes::addCoin(s, ch, gain, now)) return fail(result::kParameterError);
    s.exec("UPDATE home_state SET coffee_claimed_at = ?2 WHERE character_id = ?1", {ch.id, now});
    return json{{"result", 0}, {"data", {{"times", times}, {"money_get", gain}}}};
}

// 310012: a family's new emblem. This server keeps no families, so no character leads one: every
// change is refused as for a player without a family, after the emblem itself has been checked.
json familyEmblem(const json& body) {
    auto icon = fields::integer(body, "icon_id");
    if (!icon || *icon < kFirstEmblem || *icon > kLastEmblem) return fail(result::kParameterError);
    return fail(result::kNoFamily);
}

}  // namespace

bool migrate(Store& store, std::string& error) {
    // Every home_state column except the id has a default, which the inserts naming only
    // character_id rely on. home_notices has no unique key, so the same type can wait several
    // times for one character.
    return store.migrate(
        "home",
        {"CREATE TABLE home_state (character_id TEXT PRIMARY KEY, first_recharge INTEGER NOT NULL DEFAULT 0, "
         "coffee_claimed_at INTEGER NOT NULL DEFAULT 0, summon_normal_at INTEGER NOT NULL DEFAULT 0, "
         "summon_nice_at INTEGER NOT NULL DEFAULT 0, arena_fight_at INTEGER NOT NULL DEFAULT 0, "
         "checkin_day TEXT NOT NULL DEFAULT '');"
         "CREATE TABLE home_notices (character_id TEXT NOT NULL, type INTEGER NOT NULL);"
         "CREATE TABLE home_marquee (id INTEGER PRIMARY KEY AUTOINCREMENT, start_time INTEGER NOT NULL, "
         "repeats INTEGER NOT NULL, interval INTEGER NOT NULL, text TEXT NOT NULL);"},
        error);
}

const Feature& feature() {
    static const Handler forCharacter = characterHandler([](RequestContext& ctx, heroes::Character& ch) {
        return home::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
    });
    // A session without a character yet has no notices waiting; the other requests need one.
    static const Feature f{
        "home",
        migrate,
        {request::codeOf(g_C2G_REQ_GET_TIPS_INFO), request::codeOf(g_C2G_REQ_COFFEE_TO_MONEY),
         request::codeOf(g_C2G_REQ_SCROLL_TEXT_INFO), request::codeOf(g_C2G_REQ_GET_PUSH_INFO),
         request::codeOf(g_C2G_REQ_RESET_FAMILY_ICON)},
        [](RequestContext& ctx) {
            if (ctx.code == request::codeOf(g_C2G_REQ_GET_PUSH_INFO) && ctx.player->characterId.empty())
                return json{{"result", 0}, {"data_list", json::array()}};
            return forCharacter(ctx);
        }};
    return f;
}

// A helper's refusal is an ordinary reply and is committed like a success, so whatever it wrote
// before refusing stays, such as the state row made by load. Only an unknown code leaves before
// the commit. A code added to the feature's list needs a case here as well.
json handle(int code, Store& store, heroes::Character& character, const json& body, std::int64_t now) {
    Store::Transaction t(store);
    json reply;
    switch (code) {
        case request::codeOf(g_C2G_REQ_GET_TIPS_INFO): reply = tipsInfo(store, character.id, now); break;
        case request::codeOf(g_C2G_REQ_COFFEE_TO_MONEY): reply = coffee(store, character, now); break;
        case request::codeOf(g_C2G_REQ_SCROLL_TEXT_INFO): reply = scrollText(store, now); break;
        case request::codeOf(g_C2G_REQ_RESET_FAMILY_ICON): reply = familyEmblem(body); break;
        case request::codeOf(g_C2G_REQ_GET_PUSH_INFO):
            load(store, character.id);  // a character that polls hears of later announcements
            reply = pushInfo(store, character.id);
            break;
        default: return fail(result::kParameterError);
    }
    t.commit();
    return reply;
}

bool announce(Store& store, std::int64_t start, std::int64_t repeats, std::int64_t interval, const std::string& text) {
    // At least one repeat is required because scrollText multiplies the interval by repeats - 1.
    // An interval of 0 is accepted and puts the last showing at the start time.
    if (start < 0 || repeats < 1 || interval < 0 || text.empty()) return false;
    Store::Transaction t(store);
    store.exec("INSERT INTO home_marquee (start_time, repeats, interval, text) VALUES (?1, ?2, ?3, ?4)",
               {start, repeats, interval, text});
    // One notice of type 2 goes to each character that has a home_state row at this moment. It
    // shares the transaction with the announcement, so neither is stored without the other.
    store.exec("INSERT INTO home_notices (character_id, type) SELECT character_id, 2 FROM home_state");
    t.commit();
    return true;
}

void markRecharged(Store& store, const std::string& characterId) {
    store.exec("INSERT OR IGNORE INTO home_state (character_id) VALUES (?1)", {characterId});
    // Only a flag still at 0 is changed, so repeated calls have no further effect. tipsInfo
    // reports the value as module 5.
    store.exec("UPDATE home_state SET first_recharge = 1 WHERE character_id = ?1 AND first_recharge = 0",
               {characterId});
}

void notify(Store& store, const std::string& characterId, int type) {
    // The state row is created here too, so a character notified before its first poll also
    // receives later announcements.
    store.exec("INSERT OR IGNORE INTO home_state (character_id) VALUES (?1)", {characterId});
    store.exec("INSERT INTO home_notices (character_id, type) VALUES (?1, ?2)", {characterId, std::int64_t(type)});
}

}  // namespace standin::home
