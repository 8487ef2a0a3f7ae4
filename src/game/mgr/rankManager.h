// rankmgr: the leaderboards.
#pragma once

namespace rankmgr {

void init();

}  // namespace rankmgr
