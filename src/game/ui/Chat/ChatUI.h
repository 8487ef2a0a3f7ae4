// chatLayer: chat (layer 3613); nothing opens it.
// Stand-in: the chat comes with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class chatLayer : public PlaceholderLayer {
public:
    chatLayer();
};
