// The timed steps of the celebration pop-ups (level-up, star-up, new hero), counted in frames of
// 1/24 second: a pop-up becomes closable once every step it started has finished. A step whose
// element is missing counts as finished at once, and a deadline just after the last step's end makes
// the pop-up closable whatever became of its actions, so a pop-up never holds the touch for ever.
#pragma once

#include <functional>
#include <memory>

#include "host/Action.h"
#include "host/Node.h"

namespace popSteps {

inline constexpr float frames(float n) { return n / 24.0f; }

class Steps {
public:
    // Steps run on the owner's nodes; the deadline on the owner itself.
    explicit Steps(host::Node& owner) : owner_(owner), alive_(std::make_shared<int>(0)) {}
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    // Runs the action on the node as a timed step; a null node finishes the step at once.
    void run(const host::NodePtr& node, const host::FiniteTimeActionPtr& action);
    // Every step has been started: the pop-up is closable once they have finished, and at the latest
    // a little after `lastEndSeconds`. onClosable runs once, when it becomes closable.
    void seal(float lastEndSeconds, std::function<void()> onClosable = {});

    int started() const { return started_; }
    int finished() const { return finished_; }
    bool closable() const { return closable_; }

private:
    void done();
    void becomeClosable();

    host::Node& owner_;
    // The steps' callbacks hold it weakly: a callback that outlives the steps does nothing.
    std::shared_ptr<int> alive_;
    int started_ = 0;
    int finished_ = 0;
    bool sealed_ = false;
    bool closable_ = false;
    std::function<void()> onClosable_;
};

}  // namespace popSteps

// The rows of the level-up and star-up pop-ups: the frame of the common parts and the entrance.
namespace risePop {

inline constexpr const char* kLight = "ui_shenji_wzbt_xzfg.png";
inline constexpr const char* kParticles = "Ani/PopEffect/shengji_xingxing.plist";
inline constexpr float kStartScale = 0.23f;

// The dark layer, the light, the panel's touch group with the panel centred and the particles, all
// added to the layer; returns the group.
struct Parts {
    host::NodePtr light;
    host::NodePtr group;
    host::NodePtr particles;
};
Parts build(host::Node& layer, const host::NodePtr& panel, int priority);

// One row of the entrance: a line sweeping at `lineFrame`, the value popping in at `valueFrame`.
struct Row {
    host::NodePtr line;
    host::NodePtr value;
    float lineFrame = 0;
    float valueFrame = 0;
};
// Starts the entrance: panel and light grow, the light then turns, each row's line sweeps and its
// value pops in. Every element is a timed step.
void play(popSteps::Steps& steps, const Parts& parts, const host::NodePtr& panel, const std::vector<Row>& rows);

}  // namespace risePop
