// Stand-in: only what the frame calls; to come: the leaderboards.
#include "game/mgr/rankManager.h"

namespace rankmgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }

}  // namespace rankmgr
