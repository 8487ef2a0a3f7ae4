#include "game/mgr/roleManager.h"

namespace rolemgr {
namespace {
struct State {
    int counter = 0;
};
State g;
}  // namespace

void init() {}
void reload() { g = State{}; }
int getEntityID() { return ++g.counter; }

}  // namespace rolemgr
