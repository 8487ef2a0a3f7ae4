// friendTips: friend detail (layer 1097).
// Stand-in: the card and the friend battle come with the social screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class friendTips : public PlaceholderLayer {
public:
    explicit friendTips(int friendId);
};
