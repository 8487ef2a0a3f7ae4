// Lifetime faults: work started in a constructor, callbacks that reschedule or remove what runs them,
// layers that leave the stage in the middle of a touch, pumps removed during a frame.
#include <gtest/gtest.h>

#include <memory>

#include "host/Director.h"
#include "host/Node.h"
#include "host/actions/Actions.h"

using namespace host;

namespace {

class Lifetime : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        frame();
    }
    void TearDown() override { Director::getInstance().reset(); }
    static void frame(float dt = 0.1f) { Director::getInstance().mainLoop(dt); }
    ScenePtr scene;
};

// A screen that starts its own action, update and timer while it is being built.
class BusyLayer : public Layer {
public:
    BusyLayer() {
        runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { ++actionDone; })));
        scheduleUpdate([this](float) { ++updates; });
        scheduleOnce([this](float) { ++onceDone; }, 0.2f, "once");
    }
    int actionDone = 0, updates = 0, onceDone = 0;
};

TEST_F(Lifetime, ActionsAndSchedulesStartedInAConstructorRunOnStage) {
    auto layer = std::make_shared<BusyLayer>();
    frame();  // off stage: nothing runs, nothing is dropped
    EXPECT_EQ(layer->updates, 0);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    scene->addChild(layer);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(layer->actionDone, 1);
    EXPECT_EQ(layer->onceDone, 1);
    EXPECT_EQ(layer->updates, 5);
}

TEST_F(Lifetime, ATimerMayRescheduleOrUnscheduleItsOwnKey) {
    auto node = Node::create();
    scene->addChild(node);
    int runs = 0;
    std::function<void(float)> tick;
    // Each run installs a fresh timer under its own key, then still reads its own state.
    tick = [&, node](float) {
        auto own = std::make_shared<std::vector<int>>(1000, 7);
        node->schedule(
            [&, own](float) {
                ++runs;
                if (runs < 3)
                    tick(0);
                else
                    node->unschedule("self");
                runs += (*own)[999] == 7 ? 0 : 100;
            },
            0, "self");
    };
    tick(0);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(Lifetime, ALayerThatLeavesMidTouchGetsNoMoreOfIt) {
    std::vector<TouchPhase> seen;
    auto layer = Layer::create();
    layer->registerScriptTouchHandler([&](TouchPhase p, Vec2) {
        seen.push_back(p);
        return true;
    });
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    auto& touches = Director::getInstance().getTouchDispatcher();
    touches.touchBegan({10, 10});
    layer->removeFromParent();  // still owned here, off stage
    touches.touchMoved({12, 10});
    touches.touchEnded({12, 10});
    EXPECT_EQ(seen, std::vector<TouchPhase>{TouchPhase::Began});
    // Back on stage it takes new touches again.
    scene->addChild(layer);
    touches.touchBegan({10, 10});
    touches.touchEnded({10, 10});
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Lifetime, AFramePumpRemovedDuringAFrameDoesNotRunInIt) {
    auto& d = Director::getInstance();
    int second = 0;
    Director::PumpHandle h2 = 0;
    d.addFramePump([&] { d.removeFramePump(h2); });
    h2 = d.addFramePump([&] { ++second; });
    frame();
    EXPECT_EQ(second, 0);
}

}  // namespace
