// Stand-in: only what the frame calls; to come: the tutorial steps and function unlocks.
#include "game/mgr/guideManager.h"

namespace guideMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

}  // namespace guideMgr
