// fightMgr: the battle engine.
#pragma once

namespace fightMgr {

void init();
void update(float dt);

}  // namespace fightMgr
