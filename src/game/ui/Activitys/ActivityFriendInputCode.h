// activityFriendInputCodeLayer: enter an invitation code (layer 3615).
// Stand-in: the code field comes with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class activityFriendInputCodeLayer : public PlaceholderLayer {
public:
    activityFriendInputCodeLayer();
};
