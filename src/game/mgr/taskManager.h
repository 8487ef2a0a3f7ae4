// taskMgr: main and daily tasks.
// Stand-in: the tasks come with the activities subsystem; the task request is sent and its result
// checked, and the reports of other features are kept so that their callers can be followed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/common/http.h"

inline constexpr int g_MainTask_Type_Dungeon = 1;
inline constexpr int g_MainTask_Type_Fellow_RisingStar = 2;
inline constexpr int g_MainTask_Type_Fellow_Evolution = 3;
inline constexpr int g_MainTask_Type_Equip_Enhance = 4;
inline constexpr int g_MainTask_Type_Equip_Evolution = 6;
inline constexpr int g_MainTask_Type_Hard_Dungeon = 5;
inline constexpr int g_MainTask_Type_Team_Level = 7;
inline constexpr int g_MainTask_Type_Arena_Fight = 8;
inline constexpr int g_DailyTask_Type_Dungeon = 4;
inline constexpr int g_DailyTask_Type_Hard_Dungeon = 5;
inline constexpr int g_DailyTask_Type_Arena_Fight = 6;
inline constexpr int g_DailyTask_Type_Skill_LevelUp = 7;
inline constexpr int g_DailyTask_Type_Equip_Enhance = 10;
inline constexpr int g_DailyTask_Type_Trial = 14;
inline constexpr int g_DailyTask_Type_Detention = 15;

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
