// updateConfirmLayer: the update prompt (layer 104).
// Stand-in: the prompt and its choices come with the package update.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class updateConfirmLayer : public PlaceholderLayer {
public:
    updateConfirmLayer();
};
