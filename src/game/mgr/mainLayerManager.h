// mainLayerMgr: notification dots, pushes, the marquee and the coffee reward.
#pragma once

namespace mainLayerMgr {

void init();
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();

}  // namespace mainLayerMgr
