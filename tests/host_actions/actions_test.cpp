/*
 * Drives actions through the director's own loop with hand-fed frame times and checks what they
 * leave on a node. SetUp puts a bare node in a running scene, a case starts actions on it, and
 * step() or runOut() then advances the frames. The first frame after runAction only starts an
 * action at time 0, so finishing takes one frame more than its duration divided by dt. Exceptions
 * thrown in callbacks arrive in errors through the handler. The parameterized suites derive from
 * the same fixture and run one body over several easing curves and repeat counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/Director.h"
#include "host/ErrorBoundary.h"
#include "host/actions/Actions.h"

using namespace host;

namespace {

// The director is a singleton, and cases change its time scale and schedules without undoing them,
// so it is reset both before and after each case.
class Actions : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // A zero-length frame goes through the loop before the node exists, so no time has passed
        // when a case begins.
        Director::getInstance().mainLoop(0);
        node = Node::create();
        scene->addChild(node);
        setErrorHandler([this](const std::string& m, const std::string&) { errors.push_back(m); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture is destroyed.
        setErrorHandler(nullptr);
        Director::getInstance().reset();
    }
    static void step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(dt);
    }
    // Steps until the node has no action left (bounded).
    void runOut(float dt, int limit = 10000) {
        while (node->getNumberOfRunningActions() > 0 && limit-- > 0) step(1, dt);
        // A run cut off by the bound leaves limit at -1, which fails here. ASSERT only returns
        // from this helper, so the calling case still goes on to its own checks.
        ASSERT_GT(limit, 0) << "actions never finished";
    }

    ScenePtr scene;
    // Owned by the scene and by this pointer, so it outlives a removal from the scene.
    NodePtr node;
    std::vector<std::string> errors;
};

// Members run in order; each one's end state is exact when the next begins, also when one long
// frame skips over several members.
TEST_F(Actions, SequenceRunsInOrderWithExactEndStates) {
    // 0.07 s divides none of the durations evenly, so members end between frames. 10 s is longer
    // than the whole 1.04 s sequence, so a single frame after the start frame has to run every
    // member.
    for (float dt : {0.07f, 10.0f}) {
        SCOPED_TRACE(dt);
        // Both rounds use the same node, so the second must not start from the first one's end
        // state.
        node->setPosition(0.1f, 0.3f);
        node->setScale(1);
        node->setOpacity(255);
        node->setRotation(0);
        std::vector<std::string> seen;
        node->runAction(
            Sequence::create(MoveTo::create(0.3f, Vec2(123.456f, -78.9f)), CallFunc::create([&] {
                                 seen.push_back("moved");
                                 EXPECT_EQ(node->getPosition(), Vec2(123.456f, -78.9f));
                             }),
                             ScaleTo::create(0.2f, 0.37f, 1.9f), RotateTo::create(0.2f, 270), CallFunc::create([&] {
                                 seen.push_back("scaled+rotated");
                                 EXPECT_EQ(node->getScaleX(), 0.37f);
                                 EXPECT_EQ(node->getScaleY(), 1.9f);
                                 EXPECT_EQ(node->getRotation(), 270.0f);
                             }),
                             FadeTo::create(0.13f, 77), TintTo::create(0.1f, 1, 2, 3),
                             MoveBy::create(0.11f, Vec2(1, 1)), CallFunc::create([&] { seen.push_back("end"); })));
        runOut(dt);
        EXPECT_EQ(seen, (std::vector<std::string>{"moved", "scaled+rotated", "end"}));
        EXPECT_EQ(node->getOpacity(), 77);
        EXPECT_EQ(node->getColor(), (Color3B{1, 2, 3}));
        // Compared without tolerance: MoveBy must start from the exact target of MoveTo, not from
        // an interpolated value close to it.
        EXPECT_EQ(node->getPosition(), Vec2(123.456f + 1, -78.9f + 1));
    }
}

TEST_F(Actions, InstantMembersAndReverseOfSequence) {
    auto child = Node::create();
    node->addChild(child);
    std::weak_ptr<Node> weak = child;
    // The callback sits between the delay and Show, so it proves that the node stays hidden for
    // the whole wait.
    child->runAction(Sequence::create(Hide::create(), Place::create(Vec2(5, 6)), DelayTime::create(0.2f),
                                      CallFunc::create([](Node* n) { EXPECT_FALSE(n->isVisible()); }), Show::create(),
                                      RemoveSelf::create()));
    // Leaves the parent as the only owner, so that RemoveSelf at the end destroys the child.
    child.reset();
    // Hide and Place take no time, so the start frame already runs both and stops at the delay.
    step(1, 0.1f);
    ASSERT_FALSE(weak.expired());
    EXPECT_FALSE(weak.lock()->isVisible());
    EXPECT_EQ(weak.lock()->getPosition(), Vec2(5, 6));
    // 0.3 s passes the 0.2 s delay, and the instant members after it run in the same frame.
    step(3, 0.1f);
    EXPECT_TRUE(weak.expired());  // removed from its parent, its last owner
    EXPECT_EQ(node->getChildrenCount(), 0u);

    // A reversed sequence of relative moves brings the node back.
    node->setPosition(10, 10);
    auto there = Sequence::create(MoveBy::create(0.2f, Vec2(30, 0)), MoveBy::create(0.1f, Vec2(0, -4)),
                                  RotateBy::create(0.1f, 45), ScaleBy::create(0.1f, 2));
    // reverse() returns a more general action pointer, while Sequence takes finite ones, hence the
    // cast. The reversed half undoes the scale first and the first move last.
    node->runAction(Sequence::create(there, std::static_pointer_cast<FiniteTimeAction>(there->reverse())));
    runOut(0.05f);
    // Relative steps add up rounding errors, so these checks allow a small tolerance.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    EXPECT_NEAR(node->getScale(), 1, 1e-6);
}

TEST_F(Actions, SpawnEndsEveryMemberAndItsReverseEndsTogether) {
    node->setPosition(0, 0);
    auto spawn =
        Spawn::create(MoveTo::create(0.5f, Vec2(7.7f, 8.8f)), FadeOut::create(0.2f), RotateBy::create(0.3f, 90));
    node->runAction(spawn);
    step(4, 0.05f);  // t = 0.15 s: the fade is still running, nothing has ended
    // The fade is at 0.15 / 0.2, three quarters done, with about 64 of 255 left.
    EXPECT_GT(node->getOpacity(), 0);
    runOut(0.05f);
    EXPECT_EQ(node->getPosition(), Vec2(7.7f, 8.8f));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getRotation(), 90.0f);

    // Starts from what the first half left: opacity 0 and rotation 90. Played forwards, the 0.2 s
    // fade would be followed by 0.2 s of waiting; reversed, the wait comes first and both members
    // end at 0.4 s.
    auto back =
        std::static_pointer_cast<Spawn>(Spawn::create(FadeOut::create(0.2f), RotateBy::create(0.4f, 90))->reverse());
    EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
    node->runAction(back);
    step(4, 0.05f);  // 0.15 s in: the reversed fade waits for the longer rotation
    EXPECT_EQ(node->getOpacity(), 0);
    runOut(0.05f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
}

struct EaseCase {
    // Becomes part of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<std::shared_ptr<ActionEase>(std::shared_ptr<ActionInterval>)> make;
    // May lie outside 0 to 1, since the back and elastic curves overshoot.
    float atHalf;  // eased progress at t = 0.5
};

class Easing : public Actions, public ::testing::WithParamInterface<EaseCase> {};

// The end state is exact whatever the curve, and the curve has its shape in the middle.
TEST_P(Easing, EndsExactlyAndHasItsShape) {
    const EaseCase& c = GetParam();
    node->setPosition(0.1f, 0.3f);
    auto ease = c.make(MoveTo::create(0.7f, Vec2(123.456f, -78.9f)));
    // The ends are compared exactly, since any residue in the curve would shift the start or end
    // position.
    EXPECT_EQ(ease->ease(0), 0.0f);
    EXPECT_EQ(ease->ease(1), 1.0f);
    EXPECT_NEAR(ease->ease(0.5f), c.atHalf, 1e-3);
    node->runAction(ease);
    // 0.7 s is no multiple of 0.03 s, so the last frame overshoots and the progress must stop at
    // 1.
    runOut(0.03f);
    EXPECT_EQ(node->getPosition(), Vec2(123.456f, -78.9f));

    // The reverse of an ease retraces the forward path backwards.
    auto fwd = std::static_pointer_cast<ActionEase>(c.make(MoveBy::create(1, Vec2(100, 0))));
    auto rev = std::static_pointer_cast<ActionEase>(fwd->reverse());
    // For In with rate 2 at t = 0.25 this expects 1 - 0.75 * 0.75 = 0.4375.
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) EXPECT_NEAR(rev->ease(t), 1 - fwd->ease(1 - t), 1e-5) << t;
}

// The middle values follow from the formulas at t = 0.5. In is 0.5^2 and Out is 0.5^(1/2). SineIn
// is 1 - cos(45 degrees). ExponentialIn is 31/1023, which is 2^(10(t - 1)) rescaled to run from
// exactly 0 to exactly 1. ElasticOut is 1 + 2^-5 * sin(150 degrees) = 1.015625.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(EaseCase{"In", [](auto a) { return EaseIn::create(a, 2); }, 0.25f},
                      EaseCase{"Out", [](auto a) { return EaseOut::create(a, 2); }, 0.70711f},
                      EaseCase{"InOut", [](auto a) { return EaseInOut::create(a, 3); }, 0.5f},
                      EaseCase{"ElasticOut", [](auto a) { return EaseElasticOut::create(a, 0.3f); }, 1.015625f},
                      EaseCase{"BackIn", [](auto a) { return EaseBackIn::create(a); }, -0.0877f},
                      EaseCase{"BackOut", [](auto a) { return EaseBackOut::create(a); }, 1.0877f},
                      EaseCase{"BackInOut", [](auto a) { return EaseBackInOut::create(a); }, 0.5f},
                      EaseCase{"ExponentialIn", [](auto a) { return EaseExponentialIn::create(a); }, 0.03030f},
                      EaseCase{"ExponentialOut", [](auto a) { return EaseExponentialOut::create(a); }, 0.96970f},
                      EaseCase{"ExponentialInOut", [](auto a) { return EaseExponentialInOut::create(a); }, 0.5f},
                      EaseCase{"SineIn", [](auto a) { return EaseSineIn::create(a); }, 0.29289f},
                      EaseCase{"SineOut", [](auto a) { return EaseSineOut::create(a); }, 0.70711f}),
    [](const auto& info) { return std::string(info.param.name); });

// Actions and node schedules run faster under the time scale; global callbacks see the real frame time.
TEST_F(Actions, TimeScaleSpeedsActionsButNotTheGlobalTick) {
    auto& sched = Director::getInstance().getScheduler();
    std::vector<float> globalDts;
    sched.scheduleGlobal([&](float dt) { globalDts.push_back(dt); });
    sched.setTimeScale(2);
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1, Vec2(100, 0)));
    step(1, 0.125f);  // start frame: t = 0
    step(2, 0.125f);  // 2 * 0.25 s of action time
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    step(2, 0.125f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // One start frame and two pairs of frames; the global callback also sees the start frame.
    ASSERT_EQ(globalDts.size(), 5u);
    for (float dt : globalDts) EXPECT_EQ(dt, 0.125f);

    auto fast = Speed::create(MoveTo::create(1, Vec2(0, 0)), 4);  // x4 on top of the time scale
    node->runAction(fast);
    // After the start frame, 2 * 0.0625 s of real time times 2 times 4 makes the full 1 s of the
    // move.
    step(3, 0.0625f);
    EXPECT_EQ(node->getPositionX(), 0);
}

// A callback that removes its own node (the last owner) mid-sequence: the rest of the sequence does
// nothing, and nothing touches the freed node. Also a node dropped between frames with pending work.
TEST_F(Actions, CallbacksOnRemovedAndDestroyedNodesAreHarmless) {
    auto doomed = Node::create();
    scene->addChild(doomed);
    std::weak_ptr<Node> weak = doomed;
    int after = 0;
    doomed->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([](Node* n) { n->removeFromParent(); }),
        CallFunc::create([&] { ++after; }), MoveBy::create(0.5f, Vec2(1, 1)), CallFunc::create([&] { ++after; })));
    // Only the scene owns the node now, so removeFromParent() in the callback destroys it while
    // its sequence is being stepped.
    doomed.reset();
    step(10, 0.05f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);

    // The flag decides whether removal itself cleans up; with false, the pending actions must go
    // when the node is destroyed.
    for (bool cleanup : {true, false}) {
        auto n = Node::create();
        scene->addChild(n);
        n->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++after; })));
        // Has no end of its own, so it would stay in the manager's count if the node's destruction
        // did not drop it.
        n->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
        step(2, 0.05f);
        n->removeFromParent(cleanup);
        n.reset();  // destroyed between frames with actions pending
        step(10, 0.05f);
    }
    EXPECT_EQ(after, 0);
    // Counts over all nodes, because the destroyed ones can no longer be asked.
    EXPECT_EQ(Director::getInstance().getActionManager().getNumberOfRunningActions(), 0u);
}

// A throwing callback is reported; the rest of its sequence and the next frames run as before.
TEST_F(Actions, ExceptionInCallbackIsReportedAndFramesGoOn) {
    int ticks = 0;
    Director::getInstance().getScheduler().scheduleGlobal([&](float) { ++ticks; });
    auto other = Node::create();
    scene->addChild(other);
    // Runs on another node to show that the exception does not disturb its neighbours.
    other->runAction(MoveTo::create(1, Vec2(100, 0)));
    bool afterThrow = false;
    node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("boom"); }),
                                     CallFunc::create([&] { afterThrow = true; }), FadeOut::create(0.2f)));
    // Both callbacks are instant, so the start frame runs the throwing one and the one after it.
    step(1, 0.1f);
    ASSERT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_TRUE(afterThrow);
    // 1.2 s covers the 0.2 s fade and the 1 s move. With the first frame, that makes 13 ticks.
    step(12, 0.1f);
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(other->getPositionX(), 100);
    EXPECT_EQ(errors.size(), 1u);
}

struct RepeatCase {
    unsigned times;
    float dt;
};
class Repeats : public Actions, public ::testing::WithParamInterface<RepeatCase> {};

// Exactly `times` rounds, whether frames are short, land on round boundaries, or skip many rounds.
TEST_P(Repeats, RunsTheInnerActionExactlyTimesOver) {
    auto [times, dt] = GetParam();
    int rounds = 0, instants = 0;
    node->setPosition(0, 0);
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++rounds; })), times));
    // The inner action has no duration, so rounds cannot be counted by dividing time.
    node->runAction(Repeat::create(CallFunc::create([&] { ++instants; }), times));
    runOut(dt);
    EXPECT_EQ(rounds, int(times));
    EXPECT_EQ(instants, int(times));
    // One unit per round, so a round whose callback ran without its move would show here.
    EXPECT_NEAR(node->getPositionX(), float(times), 1e-4);
}

// Rounds last 0.1 s: 0.03 s frames cut them unevenly, 0.1 s frames land on the boundaries, 0.25 s
// frames span two and a half, and 100 s covers all seven at once.
INSTANTIATE_TEST_SUITE_P(Counts, Repeats,
                         ::testing::Values(RepeatCase{1, 0.03f}, RepeatCase{3, 0.03f}, RepeatCase{4, 0.1f},
                                           RepeatCase{5, 0.25f}, RepeatCase{7, 100.0f}));

TEST_F(Actions, RepeatForeverRestartsOnceARoundWithoutLosingTime) {
    int rounds = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; }))));
    step(1, 0.125f);  // start frame
    step(8, 0.125f);  // 1 s
    EXPECT_EQ(rounds, 4);
    // Overshoot carries over: 0.2 s frames, 0.25 s rounds
    rounds = 0;
    // Without this the first endless action would go on raising the same counter.
    node->stopAllActions();
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; }))));
    step(1, 0.2f);
    step(10, 0.2f);  // 2 s
    // 2 s / 0.25 s = 8. If the overshoot were dropped at each restart, every round would take two
    // frames and only 5 would fit.
    EXPECT_EQ(rounds, 8);
}

}  // namespace
