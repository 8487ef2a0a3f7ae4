// Stand-in: only what the frame calls; to come: notification dots, pushes, the marquee and the coffee reward.
#include "game/mgr/mainLayerManager.h"

#include "game/mgr/eventManager.h"

namespace mainLayerMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void update(float) {}
void reload() { g = State{}; }
// Stand-in: the dots come with the home subsystem.
void refreshTipsView(int) {}

void setMainMenuNotify(int tag, int count, int tipsType) {
    if (tipsType == g_Tips_Type_Btn) eventmgr::dispatchEvent(g_Event_MainMenu_Notify, 0, tag, count);
}

}  // namespace mainLayerMgr
