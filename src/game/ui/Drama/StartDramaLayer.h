// startDramaLayer: the opening cut-scene (layer 5002).
// Stand-in: a black screen whose timeline lasts a fixed time before the opening battle starts; the
// DB_drama texts come with the story screens. Its skip button (tag 100) goes to the main scene.
#pragma once

#include "game/ui/PlaceholderLayer.h"

class startDramaLayer : public PlaceholderLayer {
public:
    static constexpr int kSkipButtonTag = 100;
    static constexpr float kTimelineSeconds = 3;
    startDramaLayer();

private:
    void timelineEnded();
};
