// Stand-in: only what the frame calls; to come: the fighter entity-id counter.
#include "game/mgr/roleManager.h"

namespace rolemgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

}  // namespace rolemgr
