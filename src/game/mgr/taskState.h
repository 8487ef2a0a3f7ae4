// taskMgr's one state, shared by its source files (taskManager.cpp: loading, main tasks and the
// shared order; taskMain.cpp: the main-task evaluation and the mission dot; taskDaily.cpp: daily tasks
// and meals). Nothing outside the manager includes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/serverDay.h"
#include "game/mgr/taskRecords.h"

namespace taskMgr::detail {

struct State {
    std::vector<TaskRecord> main;  // at most one record per type, in load order
    std::vector<int> mainOrder;    // the listed types in display order
    std::vector<TaskRecord> daily;
    std::vector<int> dailyOrder;  // the listed ids in display order
    bool loaded = false;
    serverDay::DailyMark loadedDay;
    int pendingType = 0;   // the main type whose claim was sent last
    int pendingDaily = 0;  // the daily id whose claim was sent last
    std::vector<std::pair<int, int>> mainReports, dailyReports;
};
State& st();

// "a|b" gives restrict a and count b; "b" restrict 0 and count b; false for anything else.
bool parseParameter(std::string_view text, std::int64_t& restrict, std::int64_t& count);
// The display order of the records' keys (type or id): unclaimed, complete first, each by order.
std::vector<int> displayOrder(const std::vector<TaskRecord>& records, bool byType);
// The main record of a type; null when none.
TaskRecord* mainRecord(int type);
void rebuildMainOrder();
// The mission dot lit.
void lightMissionDot();
// The normal and hard stage jumps, shared with the daily tasks.
bool jumpToNormalStage();
bool jumpToHardStage();

}  // namespace taskMgr::detail
