// mailBoxLayer: the mail box (layer 1054).
// Stand-in: the mail list comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class mailBoxLayer : public PlaceholderLayer {
public:
    mailBoxLayer();
};
