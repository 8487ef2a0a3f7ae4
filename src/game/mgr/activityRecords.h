// The records of activityMgr: one activity's schedule, and one invited friend.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One row of the activity time table.
struct ActivityTimeRecord {
    int id = 0;
    double beginTime = 0;
    double endTime = 0;
    std::vector<std::pair<int, int>> durList;  // daily windows [start minute, end minute], both included
};

// One friend who entered the player's invitation code.
struct InvitedFriendRecord {
    std::int64_t id = 0;
    int lvl = 0;
    std::string strName;
    std::int64_t headId = 0;
    int vipLvl = 0;
};
