// dungeonMgr: chapters, stages, stars, chests, sweeps, special dungeons and the fight kind.
#pragma once

namespace dungeonMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace dungeonMgr
