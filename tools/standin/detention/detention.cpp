/*
 * Runs the detention house, where a character fights up the rooms of two floors and opens a chest
 * after each room won. Each request builds a House, which checks the level, loads the day's run or
 * starts a new one, and then calls the handler for the code. The run is kept in three tables: the
 * day with its resets and fallen heroes, the progress of each floor, and the enemy chosen for each
 * room. A room goes through three requests in order: the enemy is chosen and stored, the fight's
 * result is checked against it, and the chest is paid, which opens the next room. The fight itself
 * is not computed here; the client reports its outcome.
 */
#include "standin/detention/detention.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <set>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"
#include "standin/tasks/tasks.h"
#include "standin/unlocks.h"

namespace standin::detention {

namespace {

using heroes::num;
using heroes::table;
using heroes::text;
using nlohmann::json;
using Ids = std::vector<std::int64_t>;

// fightResult finds "the other floor" by arithmetic that works for exactly two floors.
constexpr int kFloors = 2;
constexpr std::size_t kMaxTeam = 6;
constexpr std::int64_t kDetentionFunction = 17;
constexpr std::int64_t kCoin = 2;

using fields::fail;
using fields::localDate;
using fields::need;
using fields::Refusal;

// The stored form of a list, such as "101,102", with an empty string for an empty list; parsed
// reads it back.
std::string joined(const Ids& ids) {
    std::string out;
    for (auto id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}
// Text that does not parse counts as an empty list rather than an error, unlike in bodyIds.
Ids parsed(const std::string& text) { return fields::ids(text, ',').value_or(Ids{}); }
bool holds(const Ids& ids, std::int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// An id list of the body ("101,102", "" for none); anything else is a parameter error.
Ids bodyIds(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) throw Refusal{result::kParameterError};
    auto ids = fields::ids(it->get<std::string>(), ',');
    if (!ids) throw Refusal{result::kParameterError};
    return *ids;
}

// The rooms of a floor, as DB_detetion_reward lists them.
const json* roomRow(std::int64_t floor, std::int64_t room) {
    // Room ids repeat from floor to floor, so both are matched. A null result also tells nextRoom
    // that the floor has no further room.
    for (const auto* r : table("DB_detetion_reward").where("floor", floor))
        if (num(r, "room_id") == room) return r;
    return nullptr;
}

// The monsters' fight value, by the same weights as the client's.
std::int64_t fightValue(const Ids& monsters) {
    double sum = 0;
    for (auto id : monsters) {
        const json* m = table("DB_monster_battle").row(id);
        // An id without a row adds nothing to the sum.
        if (!m) continue;
        // Each monster is rounded down before it is added. With life 1005, attack 200 and nothing
        // else, one gives 300 from 300.5, and two give 600, not 601.
        sum += std::floor(0.1 * double(num(m, "life")) + double(num(m, "attr_attack")) +
                          1.5 * double(num(m, "attr_defence")) + 0.5 * double(num(m, "attr_speed")) +
                          1.2 * double(num(m, "attr_accurate")) + 1.2 * double(num(m, "attr_miss")) +
                          2.5 * double(num(m, "attr_crit")));
    }
    return std::int64_t(sum);
}

// room is the last room won and reward the last chest opened, both 0 at the start; reward is equal
// to room or one behind it. careers are the heroes who fought on this floor in this run, whether
// they won or lost.
struct Floor {
    std::int64_t floor = 0, room = 0, reward = 0;
    Ids careers;
};

// Lives for one request. times_ and dead_ hold the stored run only after startDay.
class House {
public:
    House(Store& s, heroes::Character& ch, std::int64_t now) : s_(s), ch_(ch), now_(now), today_(localDate(now)) {}

    json dispatch(int code, const json& body) {
        if (ch_.level < unlocks::level(kDetentionFunction)) throw Refusal{result::kIllegalRequest};
        // Must come before the handlers, which rely on times_, dead_ and an existing state row. It
        // runs after the level check, so a refused character gets no rows.
        startDay();
        switch (code) {
            case request::codeOf(g_C2G_REQ_DETENTION_INFO): return info();
            case request::codeOf(g_C2G_REQ_DETENTION_ENEMY_INFO): return enemy(body);
            case request::codeOf(g_C2G_REQ_DETENTION_FIGHT_RESULT): return fightResult(body);
            case request::codeOf(g_C2G_REQ_DETENTION_REWARD): return chest(body);
            case request::codeOf(g_C2G_REQ_DETENTION_CLEAR_TIMES): return reset();
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    std::int64_t now_;
    std::string today_;
    std::int64_t times_ = 0;
    Ids dead_;

    // A fresh run: nobody fallen, every floor at its start and every enemy chosen anew.
    void freshRun(std::int64_t times) {
        s_.exec(
            "INSERT INTO detention_state (character_id, day, times, dead) VALUES (?1, ?2, ?3, '') "
            "ON CONFLICT(character_id) DO UPDATE SET day = ?2, times = ?3, dead = ''",
            {ch_.id, today_, times});
        // Deleting is enough to start over: floor() reads a missing row as zeros, and a missing
        // enemy is chosen again when asked for.
        s_.exec("DELETE FROM detention_floors WHERE character_id = ?1", {ch_.id});
        s_.exec("DELETE FROM detention_enemies WHERE character_id = ?1", {ch_.id});
        // Kept in step with the row just written, as the handler that follows reads these members
        // and not the table.
        times_ = times;
        dead_.clear();
    }
    void startDay() {
        auto rows = s_.query("SELECT day, times, dead FROM detention_state WHERE character_id = ?1", {ch_.id});
        // The first request of a new local day, whatever its code, drops the old run and its count
        // of resets.
        if (rows.empty() || rows[0].text(0) != today_) return freshRun(0);
        times_ = rows[0].integer(1);
        dead_ = parsed(rows[0].text(2));
    }
    // A plain UPDATE, which relies on startDay having made the row.
    void saveDead() {
        s_.exec("UPDATE detention_state SET dead = ?2 WHERE character_id = ?1", {ch_.id, joined(dead_)});
    }
    Floor floor(std::int64_t f) {
        auto rows =
            s_.query("SELECT room_id, reward_id, careers FROM detention_floors WHERE character_id = ?1 AND floor = ?2",
                     {ch_.id, f});
        if (rows.empty()) return Floor{f, 0, 0, {}};
        return Floor{f, rows[0].integer(0), rows[0].integer(1), parsed(rows[0].text(2))};
    }
    void saveFloor(const Floor& f) {
        s_.exec(
            "INSERT INTO detention_floors (character_id, floor, room_id, reward_id, careers) VALUES (?1, ?2, ?3, ?4, "
            "?5) "
            "ON CONFLICT(character_id, floor) DO UPDATE SET room_id = ?3, reward_id = ?4, careers = ?5",
            {ch_.id, f.floor, f.room, f.reward, joined(f.careers)});
    }
    static std::int64_t floorOf(const json& body) {
        std::int64_t f = need(body, "floor");
        if (f < 1 || f > kFloors) throw Refusal{result::kWrongDetentionRoom};
        return f;
    }
    // The floor's next room, which may be fought once the chest before it is open.
    Floor nextRoom(const json& body) {
        Floor f = floor(floorOf(body));
        std::int64_t room = need(body, "room_id");
        // With room 3 won and chest 3 open, room 4 is the one accepted. While chest 3 is closed
        // every room is refused, and after the last room roomRow finds none.
        if (room != f.room + 1 || f.reward != f.room || !roomRow(f.floor, room))
            throw Refusal{result::kWrongDetentionRoom};
        return f;
    }

    // dead are the members beaten in earlier attempts at the room. exists tells a stored enemy
    // with an empty list from one not chosen yet.
    struct Enemy {
        Ids monsters, dead;
        std::int64_t fightValue = 0;
        bool exists = false;
    };
    Enemy storedEnemy(std::int64_t f, std::int64_t room) {
        auto rows = s_.query(
            "SELECT monsters, dead, fight_value FROM detention_enemies WHERE character_id = ?1 AND "
            "floor = ?2 AND room_id = ?3",
            {ch_.id, f, room});
        if (rows.empty()) return {};
        return Enemy{parsed(rows[0].text(0)), parsed(rows[0].text(1)), rows[0].integer(2), true};
    }
    // The robot of the floor and room for the character's level (the nearest level the table has).
    Ids robotFor(std::int64_t f, std::int64_t room) {
        const json* best = nullptr;
        std::int64_t bestGap = 0;
        for (const auto* r : table("DB_detetion_robot").where("floor", f)) {
            if (num(r, "room_id") != room) continue;
            std::int64_t gap = std::abs(num(r, "level") - ch_.level);
            // The comparison is strict, so the row listed first wins a tie. With rows for levels
            // 10, 20 and 30, level 24 takes 20, and level 25 takes whichever of 20 and 30 comes
            // first.
            if (!best || gap < bestGap) best = r, bestGap = gap;
        }
        if (!best) return {};
        // The table separates ids with a bar, while the stored lists use commas.
        return fields::ids(text(best, "robot_id"), '|').value_or(Ids{});
    }

    json info() {
        json floors = json::array();
        // Each floor is sent, an untouched one with zeros and no heroes.
        for (std::int64_t f = 1; f <= kFloors; ++f) {
            Floor fl = floor(f);
            floors.push_back({fl.floor, fl.room, fl.reward, fl.careers});
        }
        return json{{"result", 0}, {"data", {{"times", times_}, {"dead_list", dead_}, {"floor_list", floors}}}};
    }

    json enemy(const json& body) {
        Floor f = nextRoom(body);
        std::int64_t room = f.room + 1;
        Enemy e = storedEnemy(f.floor, room);
        // Chosen once per room and run. Asking again shows the same enemy with its losses, even if
        // the character's level has changed since.
        if (!e.exists) {
            e.monsters = robotFor(f.floor, room);
            e.fightValue = fightValue(e.monsters);
            s_.exec(
                "INSERT INTO detention_enemies (character_id, floor, room_id, monsters, dead, fight_value) "
                "VALUES (?1, ?2, ?3, ?4, '', ?5)",
                {ch_.id, f.floor, room, joined(e.monsters), e.fightValue});
        }
        return json{{"result", 0},
                    {"data",
                     {{"is_robot", 1},
                      {"partner_list", json::array()},
                      {"career_list", json::array()},
                      {"monster_list", e.monsters},
                      {"dead_list", e.dead},
                      {"fight_values", e.fightValue}}}};
    }

    // Checks the whole report before the first write, so a refused one leaves the run as it was. A
    // lost fight is recorded too: the fallen on both sides stay fallen for the next attempt.
    json fightResult(const json& body) {
        Floor f = nextRoom(body);
        std::int64_t room = f.room + 1;
        Enemy e = storedEnemy(f.floor, room);
        // The enemy must have been asked for first, since the reported losses are checked against
        // its stored members.
        if (!e.exists) throw Refusal{result::kWrongDetentionRoom};
        std::int64_t win = need(body, "iswin");
        if (win != 0 && win != 1) throw Refusal{result::kParameterError};
        Ids team = bodyIds(body, "career_list"), fallen = bodyIds(body, "dead_list"),
            enemyFallen = bodyIds(body, "enemy_list");

        // The line-up: the character's own heroes, standing, not used on the other floor, each once.
        auto acc = heroes::account(s_, ch_, now_);
        // 3 - 1 = 2 and 3 - 2 = 1.
        Floor other = floor(kFloors + 1 - f.floor);
        std::set<std::int64_t> seen;
        if (team.empty() || team.size() > kMaxTeam) throw Refusal{result::kHeroCannotJoin};
        for (auto id : team)
            if (!holds(acc.ownedHeroes, id) || holds(dead_, id) || holds(other.careers, id) || !seen.insert(id).second)
                throw Refusal{result::kHeroCannotJoin};
        // Only heroes who fought can fall, each once.
        std::set<std::int64_t> fell;
        // seen now holds exactly the line-up, so a fallen hero outside it is refused.
        for (auto id : fallen)
            if (!seen.count(id) || !fell.insert(id).second) throw Refusal{result::kParameterError};
        // Each fallen enemy is one of the members still standing.
        Ids standing = e.monsters;
        // Removes one member for each recorded loss, because the same monster may stand more than
        // once: members 5, 5, 7 with a dead 5 leave 5, 7.
        for (auto id : e.dead)
            if (auto it = std::find(standing.begin(), standing.end(), id); it != standing.end()) standing.erase(it);
        // Each reported loss uses up one standing member, so in that example a second 5 in the
        // same report is refused.
        for (auto id : enemyFallen) {
            auto it = std::find(standing.begin(), standing.end(), id);
            if (id == 0 || it == standing.end()) throw Refusal{result::kParameterError};
            standing.erase(it);
        }
        // Entries of 0 cannot be reported as fallen, so they must go before the next check, or a
        // line-up containing one could never be beaten.
        standing.erase(std::remove(standing.begin(), standing.end(), 0), standing.end());
        // A win counts only when nobody of the enemy is left, earlier losses included.
        if (win == 1 && !standing.empty()) throw Refusal{result::kParameterError};

        for (auto id : fallen) dead_.push_back(id);
        saveDead();
        for (auto id : enemyFallen) e.dead.push_back(id);
        s_.exec("UPDATE detention_enemies SET dead = ?4 WHERE character_id = ?1 AND floor = ?2 AND room_id = ?3",
                {ch_.id, f.floor, room, joined(e.dead)});
        // Recorded after a loss as well: these heroes may fight again on this floor but are barred
        // from the other one until a fresh run.
        for (auto id : team)
            if (!holds(f.careers, id)) f.careers.push_back(id);
        // From here nextRoom refuses this floor until the chest of the room is opened.
        if (win == 1) f.room = room;
        saveFloor(f);
        // Every accepted fight counts for the daily task, won or lost.
        tasks::report(s_, ch_.id, g_DailyTask_Type_Detention, 1, now_);
        return json{{"result", 0}};
    }

    json chest(const json& body) {
        Floor f = floor(floorOf(body));
        std::int64_t room = need(body, "room_id");
        const json* row = roomRow(f.floor, room);
        // Chests open one by one and not beyond the last room won: with room 2 won and chest 1
        // open, chest 2 is the one that passes.
        if (!row || room != f.reward + 1 || room > f.room) throw Refusal{result::kRewardClaimError};
        heroes::Grant g;
        for (auto [id, count] : fields::itemCounts(text(row, "reward")))
            if (count > 0) g.rewards.emplace_back(id, count);
        // The coin grows with the character's level: a money value of 500 at level 20 gives 10000.
        if (std::int64_t coin = num(row, "money") * ch_.level; coin > 0) g.rewards.emplace_back(kCoin, coin);
        auto paid = heroes::applyGrant(s_, ch_, g, now_);
        if (paid.refusal) throw Refusal{paid.refusal};
        // Moved on only after the grant has gone through, so a refused grant leaves the chest to
        // be claimed again.
        f.reward = room;
        saveFloor(f);
        return json{{"result", 0}, {"data", {{"money_list", paid.moneyList}, {"item_list", paid.itemList}}}};
    }

    json reset() {
        auto acc = heroes::account(s_, ch_, now_);
        std::int64_t allowance = 0;
        for (const auto* r : table("DB_vip").where("vip_level", acc.vipLevel)) allowance = num(r, "detetion_times");
        // times_ is the number of resets used today. An allowance of 2 lets the first two through
        // and refuses the third; a VIP level without a row allows none.
        if (times_ >= allowance) throw Refusal{result::kVipLevelTooLow};
        // The count goes on into the new run, while a new day begins again at 0.
        freshRun(times_ + 1);
        return json{{"result", 0}};
    }
};

}  // namespace

// The primary keys are also the targets of the ON CONFLICT clauses above, so the two must change
// together. The dead, careers and monsters columns hold comma lists.
bool migrate(Store& store, std::string& error) {
    return store.migrate(
        "detention",
        {"CREATE TABLE detention_state (character_id TEXT PRIMARY KEY, day TEXT NOT NULL, times INTEGER NOT NULL, "
         "dead TEXT NOT NULL);"
         "CREATE TABLE detention_floors (character_id TEXT NOT NULL, floor INTEGER NOT NULL, room_id INTEGER NOT NULL, "
         "reward_id INTEGER NOT NULL, careers TEXT NOT NULL, PRIMARY KEY (character_id, floor));"
         "CREATE TABLE detention_enemies (character_id TEXT NOT NULL, floor INTEGER NOT NULL, "
         "room_id INTEGER NOT NULL, monsters TEXT NOT NULL, dead TEXT NOT NULL, fight_value INTEGER NOT NULL, "
         "PRIMARY KEY (character_id, floor, room_id));"},
        error);
}

// Built on the first call and shared afterwards. The codes listed are those dispatch has a case
// for; one added here alone would end in its parameter error.
const Feature& feature() {
    static const Feature f{
        "detention",
        migrate,
        {request::codeOf(g_C2G_REQ_DETENTION_INFO), request::codeOf(g_C2G_REQ_DETENTION_ENEMY_INFO),
         request::codeOf(g_C2G_REQ_DETENTION_FIGHT_RESULT), request::codeOf(g_C2G_REQ_DETENTION_REWARD),
         request::codeOf(g_C2G_REQ_DETENTION_CLEAR_TIMES)},
        characterHandler([](RequestContext& ctx, heroes::Character& ch) {
            return detention::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
        })};
    return f;
}

json handle(int code, Store& store, heroes::Character& character, const json& body, std::int64_t now) {
    // The House is built and run inside the callback, so a Refusal thrown by any handler passes
    // through refusable.
    return heroes::refusable(store, character, [&] { return House(store, character, now).dispatch(code, body); });
}

}  // namespace standin::detention
