// taskLayer: tasks (layer 1053).
// Stand-in: the task lists and their jumps come with the activities screens.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class taskLayer : public PlaceholderLayer {
public:
    taskLayer();
};
