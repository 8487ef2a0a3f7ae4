// accountLayer: the own-account panel (layer 4999).
// Stand-in: the account fields and the login come with the own-account login.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class accountLayer : public PlaceholderLayer {
public:
    accountLayer();
};
