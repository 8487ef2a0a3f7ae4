// attrMgr: hero attributes and fight values.
// Stand-in: the attribute rules come with the heroes subsystem; the fight value is the hero's own.
#pragma once

#include "game/base/fellow.h"

namespace attrMgr {

void countFellowAttr(const FellowPtr& hero);
void CountFightValue(const FellowPtr& hero);
// The value kept by the last CountFightValue (0 before the first).
int getFormerFightValue();

}  // namespace attrMgr
