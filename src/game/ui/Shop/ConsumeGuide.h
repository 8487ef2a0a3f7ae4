// ConsumeGuideLayer: the shortage notice (layer 3612).
// Stand-in: the notice and its shortcuts come with the shop screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class ConsumeGuideLayer : public PlaceholderLayer {
public:
    explicit ConsumeGuideLayer(int reason);
};
