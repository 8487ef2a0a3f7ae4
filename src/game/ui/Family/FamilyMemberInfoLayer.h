// familyMemberInfoLayer: a family member (layer 3614).
// Stand-in: the member card comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class familyMemberInfoLayer : public PlaceholderLayer {
public:
    familyMemberInfoLayer(int viewKind, int memberIndex);
};
