/*
 * Answers the three task requests of a character and keeps the counts they rest on. handle()
 * builds a Tasks object per request, whose dispatch() picks the method by code; refusals are
 * thrown as Refusal from inside it. Main tasks form one chain per type, with only the current id
 * stored and progress mostly read from the character's other tables. Daily tasks live in
 * task_counts, keyed by game day, so a new day starts from no rows without any reset. report() and
 * grantMonthCard() supply the counts and cards that are later checked here.
 */
#include "standin/tasks/tasks.h"

#include <algorithm>
#include <optional>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"

namespace standin::tasks {

namespace {

using fields::fail;
using fields::need;
using fields::Refusal;
using nlohmann::json;

// Stands in the day column of task_counts for a count that runs over all days, beside the per-day
// rows.
constexpr std::int64_t kLifetime = -1;
constexpr std::int64_t kSweepCard = 1009;
// Bounds both the list in info() and the ids report() accepts, so a higher id is neither shown nor
// counted.
constexpr int kDailyCount = 16;

// "a|b": restrict a, count b; "b": restrict 0, count b.
std::pair<std::int64_t, std::int64_t> parameter(const std::string& text) {
    // "3|10" gives {3, 10} and "10" gives {0, 10}. A part that does not parse to exactly one
    // number counts as 0.
    auto bar = text.find('|');
    auto number = [](const std::string& t) {
        auto v = fields::ids(t, ',');
        return v && v->size() == 1 ? (*v)[0] : 0;
    };
    if (bar == std::string::npos) return {0, number(text)};
    return {number(text.substr(0, bar)), number(text.substr(bar + 1))};
}

const json* mainRow(int type, std::int64_t taskId) {
    for (const json* r : heroes::table("DB_task").where("task_type", type))
        if (heroes::num(r, "task_id") == taskId) return r;
    return nullptr;
}

class Tasks {
public:
    // The day is worked out once, so the check and the claim of one request use the same day.
    Tasks(Store& s, heroes::Character& ch, std::int64_t now) : s_(s), ch_(ch), now_(now), day_(fields::gameDay(now)) {}

    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_GET_TASK_INFO): return info();
            case request::codeOf(g_C2G_REQ_FINISH_MAIN_TASK):
                return finishMain(int(need(body, "task_type")), need(body, "task_id"));
            case request::codeOf(g_C2G_REQ_FINISH_DAILY_TASK): return finishDaily(int(need(body, "task_id")));
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    std::int64_t now_, day_;

    // The chain's current task id: 1 before the first claim, 0 once the chain has ended.
    std::int64_t current(int type) {
        auto rows = s_.query("SELECT task_id FROM task_main WHERE character_id = ?1 AND type = ?2", {ch_.id, type});
        return rows.empty() ? 1 : rows[0].integer(0);
    }

    std::int64_t count(std::int64_t day, int taskId) {
        auto rows = s_.query("SELECT count FROM task_counts WHERE character_id = ?1 AND day = ?2 AND task_id = ?3",
                             {ch_.id, day, taskId});
        return rows.empty() ? 0 : rows[0].integer(0);
    }
    bool claimedToday(int taskId) {
        return !s_.query(
                      "SELECT 1 FROM task_counts WHERE character_id = ?1 AND day = ?2 AND task_id = ?3 AND "
                      "claimed = 1",
                      {ch_.id, day_, taskId})
                    .empty();
    }

    // The SQL must take the character as ?1 and one number as ?2, and give an integer in its first
    // column. No row counts as 0.
    std::int64_t scalar(const std::string& sql, std::int64_t threshold) {
        auto rows = s_.query(sql, {ch_.id, threshold});
        return rows.empty() ? 0 : rows[0].integer(0);
    }

    // The progress of a chain's task, from the character's own state.
    std::int64_t progress(int type, std::int64_t restrict) {
        // For the counting types `restrict` is the least value that qualifies: "3|5" on the star
        // chain asks for five fellows of star 3 or more. The dungeon types ignore it and pass 0 or
        // 1 to choose the row of dungeon_progress.
        switch (type) {
            case g_MainTask_Type_Dungeon:
            case g_MainTask_Type_Hard_Dungeon:
                return scalar("SELECT max_section FROM dungeon_progress WHERE character_id = ?1 AND type = ?2",
                              type == g_MainTask_Type_Dungeon ? 0 : 1);
            case g_MainTask_Type_Fellow_RisingStar:
                return scalar("SELECT COUNT(*) FROM hero_fellows WHERE character_id = ?1 AND star >= ?2", restrict);
            case g_MainTask_Type_Fellow_Evolution:
                return scalar("SELECT COUNT(*) FROM hero_fellows WHERE character_id = ?1 AND evo >= ?2", restrict);
            case g_MainTask_Type_Equip_Enhance:
                return scalar("SELECT COUNT(*) FROM hero_equips WHERE character_id = ?1 AND enhance >= ?2", restrict);
            case g_MainTask_Type_Equip_Evolution:
                return scalar("SELECT COUNT(*) FROM hero_equips WHERE character_id = ?1 AND evo >= ?2", restrict);
            case g_MainTask_Type_Team_Level: return ch_.level;
            // Reads the all-days count that report() keeps next to the daily one.
            case g_MainTask_Type_Arena_Fight: return count(kLifetime, g_DailyTask_Type_Arena_Fight);
            default: return 0;
        }
    }

    bool hasMonthCard(int taskId) {
        // last_day is inclusive: the card still counts on that day itself.
        return !s_.query("SELECT 1 FROM task_month_cards WHERE character_id = ?1 AND task_id = ?2 AND last_day >= ?3",
                         {ch_.id, taskId, day_})
                    .empty();
    }

    std::int64_t dailyProgress(int id) {
        // Month cards have no count. The client gets 0 while a card runs and -1 without one, so
        // completion is decided in dailyComplete(), not by comparing this number.
        if (id == g_DailyTask_Type_25_Month_Card || id == g_DailyTask_Type_50_Month_Card)
            return hasMonthCard(id) ? 0 : -1;
        return count(day_, id);
    }

    bool mealOpen(const json* row) {
        auto [start, end] = parameter(heroes::text(row, "task_parameter"));
        int h = fields::hourOf(now_);
        // Here the two parameter numbers are hours, the end excluded: "11|14" is open from 11:00
        // to 13:59. The start must be the smaller one, as a span over midnight would match no
        // hour.
        return start <= h && h < end;
    }

    bool dailyComplete(int id, const json* row) {
        // Rows of task_type 1 depend on the clock alone and are tested first, because their
        // parameter is a span of hours and not a count to reach.
        if (heroes::num(row, "task_type") == 1) return mealOpen(row);
        if (id == g_DailyTask_Type_25_Month_Card || id == g_DailyTask_Type_50_Month_Card) return hasMonthCard(id);
        return dailyProgress(id) >= parameter(heroes::text(row, "task_parameter")).second;
    }

    // 140001: the unfinished chains and today's daily tasks.
    json info() {
        json mainList = json::array(), dailyList = json::array();
        for (int type = 1; type <= g_MainTask_Type_Count; ++type) {
            std::int64_t id = current(type);
            const json* row = id ? mainRow(type, id) : nullptr;
            // Skips a chain that has ended (id 0) as well as one whose current id has no row in
            // the table.
            if (!row) continue;
            mainList.push_back({type, id, progress(type, parameter(heroes::text(row, "task_parameter")).first)});
        }
        for (int id = 1; id <= kDailyCount; ++id)
            if (heroes::table("DB_task_daily").row(id))
                dailyList.push_back({id, dailyProgress(id), claimedToday(id) ? 1 : 0});
        return json{{"result", 0}, {"main_task_list", mainList}, {"daily_task_list", dailyList}};
    }

    // Both claim methods call this after writing the claim, so a Refusal thrown here arrives after
    // that write and leaves through heroes::refusable() in handle().
    json pay(const std::vector<std::pair<std::int64_t, std::int64_t>>& rewards) {
        heroes::Grant grant;
        grant.rewards = rewards;
        auto granted = heroes::applyGrant(s_, ch_, grant, now_);
        if (granted.refusal != 0) throw Refusal{granted.refusal};
        return json{{"coin_list", granted.moneyList}, {"item_list", granted.itemList}};
    }

    // 140002: the chain's current task, complete by the server's own count; the next task named.
    json finishMain(int type, std::int64_t taskId) {
        if (type < 1 || type > g_MainTask_Type_Count) throw Refusal{result::kNoSuchTask};
        std::int64_t id = current(type);
        // The test for 0 keeps a request with task_id 0 from matching an ended chain. Repeating a
        // claim normally fails here too, since the first one moved the chain on.
        if (id == 0 || id != taskId) throw Refusal{result::kWrongTaskId};
        const json* row = mainRow(type, id);
        if (!row) throw Refusal{result::kNoSuchTask};
        auto [restrict, needed] = parameter(heroes::text(row, "task_parameter"));
        if (progress(type, restrict) < needed) throw Refusal{result::kTaskNotCompleted};
        std::int64_t next = heroes::num(row, "next_id");
        // A next_id without a row ends the chain. The stored 0 differs from having no row, which
        // current() reads as task 1.
        if (!mainRow(type, next)) next = 0;
        s_.exec(
            "INSERT INTO task_main (character_id, type, task_id) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (character_id, type) DO UPDATE SET task_id = excluded.task_id",
            {ch_.id, type, next});
        json reply = pay(fields::itemCounts(heroes::text(row, "task_reward")));
        reply["result"] = 0;
        reply["next_id"] = next;
        return reply;
    }

    // 140003: a daily task of today, complete and not yet claimed.
    json finishDaily(int id) {
        const json* row = heroes::table("DB_task_daily").row(id);
        if (!row) throw Refusal{result::kNoSuchTask};
        if (claimedToday(id)) throw Refusal{result::kTaskRewardClaimed};
        if (!dailyComplete(id, row)) throw Refusal{result::kTaskNotCompleted};
        // Without a row for today, one is made with count 0, as for meals and month cards, which
        // need no count. An existing row keeps its count and only gets the claimed mark.
        s_.exec(
            "INSERT INTO task_counts (character_id, day, task_id, count, claimed) VALUES (?1, ?2, ?3, 0, 1) "
            "ON CONFLICT (character_id, day, task_id) DO UPDATE SET claimed = 1",
            {ch_.id, day_, id});
        std::vector<std::pair<std::int64_t, std::int64_t>> rewards;
        if (id == g_DailyTask_Type_Free_SweepCard) {
            auto vip = s_.query("SELECT vip_level FROM hero_accounts WHERE character_id = ?1", {ch_.id});
            // The amount comes from the VIP table instead of the task's own reward. A missing
            // account row is taken as level 0; a level without a row pays nothing, yet the task
            // stays claimed.
            auto vipRows = heroes::table("DB_vip").where("vip_level", vip.empty() ? 0 : vip[0].integer(0));
            if (!vipRows.empty()) rewards.emplace_back(kSweepCard, heroes::num(vipRows[0], "sweepticket"));
        } else {
            rewards = fields::itemCounts(heroes::text(row, "task_reward"));
        }
        json reply = pay(rewards);
        reply["result"] = 0;
        return reply;
    }
};

// Adds to the count or creates the row: a count of 2 bumped by 3 becomes 5. The claimed mark is
// left alone, so progress after a claim does not reopen the task.
void bump(Store& store, const std::string& characterId, std::int64_t day, int taskId, std::int64_t n) {
    store.exec(
        "INSERT INTO task_counts (character_id, day, task_id, count, claimed) VALUES (?1, ?2, ?3, ?4, 0) "
        "ON CONFLICT (character_id, day, task_id) DO UPDATE SET count = count + excluded.count",
        {characterId, day, taskId, n});
}

}  // namespace

// All three tables sit in one string and so form a single step, version 1. A later change belongs
// in a second string after it.
bool migrate(Store& store, std::string& error) {
    return store.migrate(
        "tasks",
        {"CREATE TABLE task_main (character_id TEXT NOT NULL, type INTEGER NOT NULL, task_id INTEGER NOT NULL, "
         "PRIMARY KEY (character_id, type));"
         "CREATE TABLE task_counts (character_id TEXT NOT NULL, day INTEGER NOT NULL, task_id INTEGER NOT NULL, "
         "count INTEGER NOT NULL, claimed INTEGER NOT NULL, PRIMARY KEY (character_id, day, task_id));"
         "CREATE TABLE task_month_cards (character_id TEXT NOT NULL, task_id INTEGER NOT NULL, last_day INTEGER NOT "
         "NULL, PRIMARY KEY (character_id, task_id));"},
        error);
}

const Feature& feature() {
    // Built on the first call and shared afterwards. The codes listed here must match the cases of
    // dispatch(), which answers any other code with a parameter error.
    static const Feature f{"tasks",
                           migrate,
                           {request::codeOf(g_C2G_REQ_GET_TASK_INFO), request::codeOf(g_C2G_REQ_FINISH_MAIN_TASK),
                            request::codeOf(g_C2G_REQ_FINISH_DAILY_TASK)},
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return tasks::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
                           })};
    return f;
}

json handle(int code, Store& store, heroes::Character& character, const json& body, std::int64_t now) {
    return heroes::refusable(store, character, [&] { return Tasks(store, character, now).dispatch(code, body); });
}

void report(Store& store, const std::string& characterId, int dailyId, std::int64_t n, std::int64_t now) {
    // Ids out of range and amounts of 0 or less are dropped silently, so callers need no check of
    // their own.
    if (dailyId < 1 || dailyId > kDailyCount || n <= 0) return;
    // These types count calls, not amounts: reporting one of them with n = 5 adds 1, while other
    // types add 5.
    bool once = dailyId == g_DailyTask_Type_Arena_Fight || dailyId == g_DailyTask_Type_Trial ||
                dailyId == g_DailyTask_Type_Detention || dailyId == g_DailyTask_Type_ByCoin;
    bump(store, characterId, fields::gameDay(now), dailyId, once ? 1 : n);
    // The second row feeds the arena chain in progress(), which must not restart with the day.
    if (dailyId == g_DailyTask_Type_Arena_Fight) bump(store, characterId, kLifetime, dailyId, 1);
}

void grantMonthCard(Store& store, const std::string& characterId, int dailyId, std::int64_t days, std::int64_t now) {
    if ((dailyId != g_DailyTask_Type_25_Month_Card && dailyId != g_DailyTask_Type_50_Month_Card) || days <= 0) return;
    std::int64_t today = fields::gameDay(now);
    // The days include today: bought on day 100 for 30 days, a first card ends on day 129. Renewed
    // while running, it is extended from its end, 129 + 30 = 159. If it had lapsed on day 90, MAX
    // picks 99 and the result is 129 again, so the days since it lapsed are not charged.
    store.exec(
        "INSERT INTO task_month_cards (character_id, task_id, last_day) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (character_id, task_id) DO UPDATE SET last_day = MAX(last_day, ?4) + ?5",
        {characterId, dailyId, today + days - 1, today - 1, days});
}

}  // namespace standin::tasks
