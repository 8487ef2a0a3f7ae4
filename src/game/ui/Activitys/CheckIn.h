// checkInLayer: check-in (layer 1040).
// Stand-in: the calendar comes with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class checkInLayer : public PlaceholderLayer {
public:
    checkInLayer();
};
