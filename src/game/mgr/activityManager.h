// activityMgr: the activity time table, summons and their countdown watches.
// Stand-in: the time table request with its dots, the free-draw times and their watches; the
// activity pages and their states come with the activities.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/common/http.h"
#include "game/define/cooldowns.h"

// One row of the activity time table.
struct ActivityTimeRecord {
    int id = 0;
    double beginTime = 0;
    double endTime = 0;
    std::vector<std::pair<int, int>> durList;  // daily windows [start minute, end minute]
};

namespace activityMgr {

void init();
// The draw watches: an armed watch whose cooldown has run out lights its summon module and works out
// the summon dot again.
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();

// The times of the last free normal and premium draws, in seconds of the server clock.
void setSummonNormalTime(double seconds);
void setSummonNiceTime(double seconds);
// Seconds left until the next free normal draw and the next free premium draw; never below 0.
std::pair<double, double> getSummonCD();
void setNormalNeedUpdate(bool armed);
void setNiceNeedUpdate(bool armed);
// How many total-recharge tiers lie above the running recharge total (none are known here).
int getAvaliableChargeTotalCount();

// 270003 with the waiting spinner.
void requestGetActivityTime(HttpCallback callback);
bool processGetActivityTime(const std::string& reply);
const std::vector<ActivityTimeRecord>& getActivityTimeTable();
// The notification module of an activity, none for the activities without a dot.
std::optional<int> getModuleIdByActivityId(int activityId);
// True when no activity of the time table has a module whose count is above 0.
bool getIsAllActivityCmp();
// Opens the reward dialog (3698) with the entries of a KindItemCountList text.
void createConfirmItemUI(const std::string& kindItemCountList);

}  // namespace activityMgr
