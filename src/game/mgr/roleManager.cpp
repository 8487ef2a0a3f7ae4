/*
 * Hands out ids by incrementing one shared counter before returning it.
 */
#include "game/mgr/roleManager.h"

namespace rolemgr {
namespace {
struct State {
    int counter = 0;
};
State g;
}  // namespace

void init() {}
int getEntityID() { return ++g.counter; }

}  // namespace rolemgr
