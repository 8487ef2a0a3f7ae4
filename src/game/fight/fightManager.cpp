// Stand-in: only what the frame calls; to come: the battle engine.
#include "game/fight/fightManager.h"

#include "game/mgr/eventManager.h"

namespace fightMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() {
    g = State{};
    // The start-of-battle listener: stands on every fresh event bus.
    eventmgr::registerEvent(g_Event_Start_Fight, &g, [](const EventArgs&) {});
}
void update(float) {}

}  // namespace fightMgr
