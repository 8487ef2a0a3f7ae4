// mainLayerMgr: notification dots, pushes, the marquee and the coffee reward.
#pragma once

inline constexpr int g_Tips_Type_Btn = 0;

namespace mainLayerMgr {

void init();
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();
// After a function unlock, raises again the notification dots that the function gates.
void refreshTipsView(int funcId);
// Raises g_Event_MainMenu_Notify with the button's tag and count; the main menu shows the button's dot
// while the count is above 0.
void setMainMenuNotify(int tag, int count, int tipsType);
// One push poll (250001); its reply's [type, flag] pairs are acted on where flag is 1.
void sendPushInfo();

}  // namespace mainLayerMgr
