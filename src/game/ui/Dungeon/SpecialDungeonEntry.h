// SDungenEntryLayer: the special-modes hub (layer 1012).
// Stand-in: the mode entrances come with the game modes.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class SDungenEntryLayer : public PlaceholderLayer {
public:
    SDungenEntryLayer();
};
