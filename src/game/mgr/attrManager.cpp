#include "game/mgr/attrManager.h"

namespace attrMgr {
namespace {
struct State {
    int lastFightValue = 0;
};
State g;
}  // namespace

void countFellowAttr(const FellowPtr&) {}
void CountFightValue(const FellowPtr& hero) { g.lastFightValue = hero ? hero->getFightValue() : 0; }
int getFormerFightValue() { return g.lastFightValue; }

}  // namespace attrMgr
