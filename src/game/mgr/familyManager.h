// familyMgr: family guilds, their tables and the cached family.
#pragma once

namespace familyMgr {

void init();
// Forgets the cached family state (server code 500).
void Release();

}  // namespace familyMgr
