// resetHeadLayer: the avatar or family-icon picker (layer 3611).
// Stand-in: the icon grid comes with the profile screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class resetHeadLayer : public PlaceholderLayer {
public:
    explicit resetHeadLayer(int iconType);
};
