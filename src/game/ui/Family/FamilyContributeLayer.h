// familyContributeLayer: family donation (layer 1063).
// Stand-in: the donation page comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class familyContributeLayer : public PlaceholderLayer {
public:
    familyContributeLayer();
};
