// activityFriendMyCodeLayer: my invitation code (layer 3616).
// Stand-in: the code display comes with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class activityFriendMyCodeLayer : public PlaceholderLayer {
public:
    activityFriendMyCodeLayer();
};
