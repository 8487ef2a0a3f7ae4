// taskMgr: main and daily tasks.
// Stand-in: the tasks come with the activities subsystem; the task request is sent and its result
// checked, and the reports of other features are kept so that their callers can be followed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/common/http.h"
#include "game/define/taskTypes.h"

namespace taskMgr {

void reload();
void modifyMainTaskProgress(int taskType, int n);
void modifyDailyTaskProgress(int dailyTaskType, int n);
// The reports since the last reload, as [type, n] (diagnostics and tests).
const std::vector<std::pair<int, int>>& mainTaskReports();
const std::vector<std::pair<int, int>>& dailyTaskReports();

// 140001 with the waiting spinner.
void requestGetTaskInfo(HttpCallback callback);
// True on result 0; otherwise the code's message and false.
bool processTaskInfoData(const std::string& reply);
// Whether a listed task is complete (no task lists are kept here: false).
bool GetTaskIsCmp();

}  // namespace taskMgr
