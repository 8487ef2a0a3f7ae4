// mainLayerMgr: notification dots, pushes, the marquee and the coffee reward.
#pragma once

namespace mainLayerMgr {

void init();
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();
// After a function unlock, raises again the notification dots that the function gates.
void refreshTipsView(int funcId);

}  // namespace mainLayerMgr
