// addNewFellowLayer: the reveal (layer 4007) of a hero the player has just obtained: rings, flashes
// and streaks on a darkened screen, then the hero's name, a caption, its initial stars and its figure
// playing its idle animation. A hero already owned gets a note that it turns into soul stones. It has
// no buttons; from frame 49 a touch anywhere closes it, and until then every touch is swallowed.
#pragma once

#include <cstdint>
#include <vector>

#include "game/ui/PopEffect/PopSteps.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Label.h"
#include "host/Node.h"

class addNewFellowLayer : public kit::ScreenBase {
public:
    static constexpr const char* kDuplicateNote = "你已经拥有了该角色，该角色将直接转化为灵魂石";
    static constexpr float kClosableFrames = 49;
    static constexpr float kFigureFrames = 17;
    static constexpr int kTimedSteps = 9;

    // The x offsets of the initial stars (1 to 3; none beyond): one in the middle, two 39 either side,
    // three in the middle and 78 either side.
    static std::vector<float> starOffsets(int stars);

    explicit addNewFellowLayer(int careerId);

    bool isClosable() const { return steps_.closable(); }
    bool isFigureShown() const { return figureShown_; }
    // The soul-stone note once shown, else null.
    const host::LabelPtr& note() const { return note_; }
    const std::vector<host::NodePtr>& stars() const { return stars_; }

private:
    void initView();
    void playLineView(host::Node& layer, host::Vec2 centre);
    void playStarAni(host::Node& layer, host::Vec2 centre, int stars);
    void showFigure();

    std::int64_t fellowId_;
    popSteps::Steps steps_{*this};
    host::NodePtr widgetLayer_;
    host::NodePtr particlesHolder_;
    std::vector<host::NodePtr> stars_;
    host::LabelPtr note_;
    bool figureShown_ = false;
    bool particlesStarted_ = false;
};
