// familyManageLayer: family management (layer 1062).
// Stand-in: the management page comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class familyManageLayer : public PlaceholderLayer {
public:
    familyManageLayer();
};
