// starUpPopLayer: the star-up and evolution pop-up (layer 4002).
// Stand-in: the effect comes with the heroes screens.
#pragma once

#include "game/base/fellow.h"
#include "game/ui/PlaceholderLayer.h"

class starUpPopLayer : public PlaceholderLayer {
public:
    starUpPopLayer(FellowPtr hero, int mode, int skillId);
};
