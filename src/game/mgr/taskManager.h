// taskMgr: the player's main tasks (eight chains, one current task per type) and daily tasks with the
// meal gifts. Progress is worked out on the client from the player's state or counted from the reports
// of other features; completion is decided here, claims ask the server, which grants the reward and
// names the next task of a chain.
//
// The lists belong to one game day: once the daily reset hour has passed since they were loaded,
// `getTaskInfoFlag` reads false again, so the next screen that needs them asks for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/common/http.h"
#include "game/data/ConfigTableRow.h"
#include "game/define/taskTypes.h"
#include "game/mgr/taskRecords.h"

namespace taskMgr {

void reload();

// ---- Progress hooks -------------------------------------------------------------------------------

// The progress hooks other features call after the server accepted what they report: a main task
// type (g_MainTask_Type_) with a count used by the arena type alone, and a daily task id
// (g_DailyTask_Type_) with the number of draws, sweeps or levels.
void modifyMainTaskProgress(int taskType, int n);
void modifyDailyTaskProgress(int dailyTaskType, int n);
// The reports since the last reload, as [type, n] (diagnostics and tests).
const std::vector<std::pair<int, int>>& mainTaskReports();
const std::vector<std::pair<int, int>>& dailyTaskReports();

// ---- Loading --------------------------------------------------------------------------------------

// 140001; the spinner stays for the caller.
void requestGetTaskInfo(HttpCallback callback);
// result 0 and lists of their shape: the main list rebuilt from main_task_list (when present), the
// daily list from daily_task_list (when present), loaded; true. Otherwise nothing changes; false.
bool processTaskInfoData(const std::string& reply);
// Loaded, and no daily reset hour has passed since.
bool getTaskInfoFlag();

// ---- Main tasks -----------------------------------------------------------------------------------

int getMainTaskTypeListLen();
// The record at position i (from 1) of the display list; null beyond it.
const TaskRecord* getMainTaskInfoByIndex(int i);
// The record of a type, listed or claimed; null when none.
const TaskRecord* getMainTaskInfoByTaskType(int type);
tables::RowPtr getConfigTaskDataByTypeAndId(int type, int taskId);
// 140002 for the type's current task; the type is the one the next claim reply is read against.
void requestFinishMainTask(HttpCallback callback, int type, int taskId);
bool processFinishTaskInfoData(const std::string& reply);
// "1/1" or "0/1" for the stage types; else the progress (never above the requirement) over it.
std::string getMainProgressStr(int type, std::int64_t progress, std::int64_t required);
// Opens where the task is done: true when a screen opened or will open on a reply, false when a lock
// or a missing chapter stopped it, none for a type without a target.
std::optional<bool> jumpToMainTaskMoudle(int type);
bool GetMainTaskIsCmp();
// GetMainTaskIsCmp or GetDailyTaskIsCmp: what the mission dot shows.
bool GetTaskIsCmp();

// ---- Daily tasks ----------------------------------------------------------------------------------

// Rebuilds the daily records from the server's rows, choosing the meal by the server's hour.
void initDailyTask(const std::vector<DailyTaskRow>& rows);
// Moves the meal record one step by the current hour (claimable, the next meal, or gone).
void modifyStrtengTask();
int getDailyTaskIdListLen();
const TaskRecord* getDailyTaskInfoByIndex(int i);
const TaskRecord* getDailyTaskInfoByTaskId(int id);
// 140003 for the daily task; the id is the one the next claim reply is read against.
void requestGetDailyTaskReward(HttpCallback callback, int id);
bool processDailyTaskReward(const std::string& reply);
std::string getDailyProgressStr(int id, std::int64_t progress, std::int64_t required, bool complete);
std::optional<bool> jumpToDailyTaskMoudle(int id);
// False while the daily function is locked; else whether a listed daily task is complete.
bool GetDailyTaskIsCmp();

}  // namespace taskMgr
