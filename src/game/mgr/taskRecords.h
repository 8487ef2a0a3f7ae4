// The records of taskMgr: one task, and one row of the server's daily list.
#pragma once

#include <cstdint>

// One main task (one per type) or one daily task (one per id).
struct TaskRecord {
    int id = 0;     // main: the task_id within its chain; daily: the DB_task_daily id
    int type = 0;   // main: 1 to 8; daily: the row's task_type (1 for the meals)
    int order = 0;  // display order, smaller first
    std::int64_t nRestrict = 0;
    std::int64_t nConfigCount = 0;
    std::int64_t nCmpCount = 0;
    bool bCmp = false;
    bool bHasGet = false;
    bool operator==(const TaskRecord&) const = default;
};

// One row of the server's daily list: [daily task id, progress, claimed flag].
struct DailyTaskRow {
    int id = 0;
    std::int64_t progress = 0;
    bool claimed = false;
};
