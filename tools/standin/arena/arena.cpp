/*
 * Runs a ladder of places per server, where a place without a character is held by a robot worked
 * out from the tables. A request goes from feature() to handle() and on to an Arena object, whose
 * methods first call me() to read the character's place or join the ladder. refresh() stores the
 * opponents it offers, and result() accepts a fight only against one of those, so a refresh must
 * come before each fight. A won fight against a better place swaps the two places, and both the
 * reward and the logs follow from that change.
 */
#include "standin/arena/arena.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <random>
#include <set>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"
#include "standin/tasks/tasks.h"

namespace standin::arena {

namespace {

using fields::fail;
using fields::localDate;
using fields::need;
using fields::Refusal;
using heroes::num;
using heroes::table;
using heroes::text;
using nlohmann::json;

// Characters join at this place or below it; the places above start out as robots.
constexpr std::int64_t kEntryRank = 2000;
// Fights per day without a price; the VIP table can allow more, which are then paid. tipsValue()
// looks at this free part only.
constexpr std::int64_t kFreeChallenges = 5;
constexpr std::int64_t kCooldownSeconds = 600;
constexpr std::int64_t kChallengePrice = 50;
constexpr std::int64_t kClearPrice = 50;
constexpr std::size_t kOpponents = 3;
constexpr std::size_t kLogKept = 20;
constexpr std::int64_t kRankingRows = 10;
constexpr std::int64_t kRobotHead = 107;
constexpr const char* kRobotName = "竞技场守卫";

// One generator for the whole process, seeded on first use; refresh() uses it to vary the robots
// it offers.
std::mt19937_64& rng() {
    static std::mt19937_64 r{std::random_device{}()};
    return r;
}

// The row of a band table (DB_robot, DB_arena_reward) whose band holds the place: the last row whose
// `rank` is not above it (the last row also for place 0 and beyond).
const json* bandRow(const char* name, std::int64_t place) {
    // Rows must be sorted by ascending rank, since the search ends at the first one above the
    // place. With ranks 1, 11 and 51, place 20 gives the second row. The result is null if the
    // table has no row 1 or that row already starts above the place.
    const json* found = nullptr;
    for (std::int64_t id = 1;; ++id) {
        const json* row = table(name).row(id);
        if (!row) break;
        if (place != 0 && num(row, "rank") > place) break;
        found = row;
    }
    return found;
}

std::vector<std::int64_t> robotMonsters(std::int64_t place) {
    auto ids = fields::ids(text(bandRow("DB_robot", place), "robot_id"), '|');
    // A cell that can't be read as numbers gives a robot without monsters instead of an error.
    return ids.value_or(std::vector<std::int64_t>{});
}

// A robot team's fight value, by the client's own rule for monsters.
std::int64_t robotFightValue(const std::vector<std::int64_t>& monsters) {
    std::int64_t total = 0;
    for (auto id : monsters) {
        const json* r = table("DB_monster_battle").row(id);
        if (!r) continue;
        // The fraction is cut off for each monster before adding. One with life 1005, attack 100
        // and nothing else comes to 200.5 and counts 200, so two of them make 400, not 401.
        total += std::int64_t(0.1 * double(num(r, "life")) + double(num(r, "attr_attack")) +
                              1.5 * double(num(r, "attr_defence")) + 0.5 * double(num(r, "attr_speed")) +
                              1.2 * double(num(r, "attr_accurate")) + 1.2 * double(num(r, "attr_miss")) +
                              2.5 * double(num(r, "attr_crit")));
    }
    return total;
}

// A character's standing with the fight count already adjusted to today. Lower rank numbers are
// better, so best is the smallest one reached; lastFight 0 means no fight yet.
struct Ladder {
    std::int64_t rank = 0, best = 0, fights = 0, lastFight = 0;
};

// Serves one request for one character; "now" and today's date are fixed at construction, so all
// steps of a request agree on the day.
class Arena {
public:
    Arena(Store& s, heroes::Character& ch, int serverId, std::int64_t now)
        : s_(s), ch_(ch), server_(serverId), now_(now), today_(localDate(now)) {}

    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_ARENA_INFO): return info();
            case request::codeOf(g_C2G_REQ_ARENA_REFRESH_ENEMY): return refresh();
            case request::codeOf(g_C2G_REQ_ARENA_FIGHT_RESULT): return result(body);
            case request::codeOf(g_C2G_REQ_ARENA_CLEAR_CD): return clear(body);
            case request::codeOf(g_C2G_REQ_ARENA_RANK): return ranking();
            case request::codeOf(g_C2G_REQ_ARENA_FIGHT_HISTORY): return history();
            default: return fail(result::kParameterError);
        }
    }

    // The character's place, joining the ladder on first use; today's count starts afresh each day.
    Ladder me() {
        auto rows = s_.query(
            "SELECT rank, best_rank, fights, day, last_fight FROM arena_players WHERE character_id = ?1", {ch_.id});
        if (rows.empty()) {
            auto low = s_.query("SELECT MAX(rank) FROM arena_players WHERE server_id = ?1", {std::int64_t(server_)});
            // A new character gets 2000 on an empty server, or one place below the lowest: if the
            // lowest is 2004, the newcomer gets 2005. It thus never takes a place someone holds.
            std::int64_t rank = std::max(kEntryRank - 1, low.empty() ? 0 : low[0].integer(0)) + 1;
            s_.exec(
                "INSERT INTO arena_players (character_id, server_id, rank, best_rank, fights, day, last_fight) "
                "VALUES (?1, ?2, ?3, ?3, 0, ?4, 0)",
                {ch_.id, std::int64_t(server_), rank, today_});
            return Ladder{rank, rank, 0, 0};
        }
        const Row& r = rows[0];
        // The day's reset happens while reading: a count stored under another date is taken as 0,
        // and the store catches up at the next save().
        return Ladder{r.integer(0), r.integer(1), r.text(3) == today_ ? r.integer(2) : 0, r.integer(4)};
    }

private:
    Store& s_;
    heroes::Character& ch_;
    int server_;
    std::int64_t now_;
    std::string today_;

    // Writes today's date with the count, so the Ladder passed in must come from me(), which has
    // already dropped an older day's fights.
    void save(const Ladder& l) {
        s_.exec(
            "UPDATE arena_players SET rank = ?2, best_rank = ?3, fights = ?4, day = ?5, last_fight = ?6 "
            "WHERE character_id = ?1",
            {ch_.id, l.rank, l.best, l.fights, today_, l.lastFight});
    }

    std::int64_t challengesAllowed() {
        auto acc = heroes::account(s_, ch_, now_);
        // Table rows start at 1 while VIP levels start at 0, hence the + 1. The free number is the
        // minimum, also when the VIP row allows fewer.
        std::int64_t vip = num(table("DB_vip").row(acc.vipLevel + 1), "arena_times");
        return std::max(kFreeChallenges, vip);
    }
    std::int64_t diamonds() { return heroes::account(s_, ch_, now_).diamonds; }
    // An amount of 0 is a free fight and makes no grant. Otherwise the diamonds are taken through
    // a negative grant, and a refusal ends the request.
    void spend(std::int64_t amount) {
        if (amount <= 0) return;
        heroes::Grant g;
        g.diamonds = -amount;
        auto out = heroes::applyGrant(s_, ch_, g, now_);
        if (out.refusal != 0) throw Refusal{out.refusal};
    }

    // Who holds a place: a character id, or none for a robot.
    std::optional<std::string> holder(std::int64_t place) {
        auto rows = s_.query("SELECT character_id FROM arena_players WHERE server_id = ?1 AND rank = ?2",
                             {std::int64_t(server_), place});
        if (rows.empty()) return std::nullopt;
        return rows[0].text(0);
    }

    // Builds an opponent row: place, robot flag, id, level, name, icon, hero rows, monsters, cheer
    // team. robotRow() keeps the same order, and refresh(), result() and ranking() read it by
    // position, so both must be changed together.
    json characterRow(const std::string& id, std::int64_t place) {
        auto rows = s_.query("SELECT name, level, career_id FROM characters WHERE character_id = ?1", {id});
        auto team = heroes::arenaTeam(s_, id);
        std::string name = rows.empty() ? "" : rows[0].text(0);
        std::int64_t level = rows.empty() ? 1 : rows[0].integer(1), icon = rows.empty() ? 0 : rows[0].integer(2);
        return json::array({place, 0, id, level, name, icon, team.heroRows, json::array(), team.cheer});
    }
    // Same layout as a character's row, with flag 1, id "0" and the monsters at position 7 in
    // place of hero rows. result() later translates that "0" back into an empty rival.
    static json robotRow(std::int64_t place) {
        return json::array({place, 1, "0", num(bandRow("DB_robot", place), "level"), kRobotName, kRobotHead,
                            json::array(), robotMonsters(place), json::array()});
    }
    json placeRow(std::int64_t place) {
        auto who = holder(place);
        return who ? characterRow(*who, place) : robotRow(place);
    }

    // 170001
    json info() {
        // Asking the info is enough to join the ladder, as me() inserts the missing row.
        Ladder l = me();
        auto team = heroes::arenaTeam(s_, ch_.id);
        auto acc = s_.query("SELECT arena_team, arena_partner FROM hero_accounts WHERE character_id = ?1", {ch_.id});
        // Only a saved arena team is sent: without one the client hands the normal team over and saves it.
        json teamList = json::array(), partnerList = json::array();
        if (!acc.empty() && !acc[0].text(0).empty()) {
            for (auto id : team.team) teamList.push_back(id);
            for (auto id : team.cheer) partnerList.push_back(id);
        }
        return json{{"result", 0},
                    {"data",
                     {{"count", l.fights},
                      {"partner_list", partnerList},
                      {"team_list", teamList},
                      {"cd_time", l.lastFight},
                      {"sys_time", now_},
                      {"cd_count", 0},
                      {"rank", l.rank}}}};
    }

    // 170003: the characters just above first, the closest first, then robots of the places left.
    json refresh() {
        Ladder l = me();
        // The search reaches a tenth of the rank, but at least 10 places: rank 2000 looks at 1800
        // to 1999, rank 50 at 40 to 49.
        std::int64_t window = std::max<std::int64_t>(10, l.rank / 10);
        std::int64_t lo = std::max<std::int64_t>(1, l.rank - window), hi = l.rank - 1;
        // Only the first place has nobody above it; it is offered the places below instead, 2 to
        // 11.
        if (hi < lo) {
            lo = l.rank + 1;
            hi = l.rank + window;
        }
        std::vector<std::int64_t> places;
        for (const auto& r : s_.query("SELECT rank FROM arena_players WHERE server_id = ?1 AND rank BETWEEN ?2 AND ?3 "
                                      "AND character_id <> ?4 ORDER BY ABS(rank - ?5) LIMIT ?6",
                                      {std::int64_t(server_), lo, hi, ch_.id, l.rank, std::int64_t(kOpponents)}))
            places.push_back(r.integer(0));
        std::vector<std::int64_t> free;
        // The query above stops at three characters, so more may hold places in this range;
        // holder() keeps those from being offered as robots.
        for (std::int64_t p = lo; p <= hi; ++p)
            if (std::find(places.begin(), places.end(), p) == places.end() && !holder(p)) free.push_back(p);
        std::shuffle(free.begin(), free.end(), rng());
        for (std::size_t i = 0; i < free.size() && places.size() < kOpponents; ++i) places.push_back(free[i]);
        // A new list replaces the old one completely, so earlier offers can no longer be fought.
        s_.exec("DELETE FROM arena_offers WHERE character_id = ?1", {ch_.id});
        json rows = json::array();
        for (std::size_t i = 0; i < places.size(); ++i) {
            json row = placeRow(places[i]);
            // The rival is stored with the place, empty for a robot, so that result() can notice
            // if someone else holds the place by then.
            s_.exec("INSERT INTO arena_offers (character_id, slot, rank, rival) VALUES (?1, ?2, ?3, ?4)",
                    {ch_.id, std::int64_t(i + 1), places[i], row[1] == 1 ? std::string() : row[2].get<std::string>()});
            rows.push_back(std::move(row));
        }
        return json{{"result", 0}, {"data_list", rows}};
    }

    void log(const std::string& id, bool won, const std::string& otherName, std::int64_t otherLevel,
             std::int64_t otherIcon, std::int64_t change) {
        s_.exec(
            "INSERT INTO arena_logs (character_id, win, level, name, icon, fight_time, rank_change) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {id, std::int64_t(won ? 1 : 0), otherLevel, otherName, otherIcon, now_, change});
        // Trims after each insert to the newest kLogKept entries. Ids grow with every insert, so
        // the highest ids are the latest fights.
        s_.exec(
            "DELETE FROM arena_logs WHERE character_id = ?1 AND id NOT IN (SELECT id FROM arena_logs WHERE "
            "character_id = ?1 ORDER BY id DESC LIMIT ?2)",
            {id, std::int64_t(kLogKept)});
    }

    // 170004
    json result(const json& body) {
        Ladder l = me();
        std::int64_t rank = need(body, "rank"), win = need(body, "iswin"), cost = need(body, "cost");
        auto rival = body.find("rival_char_id");
        auto heroesIt = body.find("career_list");
        if (win > 1 || rival == body.end() || heroesIt == body.end() || !heroesIt->is_string())
            throw Refusal{result::kParameterError};
        // The id may arrive as text or as a number; both are turned into text to compare with the
        // stored offer.
        std::string rivalId =
            rival->is_string() ? rival->get<std::string>() : std::to_string(need(body, "rival_char_id"));
        auto team = fields::ids(heroesIt->get<std::string>(), ',');
        if (!team) throw Refusal{result::kParameterError};
        if (team->empty()) throw Refusal{result::kEmptyArenaTeam};
        auto owned = heroes::account(s_, ch_, now_).ownedHeroes;
        std::set<std::int64_t> seen;
        // Each hero must be owned and named once, and the team may have six at most; insert()
        // reports false in second for a repeated id. The team is checked here but not saved.
        for (auto id : *team)
            if (std::find(owned.begin(), owned.end(), id) == owned.end() || !seen.insert(id).second || team->size() > 6)
                throw Refusal{result::kParameterError};
        // The opponent must be one offered; a character who has moved since is no longer at that place.
        auto offer = s_.query("SELECT rival FROM arena_offers WHERE character_id = ?1 AND rank = ?2", {ch_.id, rank});
        if (offer.empty()) throw Refusal{result::kParameterError};
        std::string offered = offer[0].text(0);
        // A robot is "0" in the request and empty in the offer, so the two forms are brought
        // together before comparing.
        if (offered != (rivalId == "0" ? std::string() : rivalId)) throw Refusal{result::kParameterError};
        auto current = holder(rank);
        // An empty text stands for a robot on both sides, so this also refuses when a character
        // has since taken a place offered as a robot's.
        if (current.value_or("") != offered) throw Refusal{result::kOpponentRankChanged};
        // Free challenges wait for the cooldown; the paid ones beyond them cost the price.
        if (l.fights >= challengesAllowed()) throw Refusal{result::kChallengesUsedUp};
        // If VIP allows 8 fights, the first five are free and subject to the cooldown, and the
        // sixth to eighth cost 50 each without waiting.
        std::int64_t price = l.fights >= kFreeChallenges ? kChallengePrice : 0;
        if (price == 0 && l.lastFight != 0 && now_ < l.lastFight + kCooldownSeconds)
            throw Refusal{result::kArenaCooldown};
        // The cost sent must equal the price exactly, which is 0 for a free fight.
        if (cost != price) throw Refusal{result::kParameterError};
        if (diamonds() < price) throw Refusal{result::kNotEnoughDiamonds};
        spend(price);

        // The opponent's row must be read before the swap: afterwards the place no longer belongs
        // to them, and the log needs their name, level and icon.
        json other = placeRow(rank);
        std::int64_t before = l.rank;
        bool won = win == 1;
        // Places change only on a win against a better place. The rival drops to the winner's old
        // place; if a robot was beaten, that old place is simply left without a character.
        if (won && rank < l.rank && rank >= 1) {
            if (!offered.empty())
                s_.exec("UPDATE arena_players SET rank = ?2 WHERE character_id = ?1", {offered, l.rank});
            l.rank = rank;
        }
        std::int64_t reward = 0;
        // The reward is paid only for a new best place, and is the difference between the two
        // bands. If the old best's band has once_reward 10 and the new one 30, 20 is paid; within
        // the same band it is 0. Winning back a place held before pays nothing.
        if (l.rank < l.best) {
            std::int64_t gained = num(bandRow("DB_arena_reward", l.rank), "once_reward") -
                                  num(bandRow("DB_arena_reward", l.best), "once_reward");
            reward = std::max<std::int64_t>(0, gained);
            l.best = l.rank;
        }
        // If the diamonds can't be granted, the reply reports 0; the new best place is kept all
        // the same.
        if (reward > 0 && !heroes::grantDiamonds(s_, ch_.id, reward)) reward = 0;
        // Lost fights count as well, and start the cooldown again.
        l.fights += 1;
        l.lastFight = now_;
        save(l);

        // Both sides keep the fight in their logs; a robot keeps none.
        log(ch_.id, won, other[4].get<std::string>(), other[3].get<std::int64_t>(), other[5].get<std::int64_t>(),
            before - l.rank);
        if (!offered.empty()) log(offered, !won, ch_.name, ch_.level, ch_.icon, l.rank - before);
        // The offers are used up by one fight, won or lost, so the same report can't be accepted
        // twice without a new refresh.
        s_.exec("DELETE FROM arena_offers WHERE character_id = ?1", {ch_.id});
        tasks::report(s_, ch_.id, g_DailyTask_Type_Arena_Fight, 1, now_);
        return json{{"result", 0}, {"data", {{"true_money_get", reward}}}};
    }

    // 170005
    json clear(const json& body) {
        Ladder l = me();
        if (need(body, "cost") != kClearPrice) throw Refusal{result::kParameterError};
        // Clearing is refused when no cooldown is running, so nobody pays for nothing.
        if (l.lastFight == 0 || now_ >= l.lastFight + kCooldownSeconds) throw Refusal{result::kParameterError};
        if (diamonds() < kClearPrice) throw Refusal{result::kNotEnoughDiamonds};
        spend(kClearPrice);
        // Moves the last fight back by exactly one cooldown, so that the test in result() passes
        // at once. The number of fights today is not changed.
        l.lastFight = now_ - kCooldownSeconds;
        save(l);
        return json{{"result", 0}};
    }

    // 170006: the first places of the ladder with their fight values: a robot's worked out from its
    // monsters, a character's by the server's measure of its arena team.
    json ranking() {
        Ladder l = me();
        json rows = json::array();
        for (std::int64_t p = 1; p <= kRankingRows; ++p) {
            json r = placeRow(p);
            std::int64_t value = r[1] == 1 ? robotFightValue(r[7].get<std::vector<std::int64_t>>())
                                           : heroes::teamPower(heroes::TeamView{{}, {}, r[6]});
            // The place itself is not in the row; the client's order of rows 1 to kRankingRows
            // carries it. The flag at the end tells robots from characters.
            rows.push_back(json::array({r[2], r[3], r[4], r[5], value, r[6], r[7], r[1]}));
        }
        return json{{"result", 0},
                    {"data_list", rows},
                    {"my_rank", l.rank},
                    {"my_fight_values", heroes::teamPower(heroes::arenaTeam(s_, ch_.id))}};
    }

    // 170007: the newest first.
    json history() {
        // The result isn't needed; the call makes the character join the ladder as the other
        // requests do.
        me();
        json rows = json::array();
        for (const auto& r : s_.query("SELECT win, level, name, icon, fight_time, rank_change FROM arena_logs WHERE "
                                      "character_id = ?1 ORDER BY id DESC",
                                      {ch_.id}))
            rows.push_back(
                json::array({r.integer(0), r.integer(1), r.text(2), r.integer(3), r.integer(4), r.integer(5)}));
        return json{{"result", 0}, {"data_list", rows}};
    }
};

}  // namespace

// The index on server and rank is not unique, and must not be: during a swap in result(), the
// rival is moved first and shares the winner's old place until save() runs. The log's
// AUTOINCREMENT ids give the age order that trimming and history() depend on.
bool migrate(Store& store, std::string& error) {
    return store.migrate(
        "arena",
        {"CREATE TABLE arena_players (character_id TEXT PRIMARY KEY, server_id INTEGER NOT NULL, rank INTEGER NOT "
         "NULL, "
         "best_rank INTEGER NOT NULL, fights INTEGER NOT NULL, day TEXT NOT NULL, last_fight INTEGER NOT NULL);"
         "CREATE INDEX arena_players_rank ON arena_players (server_id, rank);"
         "CREATE TABLE arena_offers (character_id TEXT NOT NULL, slot INTEGER NOT NULL, rank INTEGER NOT NULL, "
         "rival TEXT NOT NULL, PRIMARY KEY (character_id, slot));"
         "CREATE TABLE arena_logs (id INTEGER PRIMARY KEY AUTOINCREMENT, character_id TEXT NOT NULL, win INTEGER NOT "
         "NULL, level INTEGER NOT NULL, name TEXT NOT NULL, icon INTEGER NOT NULL, fight_time INTEGER NOT NULL, "
         "rank_change INTEGER NOT NULL);"},
        error);
}

// Built once on first use. The codes listed must match the cases in Arena::dispatch(), and the
// server id is taken from the request's context because ladders are separate for each server.
const Feature& feature() {
    static const Feature f{"arena",
                           migrate,
                           {request::codeOf(g_C2G_REQ_ARENA_INFO), request::codeOf(g_C2G_REQ_ARENA_REFRESH_ENEMY),
                            request::codeOf(g_C2G_REQ_ARENA_FIGHT_RESULT), request::codeOf(g_C2G_REQ_ARENA_CLEAR_CD),
                            request::codeOf(g_C2G_REQ_ARENA_RANK), request::codeOf(g_C2G_REQ_ARENA_FIGHT_HISTORY)},
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return arena::handle(ctx.code, ctx.players.store(), ch, ctx.players.serverId(), ctx.body,
                                                    ctx.now);
                           })};
    return f;
}

// The Arena object is created inside the callback, so refusals from spend() and the checks pass
// through heroes::refusable.
json handle(int code, Store& store, heroes::Character& character, int serverId, const json& body, std::int64_t now) {
    return heroes::refusable(store, character,
                             [&] { return Arena(store, character, serverId, now).dispatch(code, body); });
}

// Returns 1 when a free fight is ready, 0 when today's free fights are used up, and the time of
// the last fight while the cooldown runs. With a last fight at 10000, a call at 10300 gives 10000
// and one at 10600 gives 1. It only reads, so a character not yet on the ladder gets 1 without
// joining.
json tipsValue(Store& store, const std::string& characterId, std::int64_t now) {
    auto rows = store.query("SELECT fights, day, last_fight FROM arena_players WHERE character_id = ?1", {characterId});
    if (rows.empty()) return 1;
    std::int64_t fights = rows[0].text(1) == localDate(now) ? rows[0].integer(0) : 0, last = rows[0].integer(2);
    if (fights >= kFreeChallenges) return 0;
    if (last != 0 && now < last + kCooldownSeconds) return last;
    return 1;
}

}  // namespace standin::arena
