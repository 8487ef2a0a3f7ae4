// The layout reader: widget trees from layout files, look-ups by tag and name, damaged input, and
// the parsed-file cache.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "host/FileUtils.h"
#include "host/ui/Button.h"
#include "host/ui/CheckBox.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/ListView.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextField.h"
#include "support/LogCapture.h"
#include "support/harness.h"

using namespace host;
using namespace host::ui;
using testsupport::HostTest;

namespace {

// The path is relative: the fixture writes the file below the cache directory, while the reader is
// given only this part and also names it in its log lines.
constexpr const char* kPath = "Image/Game/Test/TestUI.ExportJson";

// Some values are out of bounds on purpose: a percent of 140, and a text of six characters where
// four are allowed. The button comes first in the list but has the highest zOrder, so list order
// and draw order differ.
constexpr const char* kLayout = R"({
  "version": 1,
  "root": {
    "type": "Panel", "tag": 1, "name": "root", "size": [960, 640],
    "backgroundColour": [0, 0, 0], "backgroundOpacity": 194,
    "children": [
      {"type": "Button", "tag": 100, "name": "btn_ok", "position": [480, 100], "size": [120, 48],
       "scale9": true, "capInsets": [10, 10, 20, 20], "normal": "ok.png", "pressed": "ok2.png",
       "title": "确定", "titleFontSize": 24, "titleColour": [255, 240, 0], "zOrder": 2},
      {"type": "Label", "tag": 200, "name": "title", "text": "提示", "fontSize": 30, "colour": [255, 0, 0],
       "position": [480, 600], "anchor": [0.5, 1]},
      {"type": "LoadingBar", "tag": 300, "image": "bar.png", "percent": 140, "direction": "right",
       "size": [200, 20]},
      {"type": "ScrollView", "tag": 400, "size": [300, 200], "innerSize": [300, 900], "direction": "vertical",
       "bounce": true, "children": [{"type": "ImageView", "tag": 401, "name": "deep", "image": "a.png"}]},
      {"type": "ListView", "tag": 500, "size": [300, 100], "itemsMargin": 5,
       "children": [{"type": "Panel", "tag": 501, "size": [300, 60]}, {"type": "Panel", "tag": 502, "size": [300, 60]}]},
      {"type": "TextField", "tag": 600, "placeholder": "请输入账户名", "maxLength": 4, "text": "账号太长了吧",
       "password": true},
      {"type": "CheckBox", "tag": 700, "selected": true, "visible": false, "touchEnabled": false}
    ]
  }
})";

class LayoutReaderTest : public HostTest {
protected:
    // The assertion leaves only this helper when it fails; the test that called it runs on, with
    // the failure recorded.
    void write(const std::string& text, const std::string& path = kPath) {
        ASSERT_TRUE(FileUtils::writeStringToFile(text, h.writableDir() + "qmCache/" + path));
    }
};

TEST_F(LayoutReaderTest, BuildsTheTreeAndFindsWidgetsByTagAndName) {
    write(kLayout);
    WidgetPtr root = LayoutReader::load(kPath);
    ASSERT_NE(root, nullptr);
    // The file's type "Panel" builds a widget whose kind is "Layout"; the two names are not the
    // same.
    EXPECT_STREQ(root->kind(), "Layout");
    EXPECT_EQ(root->getSize(), Size(960, 640));
    // The search starts with the widget it is given, so the root can find itself.
    EXPECT_EQ(seekWidgetByTag(root, 1), root);

    // The typed look-up hands back a Button pointer, so the calls below need no cast. It is
    // compared with null before it is used.
    auto ok = seekWidgetByTag<Button>(root, 100);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(seekWidgetByName(root, "btn_ok"), ok);
    EXPECT_EQ(ok->getTitleText(), "确定");
    EXPECT_EQ(ok->getTitleColor(), (Color3B{255, 240, 0}));
    EXPECT_TRUE(ok->isScale9Enabled());
    EXPECT_EQ(ok->getSize(), Size(120, 48));
    EXPECT_EQ(ok->getLocalZOrder(), 2);
    EXPECT_EQ(root->getChildren().back(), ok);  // drawn last: highest z

    auto title = seekWidgetByTag<Text>(root, 200);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "提示");
    EXPECT_EQ(title->getRenderer()->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 1));

    auto bar = seekWidgetByTag<LoadingBar>(root, 300);
    // The file's 140 is clamped to 100 and the bar is still built.
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(bar->getDirection(), LoadingBarDirection::RIGHT);

    auto scroll = seekWidgetByTag<ScrollView>(root, 400);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(300, 900));
    EXPECT_TRUE(scroll->isBounceEnabled());
    // The ImageView sits two levels down; the search by name goes through the scroll view to reach
    // it.
    auto deep = seekWidgetByName(root, "deep");
    ASSERT_NE(deep, nullptr);
    // Children listed under a scroll view end up in its inner container, so their parent is not
    // the scroll view itself.
    EXPECT_EQ(deep->getParent(), scroll->getInnerContainer());

    auto list = seekWidgetByTag<ListView>(root, 500);
    ASSERT_EQ(list->getItems().size(), 2u);
    // Items are counted from zero, in the order of the file.
    EXPECT_EQ(list->getItem(1)->getTag(), 502);
    // Two items of 60 and one margin of 5 between them make 60 + 5 + 60 = 125; there is no margin
    // after the last item.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 125));

    auto field = seekWidgetByTag<TextField>(root, 600);
    // The limit counts characters and not bytes: six are given and the first four are kept whole.
    EXPECT_EQ(field->getString(), "账号太长");
    // One mask for each of the four characters left, while getString still returns the real text.
    EXPECT_EQ(field->getDisplayedText(), "****");

    auto box = seekWidgetByTag<CheckBox>(root, 700);
    // The selected state is kept although the box is neither visible nor open to touches.
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isTouchEnabled());

    EXPECT_EQ(seekWidgetByTag(root, 999), nullptr);
    EXPECT_EQ(seekWidgetByName(root, "nothing"), nullptr);
}

// Bad input: the reader logs it, returns an empty panel or skips the bad part, and never crashes.
struct BadInput {
    const char* what;
    const char* text;  // null: no file at all
    // Counts the widgets left directly under the root, not every child node.
    std::size_t rootChildren;
    int firstChildTag;  // when rootChildren > 0
};

// gtest finds this by argument-dependent look-up and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.what; }

// Takes the write helper and the harness from the plain fixture and adds the parameter to them.
class LayoutReaderBadInput : public LayoutReaderTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(LayoutReaderBadInput, IsLoggedAndToleratedAndNeverCrashes) {
    const auto& c = GetParam();
    // With a null text nothing is written, and the reader is asked for a file that is not there.
    if (c.text) write(c.text);
    // The capture has to exist before the load, because the lines looked for are written during
    // it.
    testsupport::LogCapture log;
    WidgetPtr root = LayoutReader::load(kPath);
    ASSERT_NE(root, nullptr);
    // At least one line must name the layout's path, so that a damaged file can be found from the
    // log; more lines are fine, since one file can hold several bad parts.
    EXPECT_GE(log.count(logging::Origin::Host, std::string("layout ") + kPath), 1u) << c.what << "\n" << log.text();
    // The widgets that are left are counted; the panel's own renderers are not widgets.
    std::size_t widgets = 0;
    // The comparison adds 1 for a child that is a Widget and 0 for another node.
    for (auto& ch : root->getChildren()) widgets += std::dynamic_pointer_cast<Widget>(ch) != nullptr;
    EXPECT_EQ(widgets, c.rootChildren) << c.what;
    // Guards the front() call, which needs at least one child.
    if (c.rootChildren) {
        EXPECT_EQ(root->getChildren().front()->getTag(), c.firstChildTag) << c.what;
    }
}

// Only the case of wrong field types leaves widgets behind: two of its three entries survive, and
// the first has kInvalidTag because "x" is no usable tag. In the other cases the root comes back
// without widgets, even where only its children entry is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReaderBadInput,
    ::testing::Values(
        BadInput{"missing file", nullptr, 0, 0}, BadInput{"cut short", R"({"root": {"type": "Panel", "chil)", 0, 0},
        BadInput{"binary garbage", "\x89PNG\r\n\x1a\n\x00\x01", 0, 0}, BadInput{"no root", R"({"version": 1})", 0, 0},
        BadInput{"root not an object", R"({"root": [1, 2]})", 0, 0},
        BadInput{"wrong field types keep the rest",
                 R"({"root": {"children": [{"type": "Button", "tag": "x", "size": "big", "position": [1],
                    "title": 5, "name": "b"}, 7, {"type": "Gizmo", "tag": 9}]}})",
                 2, kInvalidTag},
        BadInput{"children not an array", R"({"root": {"tag": 3, "children": {"type": "Button"}}})", 0, 0}));

// Numbers that no float holds (a damaged or hostile file) are skipped like fields of a wrong type.
TEST_F(LayoutReaderTest, NumbersBeyondFloatRangeAreSkipped) {
    ::testing::internal::CaptureStderr();
    // A float ends near 3.4e38, so 1e39 is a valid number in the text but does not fit. The second
    // argument stands in for the path, as no file is read.
    WidgetPtr root = LayoutReader::loadFromString(
        R"({"root": {"children": [{"type": "Button", "tag": 1, "position": [1e39, 5], "size": [1e300, 10],
            "scale": 1e39, "rotation": -1e39, "titleFontSize": 1e39},
           {"type": "ScrollView", "tag": 2, "size": [100, 100], "innerSize": [100, 1e39]}]}})",
        "big.ExportJson");
    std::string log = ::testing::internal::GetCapturedStderr();
    // The log names the field that was skipped.
    EXPECT_NE(log.find("position"), std::string::npos);
    auto b = seekWidgetByTag<Button>(root, 1);
    ASSERT_NE(b, nullptr);
    // One bad number drops the whole pair: the 5 would have fitted, but y stays 0 as well.
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    // A skipped field leaves the widget's default, here a scale of 1 and below it a rotation of 0.
    EXPECT_EQ(b->getScaleX(), 1.0f);
    EXPECT_EQ(b->getRotation(), 0.0f);
    EXPECT_TRUE(std::isfinite(b->getContentSize().width));
    auto sv = seekWidgetByTag<ScrollView>(root, 2);
    ASSERT_NE(sv, nullptr);
    // The inner size is dropped as a pair too, and the inner container is left as large as the
    // view, 100 by 100.
    EXPECT_EQ(sv->getInnerContainerSize(), Size(100, 100));
}

TEST_F(LayoutReaderTest, NestingBeyondTheDepthLimitIsCutOff) {
    std::string text = R"({"root": )";
    // Each round opens one object inside the children of the one before and tags it with its
    // depth, so the root has tag 0 and a tag tells how deep the reader got.
    for (int i = 0; i < kMaxLayoutDepth + 20; ++i) text += R"({"tag": )" + std::to_string(i) + R"(, "children": [)";
    text += "{}";
    // Closes the same number of levels; the text is valid JSON, so only the depth can be the
    // reason for the cut.
    for (int i = 0; i < kMaxLayoutDepth + 20; ++i) text += "]}";
    text += "}";
    write(text);
    ::testing::internal::CaptureStderr();
    WidgetPtr root = LayoutReader::load(kPath);
    ::testing::internal::GetCapturedStderr();
    // Counting from 0, the tags up to the limit minus one make exactly the permitted number of
    // levels. With a limit of 10, tag 9 is the last one built and tag 10 is gone.
    EXPECT_NE(seekWidgetByTag(root, kMaxLayoutDepth - 1), nullptr);
    EXPECT_EQ(seekWidgetByTag(root, kMaxLayoutDepth), nullptr);
}

TEST_F(LayoutReaderTest, ParsesAFileOnceAndBuildsAFreshTreeEachTimeUntilTheCacheIsCleared) {
    write(R"({"root": {"children": [{"type": "Text", "tag": 5, "text": "old"}]}})");
    WidgetPtr first = LayoutReader::load(kPath);
    // The file changes on disk after it was parsed; the cache does not notice, so the second load
    // still gives "old".
    write(R"({"root": {"children": [{"type": "Text", "tag": 5, "text": "new"}]}})");
    WidgetPtr second = LayoutReader::load(kPath);
    // Two loads of one path share a single cache entry.
    EXPECT_EQ(LayoutReader::cachedCount(), 1u);
    // Only the parsed file is shared. Each caller gets its own widgets and can change them without
    // touching another's tree.
    EXPECT_NE(first, second);
    EXPECT_EQ(testsupport::Harness::textOf(seekWidgetByTag(second, 5).get()), "old");

    // Clearing makes the next load read the file again, which is how a replaced layout comes into
    // use.
    LayoutReader::clearCache();
    WidgetPtr third = LayoutReader::load(kPath);
    EXPECT_EQ(testsupport::Harness::textOf(seekWidgetByTag(third, 5).get()), "new");
}

}  // namespace
