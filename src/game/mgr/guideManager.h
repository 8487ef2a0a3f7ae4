// guideMgr: the tutorial steps and function unlocks.
#pragma once

namespace guideMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace guideMgr
