// Stand-in: only what the frame calls; to come: the arena ladder and its cooldown watch.
#include "game/mgr/arenaManager.h"

namespace arenaMgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void update(float) {}
void reload() { g = State{}; }

}  // namespace arenaMgr
