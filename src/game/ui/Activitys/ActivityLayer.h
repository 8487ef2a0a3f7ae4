// activityLayer: the activity hub (layer 1055); activity id 0 when not given.
// Stand-in: the activity pages come with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class activityLayer : public PlaceholderLayer {
public:
    explicit activityLayer(int activityId);
};
