// The stand-in game server's tasks: progress from the character's own state, daily counts of the game
// day, claims checked against them.
#include <gtest/gtest.h>

#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/arena/arena.h"
#include "standin/dungeon/dungeon.h"
#include "standin/fields.h"
#include "standin/tasks/tasks.h"

namespace {

using nlohmann::json;

// Drives the task handlers directly on an in-memory store, with no server or network between. The
// fixture holds the store, a character and a clock; tests change ch and now in place, and the next
// call works from the new values. Each helper that touches the store takes its lock for that one
// call, so tests use the helpers without holding it. Claims are judged by result code, by the rows
// listed afterwards and, for the level chain, by the balance heroes::handle reports.
class StandinTasks : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = standin::Store::openMemory(error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(standin::heroes::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::dungeon::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::tasks::migrate(*store, error)) << error;
        ch.id = "10001";
        ch.name = "玩家";
        ch.level = 3;
        // Must match the 8 hours that at() subtracts: at(12) is 04:00 UTC, which this offset turns
        // back into noon.
        standin::fields::setZoneOffset(8 * 3600);
    }
    json call(int code, const json& body = json::object()) {
        auto lock = store->lock();
        return standin::tasks::handle(code, *store, ch, body, now);
    }
    json info() { return call(140001); }
    // Asks for the list again on each call, so it shows the latest state. A row reads [type,
    // current task id, progress]; with no row of that type the result is a JSON null, which fails
    // the comparison with an array instead of throwing.
    json mainRowOf(int type) {
        json all = info();
        for (const auto& r : all["main_task_list"])
            if (r[0] == type) return r;
        return nullptr;
    }
    // A row reads [id, progress, claimed]; progress is -1 for a month card the character does not
    // hold.
    json dailyRowOf(int id) {
        json all = info();
        for (const auto& r : all["daily_task_list"])
            if (r[0] == id) return r;
        return nullptr;
    }
    void report(int id, std::int64_t n) {
        auto lock = store->lock();
        standin::tasks::report(*store, ch.id, id, n, now);
    }
    std::int64_t diamonds() {
        auto lock = store->lock();
        return standin::heroes::handle(110002, *store, ch, json::object(), now)["data"]["true_money"];
    }
    // 2026-12-30 in UTC+8, at that hour.
    static std::int64_t at(int hour, int days = 0) { return 1798588800 - 8 * 3600 + days * 86400 + hour * 3600; }

    std::unique_ptr<standin::Store> store;
    standin::heroes::Character ch;
    std::int64_t now = at(12);
};

TEST_F(StandinTasks, MainTasksAreClaimedOnlyWhenTheServersOwnStateCompletesThem) {
    EXPECT_EQ(mainRowOf(g_MainTask_Type_Team_Level), (json{7, 1, 3}));
    std::int64_t before = diamonds();
    // Level 3 against "5": not complete, whatever the client says.
    EXPECT_EQ(call(140002, {{"task_type", 7}, {"task_id", 1}})["result"], result::kTaskNotCompleted);
    EXPECT_EQ(diamonds(), before);
    ch.level = 5;
    // The chain stands at task 1, so a later task's id is refused even though the level has risen.
    EXPECT_EQ(call(140002, {{"task_type", 7}, {"task_id", 2}})["result"], result::kWrongTaskId);
    auto reply = call(140002, {{"task_type", 7}, {"task_id", 1}});
    ASSERT_EQ(reply["result"], 0);
    EXPECT_EQ(reply["next_id"], 2);
    EXPECT_EQ(reply["coin_list"], (json{{1, 10}}));
    EXPECT_EQ(diamonds(), before + 10);
    EXPECT_EQ(mainRowOf(7), (json{7, 2, 5}));
    // The first claim moved the chain on to task 2, so a repeat fails as a wrong id, where a daily
    // task answers that its reward is claimed.
    EXPECT_EQ(call(140002, {{"task_type", 7}, {"task_id", 1}})["result"], result::kWrongTaskId) << "claimed once";
    EXPECT_EQ(call(140002, {{"task_type", 9}, {"task_id", 1}})["result"], result::kNoSuchTask);

    // Arena fights count for the chain and carry over to its next task.
    for (int i = 0; i < 6; ++i) report(g_DailyTask_Type_Arena_Fight, 3);
    EXPECT_EQ(mainRowOf(8), (json{8, 1, 6}));
    ASSERT_EQ(call(140002, {{"task_type", 8}, {"task_id", 1}})["result"], 0);
    EXPECT_EQ(mainRowOf(8), (json{8, 2, 6}));
}

TEST_F(StandinTasks, DailyCountsBelongToTheGameDay) {
    report(g_DailyTask_Type_Dungeon, 9);
    EXPECT_EQ(call(140003, {{"task_id", 4}})["result"], result::kTaskNotCompleted);
    // Reports add up: 9 is one short, and 9 + 1 = 10 completes the task.
    report(g_DailyTask_Type_Dungeon, 1);
    EXPECT_EQ(dailyRowOf(4), (json{4, 10, 0}));
    ASSERT_EQ(call(140003, {{"task_id", 4}})["result"], 0);
    EXPECT_EQ(dailyRowOf(4), (json{4, 10, 1}));
    EXPECT_EQ(call(140003, {{"task_id", 4}})["result"], result::kTaskRewardClaimed);
    now = at(4, 1);  // 04:00 the next morning: still the same game day
    EXPECT_EQ(dailyRowOf(4), (json{4, 10, 1}));
    now = at(5, 1);
    // Count and claimed mark are both back at 0, which puts the change of day after 04:00 and no
    // later than 05:00.
    EXPECT_EQ(dailyRowOf(4), (json{4, 0, 0}));
}

TEST_F(StandinTasks, MealsOpenInTheirHourAndMonthCardsNeedACard) {
    struct Case {
        int hour, id, result;
    } cases[] = {
        {11, 1, result::kTaskNotCompleted}, {12, 1, 0}, {14, 2, result::kTaskNotCompleted}, {19, 2, 0},
        {23, 3, result::kTaskNotCompleted},
    };
    // The cases share one store and one game day, so the refused claim of id 2 at 14:00 must not
    // use it up, or the one at 19:00 would fail.
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + " " + std::to_string(c.id));
        now = at(c.hour);
        EXPECT_EQ(call(140003, {{"task_id", c.id}})["result"], c.result);
    }
    now = at(12);
    EXPECT_EQ(dailyRowOf(11), (json{11, -1, 0}));
    EXPECT_EQ(call(140003, {{"task_id", 11}})["result"], result::kTaskNotCompleted);
    {
        // The braces release the lock before dailyRowOf, which takes it again through call.
        auto lock = store->lock();
        standin::tasks::grantMonthCard(*store, ch.id, 11, 30, now);
    }
    EXPECT_EQ(dailyRowOf(11), (json{11, 0, 0}));
    EXPECT_EQ(call(140003, {{"task_id", 11}})["result"], 0);
    // Granted for 30 days on day 0, the card is already over at the same hour of day 30.
    now = at(12, 30);
    EXPECT_EQ(dailyRowOf(11), (json{11, -1, 0})) << "thirty days paid";
    // The VIP's sweep cards are there every day.
    auto sweep = call(140003, {{"task_id", 13}});
    ASSERT_EQ(sweep["result"], 0);
    ASSERT_EQ(sweep["item_list"].size(), 1u);
    EXPECT_EQ(sweep["item_list"][0][1], 1009);
}

}  // namespace
