/*
 * Builds small node trees and checks their order, geometry and life on stage. Trees that need no
 * stage are tested directly, the others are put in a scene and moved on by whole frames through
 * the Director. Scene changes are requested first and carried out by the next frame, so a test has
 * to run a frame before it looks for enter events or ticks. The fixture resets the shared Director
 * before and after each test and fixes the design size that layers take as their own.
 */
#include <gtest/gtest.h>

#include "host/Director.h"
#include "host/Node.h"

using namespace host;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        Director::getInstance().setDesignResolutionSize(1136, 640);
    }
    void TearDown() override { Director::getInstance().reset(); }
    static void frame(float dt = 1.0f / 60) { Director::getInstance().mainLoop(dt); }
};

// Lists the children's tags in child order, so that an order can be compared in one line.
std::vector<int> tags(const Node& n) {
    std::vector<int> out;
    for (auto& c : n.getChildren()) out.push_back(c->getTag());
    return out;
}

TEST_F(NodeTest, ChildrenKeepZOrderThenArrivalAndReorderMovesToGroupEnd) {
    auto root = Node::create();
    root->addChild(Node::create(), 5, 1);
    root->addChild(Node::create(), 0, 2);
    root->addChild(Node::create(), 5, 3);
    root->addChild(Node::create(), -1, 4);
    root->addChild(Node::create(), 0, 5);
    // By z the tags fall into -1: 4, then 0: 2 and 5, then 5: 1 and 3. Within one z the earlier
    // arrival stays in front.
    EXPECT_EQ(tags(*root), (std::vector<int>{4, 2, 5, 1, 3}));
    root->getChildByTag(2)->setLocalZOrder(0);  // same z: moves behind its later sibling
    EXPECT_EQ(tags(*root), (std::vector<int>{4, 5, 2, 1, 3}));
}

TEST_F(NodeTest, DuplicateTagsFindTheFirstInOrderAndRemoveByTagTakesOne) {
    auto root = Node::create();
    auto a = Node::create(), b = Node::create();
    root->addChild(a, 3, 7);
    root->addChild(b, 1, 7);
    // b was added last but has z 1 against 3 for a, so it comes first in child order and is the
    // one found.
    EXPECT_EQ(root->getChildByTag(7), b);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeTest, RemovalWithCleanupStopsSchedulesAndWithoutKeepsThem) {
    auto scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    frame();
    auto n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    // An interval of 0 means once in each frame, so the tick count equals the number of frames
    // spent on stage.
    n->schedule([&](float) { ++ticks; }, 0, "t");
    frame();
    EXPECT_EQ(ticks, 1);
    // Without cleanup the timer stays with the node and only pauses. The local pointer n keeps the
    // node alive while it has no parent.
    scene->removeChild(n.get(), false);
    frame();
    EXPECT_EQ(ticks, 1) << "off stage: paused";
    scene->addChild(n);
    frame();
    EXPECT_EQ(ticks, 2) << "back on stage: resumed";
    // With cleanup the timer is dropped for good, so adding the node again does not bring it back.
    scene->removeChild(n.get(), true);
    scene->addChild(n);
    frame();
    EXPECT_EQ(ticks, 2) << "cleanup unscheduled it";
}

TEST_F(NodeTest, TransformsRoundTripThroughAnchorScaleAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre sits at its position in the parent, so at 100 + 2*10, 50 + 2*10 in the world.
    Vec2 centre = child->convertToWorldSpace({20, 10});
    // (20, 10) is the middle of the 40 x 20 box, the anchor point, so rotation does not move it: x
    // = 100 + 2 * 10, y = 50 + 2 * 10.
    EXPECT_NEAR(centre.x, 120, 1e-3);
    EXPECT_NEAR(centre.y, 70, 1e-3);
    // Clockwise rotation: the local +x axis points down in the parent.
    Vec2 right = child->convertToWorldSpace({40, 10});
    // The right edge is 20 units from the centre. Turned clockwise by 90 degrees and doubled by
    // the parent, that is 40 downwards: y = 70 - 40 = 30.
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 30, 1e-3);
    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);
    // Rotated 90 degrees, the 40x20 box stands 20 wide and 40 high around the position.
    Rect bb = child->getBoundingBox();
    EXPECT_NEAR(bb.size.width, 20, 1e-3);
    EXPECT_NEAR(bb.size.height, 40, 1e-3);
    EXPECT_NEAR(bb.getMidX(), 10, 1e-3);
}

TEST_F(NodeTest, LayersIgnoreTheAnchorForPosition) {
    auto layer = Layer::create();
    layer->setPosition(5, 6);
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(5, 6));
    // The layer was given no size, it took the design resolution set in SetUp.
    EXPECT_EQ(layer->getContentSize(), Size(1136, 640));
}

TEST_F(NodeTest, ReplaceSceneTakesEffectAtTheNextFrameAndRunsOldExitThen) {
    std::vector<std::string> events;
    auto first = Scene::create();
    auto child = Node::create();
    first->addChild(child);
    child->registerScriptHandler([&](NodeEvent e) {
        if (e == NodeEvent::Enter) events.push_back("child enter");
        if (e == NodeEvent::Exit) events.push_back("child exit");
    });
    first->registerScriptHandler([&](NodeEvent e) {
        if (e == NodeEvent::Enter) events.push_back("first enter");
        if (e == NodeEvent::Exit) events.push_back("first exit");
    });
    Director::getInstance().runWithScene(first);
    EXPECT_TRUE(events.empty());
    frame();
    // Children enter before their parent, and on leaving they exit before it too.
    EXPECT_EQ(events, (std::vector<std::string>{"child enter", "first enter"}));

    auto second = Scene::create();
    second->registerScriptHandler([&](NodeEvent e) {
        if (e == NodeEvent::Enter) events.push_back("second enter");
    });
    events.clear();
    Director::getInstance().replaceScene(second);
    EXPECT_TRUE(events.empty());
    // Until the next frame the old scene is still the running one, so code that asks in between
    // gets the first scene.
    EXPECT_EQ(Director::getInstance().getRunningScene(), first.get());
    frame();
    // The old scene has fully left before the new one enters.
    EXPECT_EQ(events, (std::vector<std::string>{"child exit", "first exit", "second enter"}));
    EXPECT_EQ(Director::getInstance().getRunningScene(), second.get());
}

TEST_F(NodeTest, WrappedCallbackOfADestroyedNodeDoesNothing) {
    int calls = 0;
    std::function<void()> cb;
    {
        auto n = Node::create();
        // The wrapped callback must not keep the node alive: n is its owner, and the node is gone
        // at the end of this block while cb lives on.
        cb = n->wrap([&] { ++calls; });
        cb();
    }
    cb();
    EXPECT_EQ(calls, 1);
}

}  // namespace
