// mailLayer: mail reading (layer 3602).
// Stand-in: the mail text and attachments come with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class mailLayer : public PlaceholderLayer {
public:
    explicit mailLayer(int mailIndex);
};
