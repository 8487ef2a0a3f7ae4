#include "game/ui/Family/FamilyMemberInfoLayer.h"

familyMemberInfoLayer::familyMemberInfoLayer(int viewKind, int memberIndex)
    : PlaceholderLayer("familyMemberInfoLayer", {viewKind, memberIndex}) {}
