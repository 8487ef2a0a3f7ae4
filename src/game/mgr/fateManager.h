// fateMgr: fate bonds and their bonuses.
#pragma once

namespace fateMgr {

void init();

}  // namespace fateMgr
