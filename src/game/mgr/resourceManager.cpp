// Stand-in: only what the frame calls; to come: texture and sprite-sheet bookkeeping.
#include "game/mgr/resourceManager.h"

namespace rmgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }

}  // namespace rmgr
