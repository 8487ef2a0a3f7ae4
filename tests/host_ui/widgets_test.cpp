// Widget state: scroll positions, text-field typing limits and the text-input hook, check boxes,
// list layout, loading bars.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/Label.h"
#include "host/ui/Button.h"
#include "host/ui/CheckBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/ListView.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextField.h"
#include "host/ui/TextInput.h"
#include "host/ui/TouchGroup.h"
#include "support/harness.h"

using namespace host;
using namespace host::ui;
using testsupport::HostTest;

namespace {

// Drives the host's widgets through their public calls, simulated taps and stepped time, then
// checks the state, events and drawn colours that result. The fixture starts a scene and hangs a
// touch group on it; widgets that must receive taps, typing or time are added to that group, while
// plain state checks use a detached widget. Scroll jumps and typing run as parameterized tables,
// the other tests as single scenarios. Listeners push into vectors local to the test, so both the
// order and the number of events are compared.
class WidgetsTest : public HostTest {
protected:
    ScenePtr scene = h.runScene();
    // Members are initialised in the order they are declared, so scene must stay above group: the
    // lambda already uses it.
    TouchGroupPtr group = [this] {
        auto g = TouchGroup::create();
        scene->addChild(g);
        return g;
    }();
};

// ---------------------------------------------------------------- scroll view percentages

struct Jump {
    float percent;
    // The inner container hangs from its bottom left, so y is most negative at the top of the
    // content and 0 at its bottom, while x runs from 0 at the left to negative at the right.
    float vertical;    // inner y after jumpToPercentVertical
    float horizontal;  // inner x after jumpToPercentHorizontal
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as Jump;
// without it a failing case is printed as raw bytes.
void PrintTo(const Jump& c, std::ostream* os) { *os << c.percent << "%"; }

class ScrollJump : public WidgetsTest, public ::testing::WithParamInterface<Jump> {};

TEST_P(ScrollJump, PercentMapsTopToBottomAndLeftToRight) {
    auto v = ScrollView::create();
    v->setDirection(ScrollDirection::BOTH);
    v->setSize({100, 100});
    v->setInnerContainerSize({300, 500});  // can move 200 across and 400 down
    v->jumpToPercentVertical(GetParam().percent);
    v->jumpToPercentHorizontal(GetParam().percent);
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), GetParam().vertical);
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionX(), GetParam().horizontal);
}

// The view is 100 by 100, so 25 percent gives y = -400 + 0.25 * 400 = -300 and x = -0.25 * 200 =
// -50. Percentages out of range are clamped: 150 lands where 100 does, and -5 where 0 does.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollJump,
                         ::testing::Values(Jump{0, -400, 0}, Jump{25, -300, -50}, Jump{100, 0, -200},
                                           Jump{150, 0, -200}, Jump{-5, -400, 0}));

TEST_F(WidgetsTest, InnerContainerIsNeverSmallerThanTheViewAndKeepsItsTop) {
    auto v = ScrollView::create();
    v->setSize({100, 100});
    v->setInnerContainerSize({50, 40});
    // Both axes are raised to the view's size, here from 50 by 40 to 100 by 100.
    EXPECT_EQ(v->getInnerContainerSize(), Size(100, 100));
    v->setInnerContainerSize({100, 300});
    EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 0);  // still showing the top
    // The container can move 200, so 50 percent puts y at -100, which is 100 below the top of the
    // content.
    v->jumpToPercentVertical(50);
    v->setInnerContainerSize({100, 500});  // grows at the bottom; the same content stays in view
    // The distance from the top is kept, not the percentage: y goes from -100 to -100 - 200 =
    // -300, and 100 of the 400 now available is 25 percent.
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), -300);
}

TEST_F(WidgetsTest, ScrollToPercentMovesOverTimeAndReportsTheEnd) {
    auto v = ScrollView::create();
    v->setSize({100, 100});
    v->setInnerContainerSize({100, 500});
    group->addWidget(v);
    std::vector<ScrollViewEventType> events;
    v->addEventListenerScrollView([&](ScrollView*, ScrollViewEventType t) { events.push_back(t); });
    v->scrollToPercentVertical(100, 1.0f, false);
    h.stepSeconds(0.5f);
    // With the last argument false the movement is even, so half of the one second gives about 50;
    // the tolerance allows for whole frames.
    EXPECT_NEAR(v->getScrolledPercentVertical(), 50, 1);
    // This brings the total to 1.1 seconds, past the end of the scroll, so rounding to frames
    // cannot leave it unfinished.
    h.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 100);
    EXPECT_FALSE(v->isAutoScrolling());
    // This has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), ScrollViewEventType::SCROLL_TO_BOTTOM);
}

// ---------------------------------------------------------------- text fields

struct Typing {
    const char* what;
    std::size_t maxLength;  // 0: no limit
    std::vector<std::string> typed;
    std::string expected;
};

void PrintTo(const Typing& c, std::ostream* os) { *os << c.what; }

class TextFieldTyping : public WidgetsTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(TextFieldTyping, MaxLengthCountsCodePointsAndNeverSplitsOne) {
    const auto& c = GetParam();
    auto f = TextField::create();
    // A zero skips the call, so the unlimited cases run with the field's default.
    if (c.maxLength) f->setMaxLength(c.maxLength);
    group->addWidget(f);
    f->attachWithIME();
    // Each piece is a separate insertion, so the limit has to count what is already there: with a
    // limit of 4, "ab" leaves room for only "cd" of "cdef".
    for (auto& t : c.typed) insertTextInput(t);
    EXPECT_EQ(f->getString(), c.expected) << c.what;
}

// The four-byte character counts as one, so with "a" it fills a limit of 2 and "b" is dropped.
// Literals are split after some hex escapes because an escape swallows every hex digit that
// follows, and b and c are hex digits. The malformed case covers a byte UTF-8 never uses, a
// sequence cut short and an overlong form. In the newline case "cd" is lost with the rest of its
// piece, and "ef" finds typing already ended.
INSTANTIATE_TEST_SUITE_P(Cases, TextFieldTyping,
                         ::testing::Values(Typing{"ascii", 4, {"ab", "cdef"}, "abcd"},
                                           Typing{"chinese", 3, {"中文", "字符"}, "中文字"},
                                           Typing{"four-byte emoji",
                                                  2,
                                                  {"a\xF0\x9F\x98\x80"
                                                   "b"},
                                                  "a\xF0\x9F\x98\x80"},
                                           Typing{"malformed bytes dropped",
                                                  5,
                                                  {"a\xFF"
                                                   "b\xE4\xB8",
                                                   "\xC0\xAF"
                                                   "c"},
                                                  "abc"},
                                           Typing{"no limit", 0, {"请输入账户名"}, "请输入账户名"},
                                           Typing{"newline ends typing", 0, {"ab\ncd", "ef"}, "ab"}));

TEST_F(WidgetsTest, SetTextIsCutToTheMaxLengthAndDeleteRemovesOneCodePoint) {
    auto f = TextField::create();
    f->setString("héllo 世界");
    // The text has 8 code points, so setting the limit afterwards trims the stored string by its
    // last character.
    f->setMaxLength(7);
    EXPECT_EQ(f->getString(), "héllo 世");
    // The two deletions take a three-byte character and then the space.
    f->deleteBackward();
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "héllo");
    // The length is in code points: the string takes 6 bytes, since é needs two.
    EXPECT_EQ(f->getStringLength(), 5u);
    f->setPasswordEnabled(true);
    EXPECT_EQ(f->getDisplayedText(), "*****");
    f->setString("");
    f->setPlaceHolder("请输入密码");
    // Password mode is still on, yet the placeholder is shown unmasked.
    EXPECT_EQ(f->getDisplayedText(), "请输入密码");
}

// Logs the order in which the keyboard is asked to open and close; the rectangle passed in is
// ignored.
struct RecordingInput : TextInputHost {
    std::vector<std::string> calls;
    void beginTextInput(const Rect&) override { calls.push_back("begin"); }
    void endTextInput() override { calls.push_back("end"); }
};

TEST_F(WidgetsTest, TapAttachesAFieldAndATouchElsewhereOrLeavingTheStageDetachesIt) {
    RecordingInput input;
    // The host keeps a pointer to this local object, so it must be reset before the test returns.
    // The checks here are EXPECTs, which do not return early and so cannot skip that reset.
    setTextInputHost(&input);
    auto a = TextField::create(), b = TextField::create();
    for (auto& f : {a, b}) {
        // Switches off sizing by content, so that setSize gives the field a fixed area to tap.
        f->ignoreContentAdaptWithSize(false);
        f->setSize({200, 40});
    }
    a->setPosition(200, 100);
    b->setPosition(200, 300);
    std::vector<std::string> events;
    a->addEventListenerTextField([&](TextField*, TextFieldEventType t) {
        events.push_back(t == TextFieldEventType::ATTACH_WITH_IME   ? "attach"
                         : t == TextFieldEventType::DETACH_WITH_IME ? "detach"
                                                                    : "text");
    });
    group->addWidget(a);
    group->addWidget(b);

    h.tap(a);
    EXPECT_EQ(attachedTextField(), a.get());
    insertTextInput("x");
    h.tap(b);  // moves the typing to b
    EXPECT_EQ(attachedTextField(), b.get());
    h.tapAt({1000, 600});  // on nothing
    EXPECT_EQ(attachedTextField(), nullptr);
    // Only a has a listener, so b's attaching and detaching are absent. The check comes before a
    // is tapped again, which would add more events.
    EXPECT_EQ(events, (std::vector<std::string>{"attach", "text", "detach"}));

    h.tap(a);
    // The local pointer keeps a alive after removal, so its text can still be read below.
    a->removeFromParent();
    EXPECT_EQ(attachedTextField(), nullptr);
    insertTextInput("ignored");
    EXPECT_EQ(a->getString(), "x");
    // Three attachments give three pairs: a, then b, then a again. Moving from a to b closes the
    // first session before opening the second.
    EXPECT_EQ(input.calls, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end"}));
    setTextInputHost(nullptr);
}

// ---------------------------------------------------------------- check box, list, bar

TEST_F(WidgetsTest, CheckBoxTapTogglesAndReportsWhileSetStateDoesNotReport) {
    auto c = CheckBox::create();
    c->ignoreContentAdaptWithSize(false);
    c->setSize({40, 40});
    c->setPosition(100, 100);
    group->addWidget(c);
    std::vector<CheckBoxEventType> events;
    c->addEventListenerCheckBox([&](CheckBox*, CheckBoxEventType t) { events.push_back(t); });
    h.tap(c);
    EXPECT_TRUE(c->getSelectedState());
    h.tap(c);
    c->setSelectedState(true);
    // The state changed three times but only the two taps are reported.
    EXPECT_EQ(events, (std::vector<CheckBoxEventType>{CheckBoxEventType::SELECTED, CheckBoxEventType::UNSELECTED}));
    EXPECT_TRUE(c->isSelected());
}

TEST_F(WidgetsTest, ListViewStacksItemsFromTheTopAndReportsTappedItem) {
    auto list = ListView::create();
    list->setSize({200, 100});
    list->setItemsMargin(10);
    auto model = Button::create();
    model->ignoreContentAdaptWithSize(false);
    model->setSize({100, 40});
    model->setTitleText("row");
    list->setItemModel(model);
    for (int i = 0; i < 3; ++i) list->pushBackDefaultItem();
    group->addWidget(list);

    // Three rows of 40 and two margins of 10 make 140, which is more than the view's height of
    // 100.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 140));
    std::vector<float> tops;
    for (auto& item : list->getItems()) tops.push_back(item->getBoundingBox().getMaxY());
    // Each top lies 40 + 10 below the one before: 140, 90, 40.
    EXPECT_EQ(tops, (std::vector<float>{140, 90, 40}));
    EXPECT_EQ(testsupport::Harness::textOf(list->getItem(2).get()), "row");

    std::vector<long> selected;
    list->addEventListenerListView([&](ListView* l, ListViewEventType t) {
        // Other event types are skipped, so that one tap counts once.
        if (t == ListViewEventType::ON_SELECTED_ITEM_END) selected.push_back(l->getCurSelectedIndex());
    });
    h.tap(list->getItem(1));
    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 2u);
    // The row tapped before has moved up, so the same item now reports index 0.
    h.tap(list->getItem(0));
    EXPECT_EQ(selected, (std::vector<long>{1, 0}));

    // Items taken out another way stop being items; the rest close up.
    list->pushBackDefaultItem();
    list->getItem(0)->removeFromParent();
    EXPECT_EQ(list->getItems().size(), 2u);
    list->removeChild(list->getItem(0).get());
    // Stops the test here if the count is wrong, since the next lines dereference item 0.
    ASSERT_EQ(list->getItems().size(), 1u);
    // One row needs only 40, but the container stays as tall as the view, so the row's top is at
    // 100.
    EXPECT_EQ(list->getItem(0)->getBoundingBox().getMaxY(), 100);
    EXPECT_EQ(list->getIndex(list->getItem(0).get()), 0);
}

TEST_F(WidgetsTest, LoadingBarPercentIsClamped) {
    auto bar = LoadingBar::create();
    for (auto [in, out] : std::vector<std::pair<float, float>>{{-10, 0}, {37.5f, 37.5f}, {250, 100}}) {
        bar->setPercent(in);
        EXPECT_FLOAT_EQ(bar->getPercent(), out);
    }
}

}  // namespace

// A tinted image widget draws its image tinted (a locked card gray), whether tinted before or after
// its art is loaded; its child widgets keep their own colour and a button's title keeps its own.
TEST_F(WidgetsTest, AWidgetsColourReachesTheImagesItDraws) {
    const host::Color3B gray{110, 110, 110};
    auto before = host::ui::ImageView::create();
    before->setColor(gray);
    before->loadTexture("missing_card.png");
    auto after = host::ui::ImageView::create("missing_card.png");
    auto child = host::ui::ImageView::create("missing_icon.png");
    // The child is attached before the tint is set, so a colour passed down to children would show
    // up in the check below.
    after->addChild(child);
    after->setColor(gray);
    after->setScale9Enabled(true);  // the image is made again
    auto button = host::ui::Button::create("missing_a.png", "missing_b.png", "missing_c.png");
    button->setTitleText("go");
    button->setColor(gray);
    auto bar = host::ui::LoadingBar::create("missing_bar.png");
    bar->setColor(gray);
    // The renderers are fetched only after every change, because enabling scale-9 replaces the
    // image. All three button images are checked, including those not currently showing.
    for (host::Node* image : {before->getRenderer(), after->getRenderer(), button->getNormalRenderer(),
                              button->getPressedRenderer(), button->getDisabledRenderer(), bar->getRenderer()}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getColor(), gray);
    }
    EXPECT_EQ(child->getRenderer()->getColor(), host::Color3B::white());
    EXPECT_EQ(button->getTitleColor(), host::Color3B::white());
}

// A label placed at a point stands centred on it unless told otherwise.
TEST_F(WidgetsTest, ALabelIsAnchoredAtItsCentre) {
    for (const auto& label : {host::Label::create(), host::Label::createWithSystemFont("序章", "", 30),
                              host::Label::createWithTTF("1", "", 20)}) {
        label->setPosition(500, 300);
        host::Rect box = label->getBoundingBox();
        // An anchor at a corner would move the middle by half the box, so a label that has a size
        // tells the two apart.
        EXPECT_FLOAT_EQ(box.getMidX(), 500);
        EXPECT_FLOAT_EQ(box.getMidY(), 300);
    }
}
