// The shared widget kit: the press look, the tap outside a panel, the tile grid that reuses its tiles,
// the number label that fits its box.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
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
    kit::TileGrid grid(3, 100, [&made] {
        ++made;
        return host::ui::Button::create();
    });
    auto fill = [](host::ui::Widget& tile, int i) {
        if (i == 4) return false;  // an entry that is not there leaves its cell empty
        tile.setTag(100 + i);
        return true;
    };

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
    grid.show(*view, 2, fill);
    EXPECT_EQ(made, 6) << "fewer entries reuse the tiles";
    EXPECT_EQ(grid.tile(0), first);
    EXPECT_FALSE(grid.tile(2));
    EXPECT_FALSE(host::ui::seekWidgetByTag(view.get(), 105)) << "a hidden tile is not found by its old tag";

    // A foreign child leaves the view; more entries than tiles make only the missing ones and grow the view.
    auto other = host::ui::Button::create();
    view->addChild(other);
    grid.show(*view, 9, fill);
    EXPECT_EQ(made, 9);
    EXPECT_FALSE(other->getParent());
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 300);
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
        for (float full : {1.0f, 0.8f}) {
            ASSERT_TRUE(kit::setFittingText(*label, "7", box, full));
            EXPECT_FLOAT_EQ(label->getScale(), full) << "a short text stands at its full scale";
            ASSERT_TRUE(kit::setFittingText(*label, "1234567890", box, full));
            host::Size s = kit::unscaledTextSize(*label);
            ASSERT_GT(s.width, box.width);
            EXPECT_LE(s.width * label->getScaleX(), box.width + 0.01f);
            EXPECT_LE(s.height * label->getScaleY(), box.height + 0.01f);
            EXPECT_FLOAT_EQ(label->getScaleX(), label->getScaleY()) << "the digits keep their shape";
            ASSERT_TRUE(kit::setFittingText(*label, "7", box, full));
            EXPECT_FLOAT_EQ(label->getScale(), full);
        }
    }
    auto notALabel = host::Node::create();
    EXPECT_FALSE(kit::setFittingText(*notALabel, "7", box));
}
