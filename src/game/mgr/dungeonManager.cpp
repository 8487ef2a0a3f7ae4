// Stand-in: only what the frame calls; to come: chapters, stages, stars, chests, sweeps, special dungeons and the fight kind.
#include "game/mgr/dungeonManager.h"

namespace dungeonMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

}  // namespace dungeonMgr
