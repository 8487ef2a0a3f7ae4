// Stand-in: only what the frame calls; to come: shops, exchanges and discounts.
#include "game/mgr/shopManager.h"

namespace shopMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }

}  // namespace shopMgr
