// activityFriendInvitedListLayer: invited friends (layer 3617).
// Stand-in: the list comes with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class activityFriendInvitedListLayer : public PlaceholderLayer {
public:
    activityFriendInvitedListLayer();
};
