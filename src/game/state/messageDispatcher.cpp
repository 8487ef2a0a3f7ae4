// Stand-in: only what the frame calls; to come: delayed fighter messages.
#include "game/state/messageDispatcher.h"

namespace msgDispatcher {
namespace {
struct State {};
State g;
}  // namespace

void init() { g = State{}; }
void updateMsg() {}

}  // namespace msgDispatcher
