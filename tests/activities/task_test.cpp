// The task manager: main chains, daily tasks and meals, loading, claims, texts and go-to targets.
#include "activities/fixture.h"
#include "game/define/eventIds.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/guideManager.h"

namespace {
using nlohmann::json;

// Replies go straight into the manager's parsers as JSON text, and the tests read the result back
// through its getters by position, type or id. The manager is reached through static calls and
// keeps its lists between them, so order matters: set the player and the clock, load, report
// progress, then claim. Both claim helpers make the request first, because the reply text names
// neither the chain nor the task it belongs to.
class Tasks : public ActivityTest {
protected:
    static bool load(const json& reply) { return taskMgr::processTaskInfoData(reply.dump()); }
    static bool loadMain(const json& rows) { return load(ok({{"main_task_list", rows}})); }
    static bool loadDaily(const json& rows) { return load(ok({{"daily_task_list", rows}})); }
    // Positions run from 1 up to and including the length, in the manager's listing order, so the
    // result serves checks of content and of sorting. The record is read without a null check:
    // each position in range must have one.
    static std::vector<int> mainTypes() {
        std::vector<int> out;
        for (int i = 1; i <= taskMgr::getMainTaskTypeListLen(); ++i)
            out.push_back(taskMgr::getMainTaskInfoByIndex(i)->type);
        return out;
    }
    static std::vector<int> dailyIds() {
        std::vector<int> out;
        for (int i = 1; i <= taskMgr::getDailyTaskIdListLen(); ++i)
            out.push_back(taskMgr::getDailyTaskInfoByIndex(i)->id);
        return out;
    }
    static std::string progressOf(int type) {
        const TaskRecord* r = taskMgr::getMainTaskInfoByTaskType(type);
        return r ? taskMgr::getMainProgressStr(type, r->nCmpCount, r->nConfigCount) : "none";
    }
    // Daily texts also take the completion flag, since tasks such as 11 and 13 show 0/1 or 1/1 by
    // that flag and not by their counts.
    static std::string dailyProgressOf(int id) {
        const TaskRecord* r = taskMgr::getDailyTaskInfoByTaskId(id);
        return r ? taskMgr::getDailyProgressStr(id, r->nCmpCount, r->nConfigCount, r->bCmp) : "none";
    }
    // It returns void because ASSERT_TRUE may be used only in functions without a result; a
    // failure leaves this helper, and the calling test runs on.
    static void clearedNormal(int section) {
        ASSERT_TRUE(dungeonMgr::processDungeonInfo(
            json{{"result", 0}, {"dungeon_list", {{0, section, json::array(), json::array()}}}}.dump()));
    }
    // The reply is used twice: first as the answer to the request that was sent, then as direct
    // input to the parser, whose verdict is returned. The callback is empty, so the result has to
    // come from the parser call.
    bool claimMain(int type, int taskId, const json& reply) {
        taskMgr::requestFinishMainTask([](const std::string&) {}, type, taskId);
        pumpAll();
        net.reply(net.sent.size() - 1, reply.dump());
        return taskMgr::processFinishTaskInfoData(reply.dump());
    }
    bool claimDaily(int id, const json& reply) {
        taskMgr::requestGetDailyTaskReward([](const std::string&) {}, id);
        return taskMgr::processDailyTaskReward(reply.dump());
    }
};

TEST_F(Tasks, MainProgressIsWorkedOutFromThePlayerAndOrderedCompleteFirst) {
    clearedNormal(203);
    own(hero(101, 2));
    own(hero(102, 2));  // neither in a formation: every owned hero counts
    auto h = own(hero(103, 1));
    for (int slot = 1; slot <= 6; ++slot) h->addEquipmentWithPos(slot, 10, 0);
    // Each row holds type, task id and the server's count. The rows come in neither type order nor
    // completion order, so the sorted list below is the manager's work. Type 3 asks for task 99,
    // which the table lacks: six rows in, five tasks out.
    ASSERT_TRUE(loadMain(json::array({{1, 1, 0}, {2, 1, 7}, {4, 1, 0}, {8, 1, 2}, {7, 1, 0}, {3, 99, 0}})));
    struct Case {
        int type;
        const char* text;
        bool complete;
    } cases[] = {
        {1, "1/1", true},   // "105" cleared by 203
        {2, "2/2", true},   // two heroes of at least 2 stars; the server's 7 is replaced
        {4, "6/6", true},   // pieces at level 10 are counted one by one
        {8, "2/5", false},  // the arena count is the server's
        {7, "5/5", true},   // level 30 against 5
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(taskMgr::getMainTaskInfoByTaskType(c.type));
        EXPECT_EQ(progressOf(c.type), c.text);
    }
    EXPECT_FALSE(taskMgr::getMainTaskInfoByTaskType(3)) << "a row without a table row is skipped";
    // Complete first, each group by order.
    auto types = mainTypes();
    ASSERT_EQ(types.size(), 5u);
    EXPECT_TRUE(taskMgr::GetMainTaskIsCmp());
    for (std::size_t i = 0; i + 1 < types.size(); ++i) {
        auto a = taskMgr::getMainTaskInfoByTaskType(types[i]), b = taskMgr::getMainTaskInfoByTaskType(types[i + 1]);
        // Complete before incomplete passes by true > false; inside one group the order value may
        // repeat but must not fall. Type 8 at 2/5 therefore has to come last of the five.
        EXPECT_TRUE(a->bCmp > b->bCmp || (a->bCmp == b->bCmp && a->order <= b->order)) << types[i] << types[i + 1];
    }
    EXPECT_EQ(last(g_Event_MainMenu_Notify, g_MISSION_TOP_TAG), 1);

    // Reports: the arena counts every fight, a star-up is worked out again.
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Arena_Fight, 1);
    EXPECT_EQ(progressOf(8), "3/5");
    // The piece in slot 1 drops to level 9. The report of 1 is then a signal to count again, not
    // an amount to add: the count goes from 6 to 5, not to 7, while the completion flag stays set.
    h->getEquipmentByPos(1)->enhanceLevel = 9;
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Equip_Enhance, 1);
    EXPECT_EQ(taskMgr::getMainTaskInfoByTaskType(4)->nCmpCount, 5);
    EXPECT_TRUE(taskMgr::getMainTaskInfoByTaskType(4)->bCmp) << "once complete, always complete";
}

TEST_F(Tasks, AClaimBecomesTheChainsNextTaskOrEndsIt) {
    player::setMoney(0);
    ASSERT_TRUE(loadMain(json::array({{8, 1, 5}, {7, 1, 0}})));
    // The arena count carries over to the next task.
    auto next8 = taskMgr::getConfigTaskDataByTypeAndId(8, 2);
    ASSERT_TRUE(next8);
    ASSERT_TRUE(claimMain(8, 1, ok({{"next_id", 2}, {"coin_list", {{1, 50}}}, {"item_list", json::array()}})));
    EXPECT_EQ(taskMgr::getMainTaskInfoByTaskType(8)->id, 2);
    EXPECT_EQ(taskMgr::getMainTaskInfoByTaskType(8)->nCmpCount, 5);
    EXPECT_EQ(player::getMoney(), 50);
    // A next task without a row ends the chain for good.
    ASSERT_TRUE(claimMain(7, 1, ok({{"next_id", 0}, {"coin_list", json::array()}, {"item_list", json::array()}})));
    // An ended chain keeps its record, marked bHasGet, and can still be found by type; it merely
    // drops out of the list. A later report for type 7 finds that record and must not revive it.
    EXPECT_TRUE(taskMgr::getMainTaskInfoByTaskType(7)->bHasGet);
    EXPECT_EQ(mainTypes(), (std::vector<int>{8}));
    taskMgr::modifyMainTaskProgress(7, 1);
    EXPECT_TRUE(taskMgr::getMainTaskInfoByTaskType(7)->bHasGet);

    // Refused and unreadable claims change nothing.
    auto before = *taskMgr::getMainTaskInfoByTaskType(8);
    // Three ways to fail: a refusal code, a success without next_id, and a coin_list that is text.
    // The last carries a usable next_id of 3, so the whole reply must be read before the chain
    // moves on; otherwise the task would already be 3 when the coins fail.
    for (const json& reply : {json{{"result", 311}}, ok({{"coin_list", json::array()}, {"item_list", json::array()}}),
                              ok({{"next_id", 3}, {"coin_list", "50"}, {"item_list", json::array()}})}) {
        SCOPED_TRACE(reply.dump());
        EXPECT_FALSE(claimMain(8, 2, reply));
        EXPECT_EQ(*taskMgr::getMainTaskInfoByTaskType(8), before);
        EXPECT_EQ(player::getMoney(), 50);
    }
}

TEST_F(Tasks, TheListsAreLoadedOnlyBySuccessAndAskedAgainAfterTheDailyReset) {
    ASSERT_TRUE(loadMain(json::array({{7, 1, 0}})));
    struct Case {
        const char* reply;
    } cases[] = {{R"({"result":311})"},
                 {"not json"},
                 {R"({"result":0,"main_task_list":{}})"},
                 {R"({"result":0,"daily_task_list":5})"}};
    taskMgr::reload();
    for (auto c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_FALSE(taskMgr::processTaskInfoData(c.reply));
        EXPECT_FALSE(taskMgr::getTaskInfoFlag()) << "a failed load leaves the lists to be asked again";
    }
    ASSERT_TRUE(loadMain(json::array({{7, 1, 0}})));
    EXPECT_FALSE(taskMgr::processTaskInfoData(R"({"result":0,"main_task_list":"x"})"));
    EXPECT_EQ(mainTypes(), (std::vector<int>{7})) << "a malformed reply keeps the lists";
    EXPECT_TRUE(load(ok())) << "a reply without lists keeps them";
    EXPECT_EQ(mainTypes(), (std::vector<int>{7}));
    EXPECT_TRUE(taskMgr::getTaskInfoFlag());
    clockAt(4, 59, 1);
    EXPECT_TRUE(taskMgr::getTaskInfoFlag()) << "before the reset hour it is the same game day";
    clockAt(5, 0, 1);
    // The game day turns at 05:00, not at midnight. No call unloads anything here: passing the
    // hour is enough to make the flag false, one minute after it was still true.
    EXPECT_FALSE(taskMgr::getTaskInfoFlag());
}

// With the clock at half past each hour, lunch (1) is listed at 5 and claimable at 12 and 13,
// dinner (2) is listed at 14 and claimable at 18, the snack (3) is listed at 20 and claimable at
// 22. At 4 and 23 there is none. The clock is set before each load, because loading picks the
// meal.
TEST_F(Tasks, TheMealIsChosenByTheServersHour) {
    const json allThree = json::array({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    struct Case {
        int hour;
        json rows;
        int meal;  // 0: none listed
        bool claimable;
    } cases[] = {
        {4, allThree, 0, false},
        {5, allThree, 1, false},
        {11, allThree, 1, false},
        {12, allThree, 1, true},
        {13, allThree, 1, true},
        {14, allThree, 2, false},
        {18, allThree, 2, true},
        {20, allThree, 3, false},
        {22, allThree, 3, true},
        {23, allThree, 0, false},
        {12, json::array({{1, 0, 1}, {2, 0, 0}, {3, 0, 0}}), 2, false},  // lunch taken: dinner next
        {21, json::array({{3, 0, 1}}), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + " " + c.rows.dump());
        clockAt(c.hour, 30);
        ASSERT_TRUE(loadDaily(c.rows));
        const TaskRecord* meal = nullptr;
        for (int id = 1; id <= 3; ++id)
            if (auto r = taskMgr::getDailyTaskInfoByTaskId(id)) meal = r;
        EXPECT_EQ(meal ? meal->id : 0, c.meal);
        if (meal) {
            EXPECT_EQ(meal->bCmp, c.claimable);
        }
    }
    // The hour is the server's: at 12:30 in UTC+8 a server in UTC is at 04:30.
    serverDay::setZoneOffset(0);
    clockAt(12, 30);
    ASSERT_TRUE(loadDaily(allThree));
    EXPECT_EQ(taskMgr::getDailyTaskIdListLen(), 0);
}

TEST_F(Tasks, TheMealMovesOneStepAtATime) {
    clockAt(10);
    ASSERT_TRUE(loadDaily(json::array({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}})));
    clockAt(19);
    // At 19 dinner can already be claimed, yet the first call only swaps lunch for dinner at 0/1.
    // Completing it takes the second call.
    taskMgr::modifyStrtengTask();
    EXPECT_EQ(dailyIds(), (std::vector<int>{2}));
    EXPECT_EQ(dailyProgressOf(2), "0/1");
    taskMgr::modifyStrtengTask();
    EXPECT_EQ(dailyProgressOf(2), "1/1");
    // Claiming dinner lists the late-night snack, upcoming.
    ASSERT_TRUE(claimDaily(2, ok({{"coin_list", {{3, 60}}}, {"item_list", json::array()}})));
    EXPECT_EQ(dailyIds(), (std::vector<int>{3}));
    EXPECT_FALSE(taskMgr::getDailyTaskInfoByTaskId(3)->bCmp);
    clockAt(23);
    taskMgr::modifyStrtengTask();
    EXPECT_EQ(taskMgr::getDailyTaskIdListLen(), 0) << "the snack's window has passed";
}

TEST_F(Tasks, DailyTasksCountReportsWhileTheFunctionIsUnlocked) {
    int refreshed = 0;
    eventmgr::registerEvent(g_Event_Refresh_Task, this, [&refreshed](const EventArgs&) { ++refreshed; });
    // Cells are id, progress and claimed today. For 11 and 12 the progress is not a plain count:
    // -1 stands for no month card and shows 0/1, while 0 already completes task 12.
    ASSERT_TRUE(
        loadDaily(json::array({{4, 0, 0}, {6, 2, 0}, {11, -1, 0}, {12, 0, 0}, {13, 0, 0}, {16, 0, 0}, {9, 0, 1}})));
    EXPECT_FALSE(taskMgr::getDailyTaskInfoByTaskId(9)) << "claimed today: not listed";
    EXPECT_EQ(dailyProgressOf(11), "0/1") << "no month card";
    EXPECT_EQ(dailyProgressOf(12), "1/1");
    EXPECT_EQ(dailyProgressOf(13), "1/1") << "the sweep cards are there to take";
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Dungeon, 10);
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Dungeon, 2);
    EXPECT_EQ(dailyProgressOf(4), "10/10");
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Arena_Fight, 7);  // one fight whatever n is
    EXPECT_EQ(dailyProgressOf(6), "3/3");
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_25_Month_Card, 5);
    EXPECT_EQ(dailyProgressOf(11), "0/1") << "reports never complete a month card";
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_ByCoin, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(dailyIds().front() != 11, true);
    EXPECT_TRUE(taskMgr::GetDailyTaskIsCmp());

    // Below the unlock level reports are ignored and nothing counts as complete.
    player::setLevel(1);
    ASSERT_TRUE(loadDaily(json::array({{4, 0, 0}, {13, 0, 0}})));
    taskMgr::modifyDailyTaskProgress(g_DailyTask_Type_Dungeon, 10);
    EXPECT_EQ(dailyProgressOf(4), "0/10");
    EXPECT_FALSE(taskMgr::GetDailyTaskIsCmp());
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    eventmgr::unregisterEvent(g_Event_Refresh_Task, this);
}

TEST_F(Tasks, ProgressTexts) {
    struct Case {
        int id;
        std::int64_t progress, required;
        bool complete;
        const char* text;
    } daily[] = {
        {4, 3, 10, false, "3/10"}, {4, 12, 10, true, "10/10"}, {1, 0, 1, false, "0/1"},
        {11, 0, 30, true, "1/1"},  {13, 0, 0, true, "1/1"},
    };
    for (auto c : daily) EXPECT_EQ(taskMgr::getDailyProgressStr(c.id, c.progress, c.required, c.complete), c.text);
    // Types 1 and 5 compare stage numbers, so the text says whether the stage is reached: 104
    // against 105 gives 0/1, not 104/105.
    EXPECT_EQ(taskMgr::getMainProgressStr(1, 104, 105), "0/1");
    EXPECT_EQ(taskMgr::getMainProgressStr(5, 1515, 1515), "1/1");
    EXPECT_EQ(taskMgr::getMainProgressStr(2, 2, 3), "2/3");
    EXPECT_EQ(taskMgr::getMainProgressStr(2, 4, 3), "3/3");
}

TEST_F(Tasks, GoToTargets) {
    // The answer has three states: true when the jump goes ahead, false when the target is still
    // locked at level 1, and no value when the type has nowhere to go, as with 99 or lunch.
    player::setLevel(1);
    EXPECT_EQ(taskMgr::jumpToMainTaskMoudle(g_MainTask_Type_Arena_Fight), std::optional<bool>(false));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_arena));
    EXPECT_EQ(taskMgr::jumpToMainTaskMoudle(g_MainTask_Type_Hard_Dungeon), std::optional<bool>(false));
    EXPECT_EQ(taskMgr::jumpToMainTaskMoudle(99), std::nullopt);
    EXPECT_EQ(taskMgr::jumpToDailyTaskMoudle(g_DailyTask_Type_Lunch), std::nullopt);
    EXPECT_EQ(taskMgr::jumpToMainTaskMoudle(g_MainTask_Type_Fellow_RisingStar), std::optional<bool>(true));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_fellow));
    // The stage jump waits for the dungeon state when it is not loaded.
    std::size_t sent = net.sent.size();
    EXPECT_EQ(taskMgr::jumpToMainTaskMoudle(g_MainTask_Type_Dungeon), std::optional<bool>(true));
    pumpAll();
    ASSERT_GT(net.sent.size(), sent);
    EXPECT_TRUE(endsWith(net.sent.back().url, "130001"));
}

}  // namespace
