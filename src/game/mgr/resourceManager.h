// rmgr: texture and sprite-sheet bookkeeping.
#pragma once

namespace rmgr {

void init();

}  // namespace rmgr
