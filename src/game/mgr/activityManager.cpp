// Stand-in: only what the frame calls; to come: the activity time table, summons and their countdown watches.
#include "game/mgr/activityManager.h"

namespace activityMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void update(float) {}
void reload() { g = State{}; }

}  // namespace activityMgr
