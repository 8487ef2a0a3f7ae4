// Touch routing: dispatcher priorities and swallowing between layers, which widget a touch group
// hands a touch to, and how a widget's touch ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/ui/Button.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TouchGroup.h"
#include "support/harness.h"

using namespace host;
using namespace host::ui;
using testsupport::HostTest;

namespace {

using Log = std::vector<std::string>;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new event type. The return after it serves values outside the enumeration.
const char* name(TouchEventType t) {
    switch (t) {
        case TouchEventType::BEGAN: return "BEGAN";
        case TouchEventType::MOVED: return "MOVED";
        case TouchEventType::ENDED: return "ENDED";
        case TouchEventType::CANCELED: return "CANCELED";
    }
    return "?";
}

// A widget at a rectangle of its parent, logging "<label> <event>".
template <class W = Button>
std::shared_ptr<W> widgetAt(Rect r, Log& log, const std::string& label) {
    // With the anchor at the lower left corner, the rectangle's origin is the widget's position
    // and the tests can work out hits from the rectangle alone.
    auto w = W::create();
    w->setAnchorPoint({0, 0});
    w->setPosition(r.origin);
    w->ignoreContentAdaptWithSize(false);
    w->setSize(r.size);
    w->setTouchEnabled(true);
    // The log is held by reference and must outlive the widget's last event; the label is copied,
    // because callers pass temporaries.
    w->addTouchEventListener([&log, label](Widget*, TouchEventType t) { log.push_back(label + " " + name(t)); });
    return w;
}

// A layer that claims every touch it is offered and logs its name on Began.
LayerPtr claimingLayer(Log& log, const std::string& label, int priority, bool swallow) {
    auto l = Layer::create();
    l->registerScriptTouchHandler(
        [&log, label](TouchPhase p, Vec2) {
            // Only Began is logged, so a tap leaves one entry for each layer that was offered it.
            // Returning true claims the touch, and whether later layers still see it depends on
            // swallow.
            if (p == TouchPhase::Began) log.push_back(label);
            return true;
        },
        priority, swallow);
    // A layer with touch switched off is offered nothing, so this is needed besides the handler.
    l->setTouchEnabled(true);
    return l;
}

class TouchTest : public HostTest {
protected:
    ScenePtr scene = h.runScene();
    // Widgets and layers of one test all write here, so the order of the entries is the order of
    // delivery.
    Log log;
};

// Two layers with their priorities and whether each swallows; the expected log lists those that
// were offered the touch, in order.
struct PriorityCase {
    int priorityA;
    bool swallowA;
    int priorityB;
    bool swallowB;
    Log expected;  // A is registered before B
};

void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << "A" << c.priorityA << (c.swallowA ? "s" : "") << " B" << c.priorityB << (c.swallowB ? "s" : "");
}

class LayerPriority : public TouchTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(LayerPriority, LowerPriorityFirstEqualPriorityLaterFirstSwallowStops) {
    const auto& c = GetParam();
    // A enters the scene before B, which decides the order when the priorities are equal.
    scene->addChild(claimingLayer(log, "A", c.priorityA, c.swallowA));
    scene->addChild(claimingLayer(log, "B", c.priorityB, c.swallowB));
    h.tapAt({10, 10});
    EXPECT_EQ(log, c.expected);
}

// With A at -5 and swallowing, B at 5 never hears of the tap; without swallowing the log is A, B.
// At equal priority 0 the layer registered later comes first: B alone if it swallows, otherwise B,
// A.
INSTANTIATE_TEST_SUITE_P(Cases, LayerPriority,
                         ::testing::Values(PriorityCase{-5, true, 5, true, {"A"}},
                                           PriorityCase{-5, false, 5, true, {"A", "B"}},
                                           PriorityCase{5, true, -5, true, {"B"}},
                                           PriorityCase{0, true, 0, true, {"B"}},
                                           PriorityCase{0, false, 0, false, {"B", "A"}}));

// What happens to the upper layer A before a tap; B, served after it, must then get the touch.
struct Silenced {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; all they act
    // on is passed in.
    void (*apply)(Scene& scene, Layer& a, Node& holder);
};

void PrintTo(const Silenced& c, std::ostream* os) { *os << c.what; }

class SilencedLayer : public TouchTest, public ::testing::WithParamInterface<Silenced> {};

TEST_P(SilencedLayer, GetsNoTouch) {
    // The extra node between scene and A lets a case hide or remove the parent while A itself
    // stays unchanged.
    auto holder = Node::create();
    scene->addChild(holder);
    // At -10 and swallowing, A would take the tap before B, so a log of only "B" proves that A was
    // passed over.
    auto a = claimingLayer(log, "A", -10, true);
    holder->addChild(a);
    scene->addChild(claimingLayer(log, "B", 0, true));
    // Applied after both layers are on stage, so the change must work on a layer that is already
    // registered.
    GetParam().apply(*scene, *a, *holder);
    h.tapAt({10, 10});
    EXPECT_EQ(log, Log{"B"}) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilencedLayer,
    ::testing::Values(Silenced{"hidden", [](Scene&, Layer& a, Node&) { a.setVisible(false); }},
                      Silenced{"parent hidden", [](Scene&, Layer&, Node& p) { p.setVisible(false); }},
                      Silenced{"removed", [](Scene&, Layer& a, Node&) { a.removeFromParent(); }},
                      Silenced{"parent removed", [](Scene&, Layer&, Node& p) { p.removeFromParent(); }},
                      Silenced{"touch disabled", [](Scene&, Layer& a, Node&) { a.setTouchEnabled(false); }}));

TEST_F(TouchTest, HiddenOrRemovedTouchGroupGetsNoTouchAndMissesPassThrough) {
    // The group is served ahead of the layer at 0, so that layer hears only of touches the group
    // leaves alone.
    auto group = TouchGroup::create(-10);
    group->addWidget(widgetAt({0, 0, 100, 100}, log, "button"));
    scene->addChild(group);
    scene->addChild(claimingLayer(log, "below", 0, true));

    h.tapAt({50, 50});
    h.tapAt({300, 300});  // on no widget: the group does not claim it
    // The tap on the button stops at the group. The miss goes on to the layer below, so the group
    // claims only touches that land on a widget.
    EXPECT_EQ(log, (Log{"button BEGAN", "button ENDED", "below"}));

    log.clear();
    group->setVisible(false);
    h.tapAt({50, 50});
    // Shown again before it is removed, so that the second tap tests the removal alone and not the
    // hiding.
    group->setVisible(true);
    group->removeFromParent();
    h.tapAt({50, 50});
    EXPECT_EQ(log, (Log{"below", "below"}));
}

TEST_F(TouchTest, GroupIsServedBeforeTheScreenLayerHoldingItAtEqualPriority) {
    auto screen = Layer::create();
    screen->swallowAllTouches(5);  // registered now, before the group below enters
    // Same priority as the screen around it. The group enters later and is served first; if the
    // screen came first, it would swallow the touch and the button would be dead.
    auto group = TouchGroup::create(5);
    group->addWidget(widgetAt({0, 0, 100, 100}, log, "button"));
    screen->addChild(group);
    scene->addChild(screen);
    scene->addChild(claimingLayer(log, "behind", 10, true));
    h.tapAt({50, 50});
    h.tapAt({300, 300});  // swallowed by the screen
    // The layer behind gets neither tap: the button takes the first and the screen the second, and
    // the screen writes nothing to the log.
    EXPECT_EQ(log, (Log{"button BEGAN", "button ENDED"}));
}

// ---------------------------------------------------------------- how a widget's touch ends

struct Gesture {
    // One touch that begins at the button's centre, goes through the moves and finishes at end;
    // expected is the complete log.
    const char* what;
    std::vector<Vec2> moves;
    Vec2 end;
    bool cancelled;  // the dispatcher cancels instead of ending
    Log expected;
};

void PrintTo(const Gesture& c, std::ostream* os) { *os << c.what; }

class WidgetGesture : public TouchTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(WidgetGesture, EndsInsideOrCancels) {
    const auto& g = GetParam();
    auto group = TouchGroup::create();
    // The button covers x from 100 to 200 and y from 100 to 150; the points of the cases are
    // chosen against these limits.
    auto button = widgetAt({100, 100, 100, 50}, log, "b");
    group->addWidget(button);
    scene->addChild(group);
    // The dispatcher is driven directly, so that a case can cancel the touch instead of ending it.
    auto& d = Director::getInstance().getTouchDispatcher();
    d.touchBegan({150, 125});
    // The pressed look comes with the touch's start, before any move.
    EXPECT_EQ(button->getDisplayedState(), Button::State::PRESSED);
    // Every move is reported to the widget that took the touch, also when the point lies outside
    // it.
    for (Vec2 m : g.moves) d.touchMoved(m);
    if (g.cancelled)
        d.touchCancelled(g.end);
    else
        d.touchEnded(g.end);
    EXPECT_EQ(log, g.expected) << g.what;
    // However the touch finished, the button must not be left looking pressed.
    EXPECT_FALSE(button->isHighlighted());
}

// The point (200, 150) is the far corner and still counts as inside. Only the last point decides
// between ENDED and CANCELED: out to x = 250 and back to 160 is a tap. A cancel by the dispatcher
// gives CANCELED even inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetGesture,
    ::testing::Values(Gesture{"tap", {}, {150, 125}, false, {"b BEGAN", "b ENDED"}},
                      Gesture{"edge is inside", {}, {200, 150}, false, {"b BEGAN", "b ENDED"}},
                      Gesture{"ends outside", {{250, 125}}, {250, 125}, false, {"b BEGAN", "b MOVED", "b CANCELED"}},
                      Gesture{"out and back in",
                              {{250, 125}, {160, 120}},
                              {160, 120},
                              false,
                              {"b BEGAN", "b MOVED", "b MOVED", "b ENDED"}},
                      Gesture{"cancelled inside", {}, {150, 125}, true, {"b BEGAN", "b CANCELED"}}));

TEST_F(TouchTest, MovingOutShowsTheNormalFrameAgain) {
    auto group = TouchGroup::create();
    auto button = widgetAt({100, 100, 100, 50}, log, "b");
    group->addWidget(button);
    scene->addChild(group);
    h.touchBegan({150, 125});
    // The x of 400 is well beyond the button's right edge at 200; the look changes during the
    // move, while the touch is still held.
    h.touchMoved({400, 125});
    EXPECT_EQ(button->getDisplayedState(), Button::State::NORMAL);
    // Finishes the touch, so that none is left open when the fixture is torn down.
    h.touchEnded({400, 125});
}

// A button switched off in some way gets nothing; the panel under it takes the tap instead.
struct Switched {
    const char* what;
    // Gets the button and the layout around it, since a switch on the parent must silence the
    // button as well.
    void (*apply)(Button& b, Layout& holder);
};

void PrintTo(const Switched& c, std::ostream* os) { *os << c.what; }

class SwitchedOffButton : public TouchTest, public ::testing::WithParamInterface<Switched> {};

TEST_P(SwitchedOffButton, GetsNothing) {
    auto group = TouchGroup::create();
    auto panel = widgetAt<Layout>({0, 0, 400, 400}, log, "panel");
    // This layout lies between panel and button and is not enabled for touch, so a touch the
    // button refuses can pass through it to the panel.
    auto holder = Layout::create();
    holder->setSize({400, 400});
    auto button = widgetAt({100, 100, 100, 50}, log, "b");
    holder->addChild(button);
    panel->addChild(holder);
    group->addWidget(panel);
    scene->addChild(group);
    GetParam().apply(*button, *holder);
    // Aimed at the button's place, which the panel covers too; without the switch the button would
    // be the one to take it.
    h.tap(button);
    EXPECT_EQ(log, (Log{"panel BEGAN", "panel ENDED"})) << GetParam().what;
}

// The first two cases switch off the button itself; the other two leave it alone and change only
// its parent.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchedOffButton,
                         ::testing::Values(Switched{"touch disabled",
                                                    [](Button& b, Layout&) { b.setTouchEnabled(false); }},
                                           Switched{"hidden", [](Button& b, Layout&) { b.setVisible(false); }},
                                           Switched{"parent disabled", [](Button&, Layout& p) { p.setEnabled(false); }},
                                           Switched{"parent hidden", [](Button&, Layout& p) { p.setVisible(false); }}));

TEST_F(TouchTest, ANotBrightButtonShowsItsDisabledFrameAndStillTakesTaps) {
    auto group = TouchGroup::create();
    auto button = widgetAt({100, 100, 100, 50}, log, "b");
    group->addWidget(button);
    scene->addChild(group);
    // Brightness changes only the look. Unlike setTouchEnabled(false), it does not stop taps, so a
    // greyed button can still answer.
    button->setBright(false);
    EXPECT_EQ(button->getDisplayedState(), Button::State::DISABLED);
    h.tap(button);
    EXPECT_EQ(log, (Log{"b BEGAN", "b ENDED"}));
}

// ---------------------------------------------------------------- draw order picks the widget

struct Overlap {
    int zFirst, zSecond;  // z-orders of two overlapping buttons, added in this order
    const char* expected;
};

void PrintTo(const Overlap& c, std::ostream* os) { *os << "z " << c.zFirst << " then z " << c.zSecond; }

class DrawOrder : public TouchTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(DrawOrder, TopmostWidgetTakesTheTouch) {
    auto group = TouchGroup::create();
    auto root = Layout::create();
    root->setSize({400, 400});
    // The first button spans 0 to 100 and the second 50 to 150 on both axes; the tap at (75, 75)
    // lies in both, so only the draw order can decide.
    root->addChild(widgetAt({0, 0, 100, 100}, log, "first"), GetParam().zFirst);
    root->addChild(widgetAt({50, 50, 100, 100}, log, "second"), GetParam().zSecond);
    group->addWidget(root);
    scene->addChild(group);
    h.tapAt({75, 75});
    EXPECT_EQ(log, (Log{std::string(GetParam().expected) + " BEGAN", std::string(GetParam().expected) + " ENDED"}));
}

// The larger z wins, also between two negative ones: -1 lies above -2. At equal z the one added
// later is on top.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOrder,
                         ::testing::Values(Overlap{0, 0, "second"},  // same z: the later arrival is on top
                                           Overlap{1, 0, "first"}, Overlap{-1, -2, "first"}, Overlap{3, 3, "second"}));

TEST_F(TouchTest, ChildAboveItsParentUnlessItsZOrderIsNegative) {
    auto group = TouchGroup::create();
    auto parent = widgetAt<Layout>({0, 0, 200, 200}, log, "parent");
    auto above = widgetAt({0, 0, 50, 50}, log, "above");
    auto below = widgetAt({100, 100, 50, 50}, log, "below");
    parent->addChild(above, 0);
    // A negative z puts the child behind its parent, which then covers it. A tap at the child's
    // place goes to the parent, though the child is enabled and lies under the point.
    parent->addChild(below, -1);
    group->addWidget(parent);
    scene->addChild(group);
    h.tap(above);
    h.tap(below);
    EXPECT_EQ(log, (Log{"above BEGAN", "above ENDED", "parent BEGAN", "parent ENDED"}));
}

TEST_F(TouchTest, HitTestFollowsScaleAndRotationOfAncestors) {
    auto group = TouchGroup::create();
    auto holder = Layout::create();
    holder->setPosition(300, 300);
    holder->setScale(2);
    // Scaling by 2 and turning clockwise maps a local (x, y) to (300 + 2y, 300 - 2x). Local (25,
    // 5) therefore lands on (310, 250), and local (-5, 25) on (350, 310).
    holder->setRotation(90);  // clockwise: local +x points down
    auto b = widgetAt({0, 0, 40, 20}, log, "b");
    holder->addChild(b);
    group->addWidget(holder);
    scene->addChild(group);
    h.tapAt({310, 250});  // local (25, 5)
    h.tapAt({350, 310});  // local (-5, 25): outside
    EXPECT_EQ(log, (Log{"b BEGAN", "b ENDED"}));
    // The button's centre is (20, 10) in the holder, which the same mapping takes to (320, 260).
    EXPECT_NEAR(b->getWorldCenter().x, 320, 1e-3);
    EXPECT_NEAR(b->getWorldCenter().y, 260, 1e-3);
}

// ---------------------------------------------------------------- scroll views

class ScrollTouch : public TouchTest {
protected:
    void SetUp() override {
        view->setSize({200, 100});
        view->setPosition(100, 100);
        // The view shows 100 of 400, so with the top aligned the inner container sits at 100 - 400
        // = -300. The top button, at 350 to 390 inside, then appears at 50 to 90 in the view, and
        // the bottom one far below it.
        view->setInnerContainerSize({200, 400});  // content top aligned: inner y = -300
        view->addChild(top);
        view->addChild(bottom);
        auto group = TouchGroup::create();
        group->addWidget(view);
        scene->addChild(group);
    }
    ScrollViewPtr view = ScrollView::create();
    // The log belongs to the base fixture and is built before these members, so the listeners can
    // refer to it here.
    ButtonPtr top = widgetAt({50, 350, 100, 40}, log, "top");
    ButtonPtr bottom = widgetAt({50, 10, 100, 40}, log, "bottom");
};

TEST_F(ScrollTouch, ContentClippedOutOfTheViewCannotBeTapped) {
    h.tap(bottom);  // its centre lies below the view
    h.tap(top);
    EXPECT_EQ(log, (Log{"top BEGAN", "top ENDED"}));
    log.clear();
    // At the bottom the inner container stands at 0, which brings the centre of the lower button
    // to y = 30 in the view; the tap that was lost before now arrives.
    view->jumpToBottom();
    h.tap(bottom);
    EXPECT_EQ(log, (Log{"bottom BEGAN", "bottom ENDED"}));
}

TEST_F(ScrollTouch, DragStartingOnAButtonScrollsAndCancelsTheButton) {
    // Kept as a fixed point: the button's own centre moves along with the content during a drag.
    Vec2 start = top->getWorldCenter();
    h.drag(start, start + Vec2(0, -60), 6);  // content follows the finger down: beyond the top, clamped
    // Without bounce the container stops at the end: -300 - 60 would be -360, but it stays at
    // -300.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -300);
    log.clear();
    h.drag(start - Vec2(0, 10), start + Vec2(0, 50), 6);  // 10 per move
    // Up by 60 from the end: -300 + 60 = -240, so the whole way of the finger counts, including
    // its first move.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -240);
    // Once the drag scrolls, the button loses the touch, and letting go does not press it.
    EXPECT_EQ(log.back(), "top CANCELED");
    log.clear();
    // Brings the content back so that the button lies at start again; the last drag had moved it
    // up by 60.
    view->jumpToTop();
    h.drag(start - Vec2(0, 3), start + Vec2(0, 3), 2);  // under the threshold: a tap
    EXPECT_EQ(log.back(), "top ENDED");
}

TEST_F(ScrollTouch, BounceLetsContentPastTheEndAndSpringsBack) {
    view->setBounceEnabled(true);
    Vec2 start = top->getWorldCenter();
    h.drag(start, start + Vec2(0, -40), 4);  // past the top
    // Only the direction is checked, not how far the content gives way beyond its end.
    EXPECT_LT(view->getInnerContainer()->getPositionY(), -300);
    // Letting go has started the way back; the view reports it until the content has arrived.
    EXPECT_TRUE(view->isAutoScrolling());
    // A little more than the bounce time, so that the last frame falls after the end of the
    // movement.
    h.stepSeconds(ScrollView::kBounceBackTime + 0.05f);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -300);
    EXPECT_FALSE(view->isAutoScrolling());
}

// ---------------------------------------------------------------- scene replacement

TEST_F(TouchTest, ReplacedSceneKeepsItsTouchesUntilTheNextFrame) {
    auto group = TouchGroup::create();
    group->addWidget(widgetAt({0, 0, 100, 100}, log, "old"));
    scene->addChild(group);
    // Writes the exit into the same log as the touches, which shows on which side of it each tap
    // falls.
    scene->registerScriptHandler([this](NodeEvent e) {
        if (e == NodeEvent::Exit) log.push_back("old scene exit");
    });
    auto next = Scene::create();
    auto nextGroup = TouchGroup::create();
    nextGroup->addWidget(widgetAt({0, 0, 100, 100}, log, "new"));
    next->addChild(nextGroup);

    Director::getInstance().replaceScene(next);
    // The new scene is only waiting at this point; the old one is still on stage and takes the
    // whole tap.
    h.tapAt({50, 50});
    // The swap happens in this frame: the old scene exits, and the next tap at the same point
    // reaches the new button.
    h.step();
    h.tapAt({50, 50});
    EXPECT_EQ(log, (Log{"old BEGAN", "old ENDED", "old scene exit", "new BEGAN", "new ENDED"}));
}

TEST_F(TouchTest, AWidgetRemovedByItsOwnListenerEndsSafely) {
    auto group = TouchGroup::create();
    auto b = widgetAt({0, 0, 100, 100}, log, "b");
    // This listener takes the place of the one set by widgetAt, which is why the entries below
    // carry no label.
    b->addTouchEventListener([&](Widget* w, TouchEventType t) {
        log.push_back(name(t));
        if (t == TouchEventType::BEGAN) w->removeFromParent();
    });
    group->addWidget(b);
    scene->addChild(group);
    h.tapAt({50, 50});
    // The button has left the group by now, so the second tap finds nothing and adds no entry.
    h.tapAt({50, 50});
    EXPECT_EQ(log, (Log{"BEGAN", "CANCELED"}));  // off stage, the end is no longer inside

    log.clear();
    auto c = widgetAt({0, 0, 100, 100}, log, "c");
    c->addTouchEventListener([&](Widget* w, TouchEventType t) {
        log.push_back(name(t));
        // Removing the widget drops its last owner while its own listener is still running, so the
        // delivery must keep it alive until the call returns.
        if (t == TouchEventType::BEGAN) w->removeFromParent();
    });
    group->addWidget(c);
    c.reset();  // the group held the last reference
    h.tapAt({50, 50});
    // No CANCELED follows here. The test's own reference kept b until the touch ended, but c is
    // gone by then and nothing is left to tell.
    EXPECT_EQ(log, (Log{"BEGAN"}));
}

}  // namespace
