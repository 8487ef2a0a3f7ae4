// Stand-in: only what the frame calls; to come: music, sound effects, the sound switches and frame animations.
#include "game/mgr/audioManager.h"

namespace amgr {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }

}  // namespace amgr
