// Stand-in: only what the frame calls; to come: notification dots, pushes, the marquee and the coffee reward.
#include "game/mgr/mainLayerManager.h"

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

}  // namespace mainLayerMgr
