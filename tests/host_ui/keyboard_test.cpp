// The desktop keys, pressed headless through the null backend: Backspace, Tab and Return in text
// fields, the caret of the field being typed in, and Return and Escape pressing a layer's key buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Keyboard.h"
#include "host/render/null/NullBackend.h"
#include "host/ui/Button.h"
#include "host/ui/TextField.h"
#include "host/ui/TextInput.h"
#include "host/ui/TouchGroup.h"
#include "support/harness.h"

using namespace host;
using namespace host::ui;
using testsupport::HostTest;

namespace {

// A screen of the scene: a layer holding a touch group of widgets.
struct Screen {
    // Both nodes come from their default initialisers before the constructor body runs, so the
    // body only has to link them: group under layer, layer under scene.
    LayerPtr layer = Layer::create();
    TouchGroupPtr group = TouchGroup::create();
    explicit Screen(Scene& scene) {
        layer->addChild(group);
        scene.addChild(layer);
    }
    // Adds one more field to this screen's group. The x is the same for all of them, so fields
    // differ only by height and by the order in which they were added.
    std::shared_ptr<TextField> field(float y) {
        auto f = TextField::create();
        f->ignoreContentAdaptWithSize(false);
        // A box 300 wide has its middle at 150 in its own coordinates; the caret tests count from
        // that 150, so changing this width breaks their numbers.
        f->setSize({300, 40});
        f->setPosition(568, y);
        f->setFontSize(22);
        group->addWidget(f);
        return f;
    }
};

class KeyboardTest : public HostTest {
protected:
    // The scene is running before a test body starts, and gtest builds a new fixture for each
    // test, so no screen is carried over from one test to the next.
    ScenePtr scene = h.runScene();
    // The result tells whether anything used the key, which the tests check as well as the effect.
    static bool press(Key k, bool shift = false) { return NullBackend::pressKey(k, shift); }
};

TEST_F(KeyboardTest, TabWalksTheFieldsOfTheScreenSkippingThoseThatTakeNoTyping) {
    Screen form(*scene), other(*scene);
    // The fields are added from the top down, so the order of adding and the order on screen
    // agree; the test does not tell which of the two Tab follows.
    auto a = form.field(500), hidden = form.field(440), disabled = form.field(380), b = form.field(320),
         c = form.field(260);
    // The hidden and the disabled field both stand between a and b, so the very first Tab has to
    // pass over the two of them.
    hidden->setVisible(false);
    disabled->setEnabled(false);
    auto elsewhere = other.field(100);  // another screen's field is never reached

    EXPECT_FALSE(press(Key::Tab)) << "no field is typed in and nothing else takes Tab";
    h.tap(a);
    struct Step {
        bool shift;
        TextField* to;
    };
    // Starting at a: Tab goes to b, then c, then wraps round to a; with Shift it wraps back from a
    // to c and goes on to b.
    const Step steps[] = {{false, b.get()}, {false, c.get()}, {false, a.get()}, {true, c.get()}, {true, b.get()}};
    for (const auto& s : steps) {
        EXPECT_TRUE(press(Key::Tab, s.shift));
        EXPECT_EQ(attachedTextField(), s.to);
    }
    EXPECT_NE(attachedTextField(), elsewhere.get());

    // Backspace deletes in the field being typed in only.
    b->setString("ab");
    // The last step left the typing in b, so a Backspace turns "ab" into "a" while c keeps its
    // "cd".
    c->setString("cd");
    EXPECT_TRUE(press(Key::Backspace));
    EXPECT_EQ(b->getString(), "a");
    EXPECT_EQ(c->getString(), "cd");
    // With the typing ended there is no field to delete in: the key is reported as unused and b
    // stays at "a".
    detachTextInput();
    EXPECT_FALSE(press(Key::Backspace));
    EXPECT_EQ(b->getString(), "a");
}

TEST_F(KeyboardTest, ReturnEndsTheTypingBeforeTheHandlerSeesItAndEscapeEndsItWhenUnused) {
    Screen form(*scene);
    auto f = form.field(300);
    std::vector<std::string> seen;
    bool useEscape = false;
    // The handler notes what it finds at the moment it is called, so the order of "ending the
    // typing" and "asking the handler" can be read from the entries afterwards.
    Director::getInstance().getKeyDispatcher().setHandler([&](const KeyEvent& e) {
        seen.push_back(std::string(e.key == Key::Return ? "return" : "escape") +
                       (attachedTextField() ? " typing" : " done") + " " + f->getString());
        // Return is taken every time; Escape only once useEscape is set, which gives the two
        // Escape cases below.
        return e.key == Key::Return || useEscape;
    });
    h.tap(f);
    insertTextInput("win01");
    EXPECT_TRUE(press(Key::Return));
    EXPECT_FALSE(f->isAttachedWithIME());

    h.tap(f);
    // The handler returns false here and the press still counts as used, because ending the typing
    // is itself a use of the key.
    EXPECT_TRUE(press(Key::Escape)) << "the handler left it, so it ends the typing";
    EXPECT_FALSE(f->isAttachedWithIME());

    h.tap(f);
    useEscape = true;
    EXPECT_TRUE(press(Key::Escape));
    // Only Return finds the field already released ("done"); Escape is offered to the handler
    // while the field is still attached. The text was typed once and survives each new tap, hence
    // "win01" in all three.
    EXPECT_EQ(seen, (std::vector<std::string>{"return done win01", "escape typing win01", "escape typing win01"}));
}

// A box of several lines (a notice): the text wraps inside its width and the caret ends the last line.
TEST_F(KeyboardTest, AWrappingBoxKeepsItsLinesInsideAndTheCaretAtTheEndOfTheLastLine) {
    Screen form(*scene);
    auto f = form.field(300);
    f->setSize({300, 160});
    // The wrap width leaves 10 free on either side of the 300 wide box. The text is centred, so no
    // line should reach beyond 150 + 140 = 290.
    f->setWrapWidth(280);
    h.tap(f);
    // Thirty characters without a space at font size 22 are far wider than 280, so the wrapping
    // has to break between characters.
    insertTextInput("每晚八点准时集合讨伐副本，周末组织战全员到齐，缺席三次者请假");
    const auto& lines = f->getRenderer()->getLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_LE(f->getRenderer()->getContentSize().width, 280);
    float lineH = f->getRenderer()->getLineHeight();
    // The text block is centred on the box's middle, 160 / 2 = 80. Two lines of 26 would make it
    // 52 high with its top at 106, and the caret is then expected at 106 - 52 = 54, the foot of
    // the last line.
    float top = 80 + f->getRenderer()->getContentSize().height / 2;
    EXPECT_NEAR(f->getCaret()->getPositionY(), top - lineH * float(lines.size()), 0.5) << "on the last line";
    EXPECT_LT(f->getCaret()->getPositionX(), 150 + 140 + 1) << "inside the box";
    insertTextInput("好");
    // The character takes three bytes in UTF-8, so the last three bytes of the string are
    // compared.
    EXPECT_EQ(f->getString().substr(f->getString().size() - 3), "好");
}

TEST_F(KeyboardTest, TheCaretStandsAfterTheTextWhileTypingAndBlinks) {
    Screen form(*scene);
    auto f = form.field(300);
    f->setPlaceHolder("请输入账户名");
    // Reads the position anew on each call, since the caret moves with every change of the text.
    auto caretX = [&] { return f->getCaret()->getPositionX(); };
    EXPECT_FALSE(f->isCaretShown());
    EXPECT_FALSE(f->getCaret()->isVisible());

    h.tap(f);
    ASSERT_TRUE(f->isCaretShown());
    EXPECT_TRUE(f->getCaret()->isVisible());
    // Measured while the field is empty, when the renderer holds the placeholder; after the first
    // insertion the same call gives the width of the typed text.
    float placeholderHalf = f->getRenderer()->getContentSize().width / 2;
    ASSERT_GT(placeholderHalf, 0);
    // The placeholder is centred too, so its left end lies half its width before 150: for a width
    // of 132 the caret belongs at 84.
    EXPECT_NEAR(caretX(), 150 - placeholderHalf, 1.5) << "before the placeholder while the field is empty";
    EXPECT_GT(f->getCaret()->getContentSize().height, 10);
    EXPECT_LE(f->getCaret()->getContentSize().height, 40);

    insertTextInput("ab");
    float two = caretX();
    EXPECT_NEAR(two, 150 + f->getRenderer()->getContentSize().width / 2, 1.5) << "right after the text";
    insertTextInput("cd");
    EXPECT_GT(caretX(), two);
    // Two characters in and two out give "ab" again, so the caret must return to the same x; the
    // tolerance can be far tighter than where it is compared with a measured width.
    f->deleteBackward();
    f->deleteBackward();
    EXPECT_NEAR(caretX(), two, 0.01);
    // The string stays "ab" but masks are drawn, so the caret has to follow the width of what is
    // displayed and not that of the string.
    f->setPasswordEnabled(true);
    EXPECT_NEAR(caretX(), 150 + f->getRenderer()->getContentSize().width / 2, 1.5) << "after the masks";

    // It blinks, and comes back on at once when the text changes.
    h.stepSeconds(TextField::kCaretBlinkSeconds + 0.02f);
    // The extra 0.02 puts the clock just past the switch. It carries over, so the next two steps
    // can be exactly one blink long: off, on, off.
    EXPECT_FALSE(f->getCaret()->isVisible());
    h.stepSeconds(TextField::kCaretBlinkSeconds);
    EXPECT_TRUE(f->getCaret()->isVisible());
    h.stepSeconds(TextField::kCaretBlinkSeconds);
    // An assertion that stops the test, because the insertion below proves something only if the
    // caret is off at that moment.
    ASSERT_FALSE(f->getCaret()->isVisible());
    insertTextInput("e");
    EXPECT_TRUE(f->getCaret()->isVisible());

    // Typing elsewhere, or the field leaving the stage, takes it away for good.
    auto g = form.field(200);
    h.tap(g);
    EXPECT_FALSE(f->isCaretShown());
    EXPECT_FALSE(f->getCaret()->isVisible());
    EXPECT_TRUE(g->isCaretShown());
    form.layer->removeFromParent();
    EXPECT_FALSE(g->isCaretShown());
    // Long enough for several blinks, to show that the blinking does not bring the caret back on a
    // removed field.
    h.stepSeconds(2);
    EXPECT_FALSE(g->getCaret()->isVisible());
}

TEST_F(KeyboardTest, KeyButtonsArePressedAsATapWouldWhileTheyTakeTouches) {
    Screen dialog(*scene);
    std::vector<std::string> events;
    // Both buttons lie on the same spot, where a touch could reach only the upper one; a key must
    // therefore find its button by the role it was given, not by position.
    auto button = [&](const char* name) {
        auto b = Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setSize({120, 50});
        b->setPosition(568, 200);
        b->setTouchEnabled(true);
        b->addTouchEventListener([&events, name](Widget* w, TouchEventType t) {
            // The highlight is read inside the listener, so " down" proves that the button already
            // looked pressed when BEGAN arrived.
            if (t == TouchEventType::BEGAN) events.push_back(std::string(name) + (w->isHighlighted() ? " down" : " ?"));
            if (t == TouchEventType::ENDED) events.push_back(std::string(name) + " tap");
        });
        dialog.group->addWidget(b);
        return b;
    };
    auto ok = button("ok"), cancel = button("cancel");
    // The first button answers Return, the second Escape; Tab belongs to neither and is left
    // unused.
    setKeyButtons(*dialog.layer, ok, cancel);
    // Calls the layer directly, without the key dispatcher, so only the layer's own handling is
    // tested.
    auto key = [&](Key k) { return dialog.layer->onKeyPressed({k}); };

    EXPECT_TRUE(key(Key::Return));
    EXPECT_FALSE(ok->isHighlighted());
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_FALSE(key(Key::Tab));
    EXPECT_EQ(events, (std::vector<std::string>{"ok down", "ok tap", "cancel down", "cancel tap"}));

    // A button that would take no tap now takes no key either.
    events.clear();
    cancel->setVisible(false);
    ok->setTouchEnabled(false);
    EXPECT_FALSE(key(Key::Escape));
    EXPECT_FALSE(key(Key::Return));
    // Touch is switched on again first, so that the refusal below can only come from the disabled
    // root above the button.
    ok->setTouchEnabled(true);
    dialog.group->getRootWidget()->setEnabled(false);
    EXPECT_FALSE(key(Key::Return));
    dialog.group->getRootWidget()->setEnabled(true);
    ok->removeFromParent();
    // This was the test's own reference. The layer's key buttons must not own the button, or
    // Return would still press one that has left the screen.
    ok.reset();
    EXPECT_FALSE(key(Key::Return)) << "a button gone is not kept alive";
    EXPECT_TRUE(events.empty());
}

}  // namespace
