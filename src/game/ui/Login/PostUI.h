// postLayer: the notice board (layer 105).
// Stand-in: the notices and the login-success event on close come with the channel login.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class postLayer : public PlaceholderLayer {
public:
    postLayer();
};
