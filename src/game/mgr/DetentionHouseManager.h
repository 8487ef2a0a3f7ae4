// detentionHouseMgr: the detention house's floors, rooms and resets.
#pragma once

namespace detentionHouseMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();
// The floor (1 or 2) whose used-hero list holds the hero; 3 when none does.
int checkCareerIdIsInList(long long careerId);

}  // namespace detentionHouseMgr
