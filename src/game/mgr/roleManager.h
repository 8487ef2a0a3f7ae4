// rolemgr: the fighter entity-id counter.
#pragma once

namespace rolemgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace rolemgr
