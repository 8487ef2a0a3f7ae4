// The shared widget kit: the press look, the tap outside a panel, the tile grid that reuses its tiles,
// the screen base: guarded callbacks, close, the backdrop past the edges, rows from a template, and the
// number label that fits its box.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "game/ui/kit/ScreenBase.h"
#include "game/ui/kit/TileGrid.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"
#include "host/ui/TouchGroup.h"
#include "support/GameHarness.h"

namespace {

using host::ui::TouchEventType;

class KitTest : public testsupport::GameTest {};

TEST_F(KitTest, PressLookShrinksWhilePressedAndTapsOnlyOnRelease) {
    struct Case {
        TouchEventType type;
        float scale;
        bool tapped;
    };
    const std::vector<Case> cases = {
        {TouchEventType::BEGAN, kit::kPressedScale, false},
        {TouchEventType::MOVED, kit::kPressedScale, false},
        {TouchEventType::CANCELED, 1, false},
        {TouchEventType::ENDED, 1, true},
    };
    for (const auto& c : cases) {
        auto b = host::ui::Button::create();
        // BEGAN starts from full size and the others from the pressed one, so the scale expected
        // after BEGAN, CANCELED and ENDED differs from the one before and must come from the call.
        // MOVED has to leave it as it is.
        b->setScale(c.type == TouchEventType::BEGAN ? 1 : kit::kPressedScale);
        EXPECT_EQ(kit::pressed(b.get(), c.type, nullptr), c.tapped) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(b->getScale(), c.scale) << static_cast<int>(c.type);
    }
}

TEST_F(KitTest, PressableButtonRunsItsTapOnceOnARelease) {
    auto scene = h.runScene();
    auto group = host::ui::TouchGroup::create(0);
    scene->addChild(group);
    auto b = host::ui::Button::create();
    b->setSize({100, 50});
    b->setPosition({300, 300});
    b->setTag(7);
    group->addWidget(b);
    int taps = 0;
    // Goes through touch dispatch, unlike the direct calls above: the press alone shrinks the
    // button and runs nothing, the release restores it and runs the tap.
    kit::pressable(
        b, [&taps] { ++taps; }, nullptr);
    h.touchBegan({300, 300});
    EXPECT_FLOAT_EQ(b->getScale(), kit::kPressedScale);
    EXPECT_EQ(taps, 0);
    h.touchEnded({300, 300});
    EXPECT_FLOAT_EQ(b->getScale(), 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(KitTest, ATapThatStartsAndEndsOutsideThePanelCloses) {
    auto scene = h.runScene();
    auto layer = host::Layer::create();
    scene->addChild(layer);
    auto group = host::ui::TouchGroup::create(-10);
    layer->addChild(group);
    auto panel = host::ui::Button::create();
    panel->setSize({200, 200});
    panel->setPosition({568, 320});
    group->addWidget(panel);
    int closed = 0;
    // The handler counts and does not remove the layer, so one set-up serves all rows and a row is
    // judged by the difference it makes. (568, 320) is the panel's own position; (50, 50) and (60,
    // 40) lie well off its 200 x 200 area.
    kit::closeOnTapOutside(*layer, panel, 0, [&closed] { ++closed; });
    h.step();

    struct Case {
        host::Vec2 from, to;
        int closes;
    };
    const std::vector<Case> cases = {
        {{568, 320}, {568, 320}, 0},  // inside
        {{568, 320}, {50, 50}, 0},    // started inside
        {{50, 50}, {568, 320}, 0},    // ended inside
        {{50, 50}, {60, 40}, 1},      // outside
    };
    for (const auto& c : cases) {
        int before = closed;
        h.touchBegan(c.from);
        h.touchEnded(c.to);
        EXPECT_EQ(closed - before, c.closes) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST_F(KitTest, TileGridReusesItsTilesAndHidesTheRest) {
    auto view = host::ui::ScrollView::create();
    view->setContentSize({300, 200});
    int made = 0;
    // Three columns, cells 100 apart. The factory counts its calls, which tells reused tiles from
    // new ones.
    kit::TileGrid grid(3, 100, [&made] {
        ++made;
        return host::ui::Button::create();
    });
    auto fill = [](host::ui::Widget& tile, int i) {
        if (i == 4) return false;  // an entry that is not there leaves its cell empty
        tile.setTag(100 + i);
        return true;
    };

    // Cell i has its centre at x = (i % 3) * 100 + 50 and (i / 3) * 100 + 50 below the top. Cell 5
    // is column 2 of row 1: x = 250, y = 200 - 150 = 50. Six tiles are made although cell 4 stays
    // empty, because fill needs a tile before it can refuse the entry.
    grid.show(*view, 6, fill);
    EXPECT_EQ(made, 6);
    // Two rows of three, the first row's centre half a row below the top.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 200);
    ASSERT_TRUE(grid.tile(0) && grid.tile(5));
    EXPECT_FLOAT_EQ(grid.tile(0)->getPositionX(), 50);
    EXPECT_FLOAT_EQ(grid.tile(0)->getPositionY(), 150);
    EXPECT_FLOAT_EQ(grid.tile(5)->getPositionX(), 250);
    EXPECT_FLOAT_EQ(grid.tile(5)->getPositionY(), 50);
    EXPECT_FALSE(grid.tile(4));
    EXPECT_FALSE(host::ui::seekWidgetByTag(view.get(), 104));

    host::ui::Widget* first = grid.tile(0);
    // Four tiles are left over. They are kept for a later call, but tile() must no longer hand
    // them out.
    grid.show(*view, 2, fill);
    EXPECT_EQ(made, 6) << "fewer entries reuse the tiles";
    EXPECT_EQ(grid.tile(0), first);
    EXPECT_FALSE(grid.tile(2));
    EXPECT_FALSE(host::ui::seekWidgetByTag(view.get(), 105)) << "a hidden tile is not found by its old tag";

    // A foreign child leaves the view; more entries than tiles make only the missing ones and grow the view.
    auto other = host::ui::Button::create();
    view->addChild(other);
    // Six tiles exist, so nine entries make three more, and three rows of 100 need a height of
    // 300. The foreign button is still held by other, so it can be asked for its parent after the
    // grid has dropped it.
    grid.show(*view, 9, fill);
    EXPECT_EQ(made, 9);
    EXPECT_FALSE(other->getParent());
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 300);
}

// A screen of the base with its callbacks reachable, counting what they did.
class Probe : public kit::ScreenBase {
public:
    // seen_ is written through the captured this, so a run after the screen is destroyed would
    // touch freed memory; guarded has to stop it before the body starts.
    std::function<void()> later(int& count) {
        return guarded([this, &count] {
            ++count;
            seen_ = true;
        });
    }
    // The template argument names what the wrapped callback is called with. The lambda keeps a
    // reference to got, which must outlive the returned function.
    std::function<void(const std::string&)> reply(std::string& got) {
        return guarded<const std::string&>([&got](const std::string& text) { got = text; });
    }
    // A callback that closes its own screen and goes on using it.
    std::function<void()> closing(int& after) {
        // Reading closed() after close() needs the screen to stay alive until the lambda returns.
        // The test starts after at -1, so 1 means that this read took place and saw a closed
        // screen.
        return guarded([this, &after] {
            close();
            after = closed() ? 1 : 0;
        });
    }
    void tapOutside(const host::ui::WidgetPtr& panel) { closeOnTapOutside(panel, 0); }
    void anyTap(bool onBegan) { closeOnAnyTap(0, onBegan); }
    int closings = 0;

private:
    void onClosed() override { ++closings; }
    bool seen_ = false;
};

TEST_F(KitTest, GuardedCallbacksDoNothingOnceTheScreenIsClosedOrGone) {
    auto scene = h.runScene();
    auto screen = std::make_shared<Probe>();
    scene->addChild(screen);
    int runs = 0;
    std::string got;
    auto tick = screen->later(runs);
    auto answer = screen->reply(got);
    tick();
    answer("first");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(got, "first");

    // Held weakly, so the test does not prolong it. It expires on close while screen still holds
    // the object: this lifetime ends with the closing, not with the object.
    std::weak_ptr<const void> owner = screen->lifetime();
    screen->close();
    EXPECT_FALSE(screen->getParent());
    EXPECT_TRUE(owner.expired()) << "a request owned by a closed screen counts as gone";
    tick();
    answer("late");
    EXPECT_EQ(runs, 1) << "a callback after close changes nothing";
    EXPECT_EQ(got, "first");
    screen->close();
    EXPECT_EQ(screen->closings, 1) << "onClosed runs once";

    // Destroyed without a close: its callbacks are as dead.
    auto other = std::make_shared<Probe>();
    // If the callback owned the screen, the reset below would not destroy it and the call would
    // raise runs to 2.
    auto orphan = other->later(runs);
    other.reset();
    orphan();
    EXPECT_EQ(runs, 1);
}

TEST_F(KitTest, AScreenClosingItselfFromItsCallbackStaysAliveThroughIt) {
    auto scene = h.runScene();
    auto screen = std::make_shared<Probe>();
    scene->addChild(screen);
    std::weak_ptr<Probe> watch = screen;
    int after = -1;
    auto shut = screen->closing(after);
    screen.reset();  // only the scene holds it now
    // close() takes the screen out of the scene, its last owner. The guarded call must hold it for
    // its own duration, or closed() would read a destroyed object, and let go afterwards, or watch
    // would not expire.
    shut();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(watch.expired()) << "the screen goes once the callback has returned";
}

TEST_F(KitTest, TheScreenClosesOnATapOutsideItsPanelOrOnAnyTap) {
    struct Case {
        const char* what;
        // anyTap picks the closing rule for the row; onBegan matters to that rule alone and closes
        // on the touch's start instead of its end.
        bool anyTap, onBegan;
        host::Vec2 from, to;
        bool closes;
        bool closedAfterBegan;
    };
    // The third and fourth rows share their touch, from (50, 50) to the panel: the outside rule
    // also looks at where the tap ends, the any-tap rule does not. A tap begun on the panel is
    // taken by it, so even the any-tap rule leaves the screen open.
    const std::vector<Case> cases = {
        {"inside the panel", false, false, {568, 320}, {568, 320}, false, false},
        {"outside the panel", false, false, {50, 50}, {60, 40}, true, false},
        {"ending on the panel", false, false, {50, 50}, {568, 320}, false, false},
        {"any tap, ending on the panel", true, false, {50, 50}, {568, 320}, true, false},
        {"any tap the panel takes", true, false, {568, 320}, {568, 320}, false, false},
        {"any tap, as it begins", true, true, {50, 50}, {50, 50}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = h.runScene();
        auto screen = std::make_shared<Probe>();
        scene->addChild(screen);
        auto group = host::ui::TouchGroup::create(-10);
        screen->addChild(group);
        auto panel = host::ui::Button::create();
        panel->setSize({200, 200});
        panel->setPosition({568, 320});
        group->addWidget(panel);
        if (c.anyTap)
            screen->anyTap(c.onBegan);
        else
            screen->tapOutside(panel);
        h.step();
        h.touchBegan(c.from);
        EXPECT_EQ(screen->closed(), c.closedAfterBegan);
        h.touchEnded(c.to);
        EXPECT_EQ(screen->closed(), c.closes);
        EXPECT_EQ(screen->getParent() == nullptr, c.closes);
    }
}

TEST_F(KitTest, TheBackdropCoversTheVisibleAreaWhateverItsSize) {
    auto area = kit::visibleArea();
    // The scales in the table are worked out for this area, so another size ends the test here.
    ASSERT_EQ(area.size, (host::Size{1136, 640}));
    struct Case {
        const char* image;  // its size
        // The scale is the larger of the width and height ratios, times over. For 480 x 240, 1136
        // / 480 is about 2.37 and 640 / 240 about 2.67, so the height wins; with the smaller ratio
        // the image would be 568 high and leave 72 of the 640 bare.
        float over;
        float scale;
    };
    const std::vector<Case> cases = {
        {"Image/ui_mohubeij.jpg", 1, 1},           // 1136 x 640: just fits
        {"Image/ui_mohubeij.jpg", 1.2f, 1.2f},     // past the edges
        {"Image/logo_01.jpg", 1, 640.0f / 240},    // 480 x 240: the height decides
        {"Image/ui_tskuang.png", 1, 640.0f / 51},  // 530 x 51: a thin strip still covers
    };
    auto layer = host::Layer::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        auto backdrop = kit::addBackdrop(*layer, c.image, c.over);
        host::Size s = backdrop->getContentSize();
        EXPECT_FLOAT_EQ(backdrop->getScale(), c.scale);
        EXPECT_GE(s.width * backdrop->getScale(), area.size.width - 0.01f);
        EXPECT_GE(s.height * backdrop->getScale(), area.size.height - 0.01f);
        EXPECT_EQ(backdrop->getPosition(), area.centre());
        EXPECT_EQ(backdrop->getLocalZOrder(), -1) << "under everything";
    }
}

TEST_F(KitTest, RowsFromATemplateAreShownCopiesWithTheirOwnTags) {
    auto tmpl = host::ui::Button::create();
    tmpl->setTag(5);
    tmpl->setVisible(false);
    // Gives the template a child, so that the count below shows the copy taking its children
    // along.
    tmpl->addChild(host::ui::Button::create());
    auto a = kit::rowFrom(tmpl, 401), b = kit::rowFrom(tmpl, 402);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getTag(), 401);
    EXPECT_EQ(b->getTag(), 402);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getChildren().size(), tmpl->getChildren().size());
    EXPECT_FALSE(tmpl->isVisible()) << "the template stays hidden";
    EXPECT_EQ(tmpl->getTag(), 5);
    EXPECT_FALSE(kit::rowFrom(nullptr, 403));
}

}  // namespace

// A number label keeps its full scale while its text fits the box and shrinks until it does, for
// every kind of label; a shorter text afterwards takes the full scale again.
TEST_F(KitTest, AFittingLabelStaysInsideItsBoxWhateverItsText) {
    auto bm = host::LabelBMFont::create("", "fonts/bagBlueNum.fnt");
    auto ttf = host::Label::createWithSystemFont("", "", 24);
    auto text = host::ui::Text::create("", "", 24);
    auto bmWidget = host::ui::TextBMFont::create("", "fonts/bagBlueNum.fnt");
    const host::Size box{60, 40};
    for (host::Node* label : std::initializer_list<host::Node*>{bm.get(), ttf.get(), text.get(), bmWidget.get()}) {
        SCOPED_TRACE(label->kind());
        // A full scale of 0.8 shows that the label returns to the scale it was given and not
        // simply to 1.
        for (float full : {1.0f, 0.8f}) {
            ASSERT_TRUE(kit::setFittingText(*label, "7", box, full));
            EXPECT_FLOAT_EQ(label->getScale(), full) << "a short text stands at its full scale";
            ASSERT_TRUE(kit::setFittingText(*label, "1234567890", box, full));
            host::Size s = kit::unscaledTextSize(*label);
            // The checks after it depend on this: a text that fitted unscaled would prove nothing
            // about shrinking.
            ASSERT_GT(s.width, box.width);
            EXPECT_LE(s.width * label->getScaleX(), box.width + 0.01f);
            EXPECT_LE(s.height * label->getScaleY(), box.height + 0.01f);
            EXPECT_FLOAT_EQ(label->getScaleX(), label->getScaleY()) << "the digits keep their shape";
            // The label is still shrunk from the long text, so the scale has to be worked out from
            // full again and not from the current one.
            ASSERT_TRUE(kit::setFittingText(*label, "7", box, full));
            EXPECT_FLOAT_EQ(label->getScale(), full);
        }
    }
    auto notALabel = host::Node::create();
    // A node that carries no text is reported with false, so a caller can notice the wrong kind of
    // node.
    EXPECT_FALSE(kit::setFittingText(*notALabel, "7", box));
}
