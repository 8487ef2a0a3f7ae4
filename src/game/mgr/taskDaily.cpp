// taskMgr: the daily tasks and the meal gifts of strength.
#include <algorithm>

#include "game/base/serverRows.h"
#include "game/common/serverDay.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/rewardReply.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"
#include "game/mgr/taskState.h"

namespace taskMgr {

using detail::st;

namespace {
constexpr const request::Pair& kFinishDaily = request::pairOf(g_C2G_REQ_FINISH_DAILY_TASK);
constexpr int kMealTaskType = 1;

// The meal ids must form a gapless run in the order of the day, because the code steps to the next
// meal with id + 1.
bool isMeal(int id) { return id >= g_DailyTask_Type_Lunch && id <= g_DailyTask_Type_MidNight_Snack; }

// The server's hour of day, in the server's zone.
int hourNow() { return serverDay::hourOf(netmgr::getSystemTime()); }

// A meal's window [start, end) in hours; false when its row has no two hours.
bool mealWindow(int id, std::int64_t& start, std::int64_t& end) {
    // A parameter such as "12|14" covers the hours 12 and 13; 14 is already outside. On false,
    // start may have been written while end was not, so callers use neither.
    auto row = DB_task_daily::getDataById(id);
    if (!row || (*row)[DB_task_daily::col::task_type].integer() != kMealTaskType) return false;
    // The fields are views into the text, which must outlive them.
    const std::string text = (*row)[DB_task_daily::col::task_parameter].toText();
    auto f = tables::splitCell(text, '|');
    return f.size() == 2 && tables::parseField(f[0], start) && tables::parseField(f[1], end);
}

// The pointer leads into the daily vector and is good only until records are added or the list is
// cleared.
TaskRecord* recordOf(int id) {
    for (auto& r : st().daily)
        if (r.id == id) return &r;
    return nullptr;
}

// The first hit is enough, since initDailyTask puts at most one meal into the list.
TaskRecord* mealRecord() {
    for (auto& r : st().daily)
        if (isMeal(r.id)) return &r;
    return nullptr;
}

// The order holds task ids, not positions in the vector. It has to be rebuilt after records are
// added or their completion or claimed state changes, or screens read a stale order.
void rebuildDailyOrder() { st().dailyOrder = detail::displayOrder(st().daily, false); }

// The meal record made that meal, upcoming or claimable.
void setMeal(TaskRecord& r, int id, bool claimable) {
    // The list has a single meal entry that is rewritten in place as the day goes on. Each field
    // is set again, bHasGet included, so nothing of a claimed meal carries over to the next.
    // Progress is 0 or 1 of 1.
    auto row = DB_task_daily::getDataById(id);
    r.id = id;
    r.type = kMealTaskType;
    r.order = row ? int((*row)[DB_task_daily::col::order].integer()) : 0;
    r.nRestrict = 0;
    r.nConfigCount = 1;
    r.nCmpCount = claimable ? 1 : 0;
    r.bCmp = claimable;
    r.bHasGet = false;
}

// False covers both a claimed meal and one the server did not list.
bool unclaimedInList(const std::vector<DailyTaskRow>& rows, int id) {
    return std::any_of(rows.begin(), rows.end(), [id](const DailyTaskRow& r) { return r.id == id && !r.claimed; });
}

// The meal to list at load: [id, claimable], or none.
std::optional<std::pair<int, bool>> chooseMeal(const std::vector<DailyTaskRow>& rows) {
    int h = hourNow();
    // All three meals must be configured; with fewer, none is listed.
    if (DB_task_daily::getArrDataByField(DB_task_daily::col::task_type, kMealTaskType).size() < 3) return std::nullopt;
    if (h < serverDay::kResetHour) return std::nullopt;
    // The meals are tried in the order of the day. With lunch at 12 to 14 and dinner from 18, hour
    // 10 gives lunch as upcoming, 13 gives lunch as claimable while it is unclaimed, and 15 passes
    // lunch and gives dinner as upcoming.
    for (int id = g_DailyTask_Type_Lunch; id <= g_DailyTask_Type_MidNight_Snack; ++id) {
        std::int64_t start = 0, end = 0;
        if (!mealWindow(id, start, end)) continue;
        if (h < start) return std::pair{id, false};
        if (h >= end) continue;
        if (unclaimedInList(rows, id)) return std::pair{id, true};
        // The current meal is already claimed or not listed, so the next one is announced during
        // the rest of this window. The last meal has no successor within the day.
        if (id != g_DailyTask_Type_MidNight_Snack && unclaimedInList(rows, id + 1)) return std::pair{id + 1, false};
    }
    return std::nullopt;
}

// Reports for ids outside these two ranges change no record.
bool counted(int id) {
    return (id >= g_DailyTask_Type_Dungeon && id <= g_DailyTask_Type_Equip_Enhance) ||
           (id >= g_DailyTask_Type_Trial && id <= g_DailyTask_Type_ByCoin);
}
// For these a report adds one however large its n is; the other counted tasks add n itself.
bool countsOne(int id) {
    return id == g_DailyTask_Type_Arena_Fight || id == g_DailyTask_Type_Trial || id == g_DailyTask_Type_Detention ||
           id == g_DailyTask_Type_ByCoin;
}
bool monthCard(int id) { return id == g_DailyTask_Type_25_Month_Card || id == g_DailyTask_Type_50_Month_Card; }
}  // namespace

// Rebuilds the list from the server's rows, dropping the former records and any pointers to them.
// Claimed rows and rows without configuration are left out.
void initDailyTask(const std::vector<DailyTaskRow>& rows) {
    st().daily.clear();
    st().dailyOrder.clear();
    bool mealChosen = false;
    for (const auto& row : rows) {
        if (row.claimed) continue;
        auto cfg = DB_task_daily::getDataById(row.id);
        if (!cfg) continue;
        if ((*cfg)[DB_task_daily::col::task_type].integer() == kMealTaskType) {
            if (mealChosen) continue;
            // Set before the choice, so that the first unclaimed meal row decides for all of them,
            // even when no meal is chosen. The chosen meal may be another than this row's, since
            // chooseMeal goes by the hour and looks at all rows.
            mealChosen = true;
            if (auto meal = chooseMeal(rows)) {
                TaskRecord r;
                setMeal(r, meal->first, meal->second);
                st().daily.push_back(r);
            }
            continue;
        }
        // With a repeated id the first row wins; recordOf would not find a second record anyway.
        if (recordOf(row.id)) continue;
        TaskRecord r;
        r.id = row.id;
        r.type = int((*cfg)[DB_task_daily::col::task_type].integer());
        r.order = int((*cfg)[DB_task_daily::col::order].integer());
        // Must come before bCmp is worked out, which compares the progress with the nConfigCount
        // filled in here.
        detail::parseParameter((*cfg)[DB_task_daily::col::task_parameter].toText(), r.nRestrict, r.nConfigCount);
        r.nCmpCount = row.progress;
        // A month card is complete from progress 0 on, and only a negative value leaves it open.
        // Other tasks need the full count: with 3 required, 2 is open and 3 is complete.
        r.bCmp = monthCard(row.id) ? row.progress >= 0 : row.progress >= r.nConfigCount;
        st().daily.push_back(r);
    }
    rebuildDailyOrder();
}

void modifyDailyTaskProgress(int dailyTaskType, int n) {
    // Recorded ahead of the checks, so reports for locked, uncounted or unlisted tasks are kept as
    // well.
    st().dailyReports.emplace_back(dailyTaskType, n);
    if (!guideMgr::checkIsUnlock(g_Func_DailyTask_Id, true) || !counted(dailyTaskType)) return;
    TaskRecord* r = recordOf(dailyTaskType);
    if (!r || r->bHasGet) return;
    r->nCmpCount += countsOne(dailyTaskType) ? 1 : n;
    // The order is rebuilt only on the step to complete: at 2 of 3, a report of 2 makes 4 and
    // completes the task. Later reports keep raising the count beyond the requirement.
    if (!r->bCmp && r->nCmpCount >= r->nConfigCount) {
        r->bCmp = true;
        rebuildDailyOrder();
    }
    // Also passed by reports on a task that was complete before but not yet claimed, so those
    // light the dot again.
    if (!r->bCmp) return;
    if (dailyTaskType == g_DailyTask_Type_ByCoin) eventmgr::dispatchEvent(g_Event_Refresh_Task, 0);
    detail::lightMissionDot();
}

// Moves the listed meal along with the clock, at most one step a call. With a window of 12 to 14,
// hour 11 leaves it upcoming, 13 makes it claimable, and 14 replaces it with the next meal as
// upcoming, whose own window is looked at on the next call.
void modifyStrtengTask() {
    if (TaskRecord* r = mealRecord()) {
        std::int64_t start = 0, end = 0;
        int h = hourNow();
        if (!r->bHasGet && mealWindow(r->id, start, end) && h >= start) {
            if (h < end)
                setMeal(*r, r->id, true);
            else if (r->id == g_DailyTask_Type_MidNight_Snack)
                r->bHasGet = true;
            else
                setMeal(*r, r->id + 1, false);
        }
    }
    rebuildDailyOrder();
}

int getDailyTaskIdListLen() { return int(st().dailyOrder.size()); }

// Positions count from 1, so 0 and anything beyond the length give null.
const TaskRecord* getDailyTaskInfoByIndex(int i) {
    if (i < 1 || i > getDailyTaskIdListLen()) return nullptr;
    return recordOf(st().dailyOrder[std::size_t(i - 1)]);
}

const TaskRecord* getDailyTaskInfoByTaskId(int id) { return recordOf(id); }

void requestGetDailyTaskReward(HttpCallback callback, int id) {
    // Remembered because the reply is not read for the task id. A further request before the reply
    // replaces it, so claims must go one at a time.
    st().pendingDaily = id;
    request::post(kFinishDaily, std::move(callback), {{"task_id", id}});
}

bool processDailyTaskReward(const std::string& reply) {
    auto accepted = request::accepted(kFinishDaily, reply);
    if (!accepted) return false;
    // The reward is read completely before a record is touched, so an unreadable reply leaves the
    // task claimable.
    auto reward = RewardReply::read(*accepted, rewardReply::kCoinList, rewardReply::Heroes::none);
    if (!reward) {
        request::unreadable(kFinishDaily);
        return false;
    }
    int id = st().pendingDaily;
    if (TaskRecord* r = recordOf(id)) {
        // A claimed lunch or dinner makes way for the following meal as upcoming, while the last
        // meal and ordinary tasks stay in the list marked as claimed.
        if (id == g_DailyTask_Type_Lunch || id == g_DailyTask_Type_Dinner)
            setMeal(*r, id + 1, false);
        else
            r->bHasGet = true;
    }
    rebuildDailyOrder();
    rewardReply::apply(*reward);
    return true;
}

// Meals, month cards and the free sweep card are yes-or-no tasks and ignore the numbers. For the
// others progress is capped: 7 of 5 reads "5/5", 2 of 5 reads "2/5".
std::string getDailyProgressStr(int id, std::int64_t progress, std::int64_t required, bool complete) {
    if (isMeal(id) || monthCard(id) || id == g_DailyTask_Type_Free_SweepCard) return complete ? "1/1" : "0/1";
    return std::to_string(std::min(progress, required)) + "/" + std::to_string(required);
}

// Three outcomes: true when a screen opened, false when the function is still locked, and no value
// for a task without a screen to go to, such as a meal. The two stage jumps pass on their own
// result.
std::optional<bool> jumpToDailyTaskMoudle(int id) {
    auto unlockedOpen = [](int funcId, auto screen) {
        if (!guideMgr::checkIsUnlock(funcId)) return false;
        smgr::openScreen(screen);
        return true;
    };
    switch (id) {
        case g_DailyTask_Type_Dungeon: return detail::jumpToNormalStage();
        case g_DailyTask_Type_Hard_Dungeon: return detail::jumpToHardStage();
        case g_DailyTask_Type_Arena_Fight: return unlockedOpen(g_Func_Arena_Id, g_common_ui_arena);
        case g_DailyTask_Type_Skill_LevelUp: smgr::openScreen(g_common_ui_fellow); return true;
        case g_DailyTask_Type_ChouJiang_ByCoin:
        case g_DailyTask_Type_ChouJiang_ByMoney: return unlockedOpen(g_Func_Summon_Id, g_common_ui_summon_something);
        case g_DailyTask_Type_Equip_Enhance: smgr::openScreen(g_common_ui_equip); return true;
        case g_DailyTask_Type_25_Month_Card:
        case g_DailyTask_Type_50_Month_Card: smgr::openScreen(g_common_ui_recharge); return true;
        case g_DailyTask_Type_Trial: return unlockedOpen(g_Func_SpecialDungeon_Id, g_common_ui_sdungeon_select);
        case g_DailyTask_Type_Detention: return unlockedOpen(g_Func_Detention_Id, g_common_ui_detention);
        case g_DailyTask_Type_ByCoin: smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin); return true;
        default: return std::nullopt;
    }
}

bool GetDailyTaskIsCmp() {
    if (!guideMgr::checkIsUnlock(g_Func_DailyTask_Id, true)) return false;
    // Goes by the display order, so a completed record that is not in it does not count.
    for (int id : st().dailyOrder)
        if (const TaskRecord* r = recordOf(id); r && r->bCmp) return true;
    return false;
}

}  // namespace taskMgr
