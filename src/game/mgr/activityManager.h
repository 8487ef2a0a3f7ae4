// activityMgr: the activity time table, summons and their countdown watches.
#pragma once

namespace activityMgr {

void init();
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace activityMgr
