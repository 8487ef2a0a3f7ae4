// detentionHouseMgr: the detention house's floors, rooms and resets.
#pragma once

namespace detentionHouseMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace detentionHouseMgr
