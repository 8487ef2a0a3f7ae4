// Stand-in: only what the frame calls; to come: VIP levels, privileges and recharge.
#include "game/mgr/vipManager.h"

namespace vipMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

}  // namespace vipMgr
