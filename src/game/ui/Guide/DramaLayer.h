// dramaLayer: the opening battle's dialogue (layer 5001).
// Stand-in: the DB_story rows and their scripted battle steps come with the story screens; its skip
// button (tag 100) goes to the main scene.
#pragma once

#include <functional>

#include "game/ui/PlaceholderLayer.h"

class dramaLayer : public PlaceholderLayer {
public:
    static constexpr int kSkipButtonTag = 100;
    explicit dramaLayer(std::function<void()> onDone);
};
