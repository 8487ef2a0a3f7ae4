// Input through the real window: mouse presses mapped through the letterbox into design space (a
// press in the border reaches nobody, a press on a button's centre taps it), drags, and text typed into
// a field through SDL text input with its maximum length and IME composition, the caret drawn in the
// field being typed in, and Tab and Escape from the keyboard.
#ifdef CLIENT_HAVE_SDL
#include "host/ui/Button.h"
#include "host/ui/TextField.h"
#include "host/ui/TextInput.h"
#include "host/ui/TouchGroup.h"
#include "sdl_fixture.h"

namespace sdltest {
namespace {

using host::TouchPhase;
using host::Vec2;

struct Recorded {
    TouchPhase phase;
    Vec2 at;
};

class SdlInputTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 800 x 700 against a 1136 x 640 design: bands of about 125 pixels above and below.
        backend_->setWindowSize(800, 700);
        scene_ = host::Scene::create();
        // A modal layer under everything that claims every touch it is given.
        modal_ = host::Layer::create();
        modal_->registerScriptTouchHandler(
            [this](TouchPhase ph, Vec2 p) {
                seen_.push_back({ph, p});
                return true;
            },
            100, true);
        modal_->setTouchEnabled(true);
        scene_->addChild(modal_);
        group_ = host::ui::TouchGroup::create(-10);
        scene_->addChild(group_);
        button_ = host::ui::Button::create("Image/Missing/btn_ok.png");
        button_->ignoreContentAdaptWithSize(false);
        button_->setSize({200, 80});
        button_->setPosition({568, 320});
        button_->setTouchEnabled(true);
        button_->addTouchEventListener([this](host::ui::Widget*, host::ui::TouchEventType t) {
            if (t == host::ui::TouchEventType::ENDED) ++taps_;
        });
        group_->addWidget(button_);
        host::Director::getInstance().runWithScene(scene_);
        shoot();  // the scene enters and its handlers register
    }

    host::ScenePtr scene_;
    host::LayerPtr modal_;
    std::shared_ptr<host::ui::TouchGroup> group_;
    std::shared_ptr<host::ui::Button> button_;
    std::vector<Recorded> seen_;
    int taps_ = 0;
};

TEST_F(SdlInputTest, PressInTheBorderReachesNobodyAndPressOnTheButtonCentreTapsIt) {
    auto& d = host::Director::getInstance();
    ASSERT_GT(d.getViewport().origin.y, 100);

    struct Case {
        const char* what;
        SDL_Point at;
        int taps;
        std::size_t modalTouches;
    };
    const Case cases[] = {
        {"top border", {400, 30}, 0, 0},
        {"bottom border", {400, 690}, 0, 0},
        {"button centre", toWindow(button_->getWorldCenter()), 1, 0},
        {"inside the design area, off the button", toWindow({100, 100}), 0, 2},
    };
    for (const auto& c : cases) {
        taps_ = 0;
        seen_.clear();
        click(c.at);
        EXPECT_EQ(taps_, c.taps) << c.what;
        EXPECT_EQ(seen_.size(), c.modalTouches) << c.what;
    }
    // The modal layer got the press at the design point of the window pixel.
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
    EXPECT_NEAR(seen_[0].at.x, 100, 1.5);
    EXPECT_NEAR(seen_[0].at.y, 100, 1.5);
}

TEST_F(SdlInputTest, DragMovesAndLosingFocusCancels) {
    SDL_Point from = toWindow({100, 100}), to = toWindow({300, 200});
    pushMouse(SDL_MOUSEBUTTONDOWN, from);
    pushMouse(SDL_MOUSEMOTION, to);
    backend_->pollEvents();
    // Focus goes while the button is held: the touch is cancelled, the release that follows is ignored.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(backend_->window());
    backend_->handleEvent(e);
    pushMouse(SDL_MOUSEBUTTONUP, to);
    backend_->pollEvents();
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen_[1].phase, TouchPhase::Moved);
    EXPECT_NEAR(seen_[1].at.x, 300, 1.5);
    EXPECT_NEAR(seen_[1].at.y, 200, 1.5);
    EXPECT_EQ(seen_[2].phase, TouchPhase::Cancelled);
}

TEST_F(SdlInputTest, FingersAreTouchesInDesignSpace) {
    // Finger positions are fractions of the window.
    auto finger = [&](Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 42;
        e.tfinger.x = p.x / 800.0f;
        e.tfinger.y = p.y / 700.0f;
        e.tfinger.windowID = SDL_GetWindowID(backend_->window());
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, {400, 20});  // in the border: nobody
    finger(SDL_FINGERUP, {400, 20});
    backend_->pollEvents();
    EXPECT_TRUE(seen_.empty());
    finger(SDL_FINGERDOWN, toWindow({200, 150}));
    finger(SDL_FINGERMOTION, toWindow({220, 150}));
    finger(SDL_FINGERUP, toWindow({220, 150}));
    backend_->pollEvents();
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
    EXPECT_NEAR(seen_[0].at.x, 200, 1.5);
    EXPECT_NEAR(seen_[0].at.y, 150, 1.5);
    EXPECT_EQ(seen_[2].phase, TouchPhase::Ended);
    EXPECT_NEAR(seen_[2].at.x, 220, 1.5);
    finger(SDL_FINGERDOWN, toWindow(button_->getWorldCenter()));
    finger(SDL_FINGERUP, toWindow(button_->getWorldCenter()));
    backend_->pollEvents();
    EXPECT_EQ(taps_, 1);
}

TEST_F(SdlInputTest, TextFieldTypesThroughSdlTextInputWithinItsMaximumLength) {
    auto field = host::ui::TextField::create("名字", "", 24);
    field->setSize({300, 40});
    field->setPosition({568, 500});
    field->setTouchEnabled(true);
    field->setMaxLength(4);
    group_->addWidget(field);
    shoot();
    click(toWindow(field->getWorldCenter()));
    ASSERT_TRUE(field->isAttachedWithIME());
    ASSERT_TRUE(backend_->isTextInputActive());
    EXPECT_TRUE(SDL_IsTextInputActive());

    auto compose = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        e.edit.windowID = SDL_GetWindowID(backend_->window());
        SDL_strlcpy(e.edit.text, text, sizeof e.edit.text);
        e.edit.start = static_cast<Sint32>(SDL_strlen(text));
        SDL_PushEvent(&e);
        backend_->pollEvents();
    };

    // Composition shows in the window but is not text yet.
    compose("zhong");
    EXPECT_EQ(backend_->composition(), "zhong");
    EXPECT_EQ(field->getString(), "");
    shoot();
    typeText("中文");
    EXPECT_EQ(backend_->composition(), "");
    typeText("测试一下");
    EXPECT_EQ(field->getString(), "中文测试");
    pressKey(SDLK_BACKSPACE);
    EXPECT_EQ(field->getString(), "中文测");
    pressKey(SDLK_RETURN);
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(backend_->isTextInputActive());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(field->getString(), "中文测");
}

TEST_F(SdlInputTest, TheCaretShowsInTheFieldBeingTypedInAndTabAndEscapeComeFromTheKeyboard) {
    auto makeField = [&](const char* placeholder, float y) {
        auto f = host::ui::TextField::create(placeholder, "", 24);
        f->ignoreContentAdaptWithSize(false);
        f->setSize({300, 40});
        f->setPosition({568, y});
        group_->addWidget(f);
        return f;
    };
    auto account = makeField("请输入账户名", 520), password = makeField("请输入密码", 440);
    std::vector<host::Key> handled;
    host::Director::getInstance().getKeyDispatcher().setHandler([&](const host::KeyEvent& e) {
        handled.push_back(e.key);
        return true;
    });
    // White pixels where a field's caret stands (text and placeholder are grey or apart from it).
    const Px white{255, 255, 255, 255};
    auto caretPixels = [&](const Shot& shot, const host::ui::TextField& f) {
        SDL_Rect r = windowRect(*f.getCaret());
        r.x -= 1;
        r.w += 2;
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) n += near(shot.at(x, y), white, 40);
        return n;
    };

    Shot idle = shoot();
    EXPECT_EQ(caretPixels(idle, *password), 0);
    click(toWindow(account->getWorldCenter()));
    typeText("win01");
    Shot typing = shoot();
    ASSERT_EQ(account->getString(), "win01");
    EXPECT_GT(caretPixels(typing, *account), 8) << "a caret after the typed text";
    EXPECT_EQ(caretPixels(typing, *password), 0);

    pressKey(SDLK_TAB);
    EXPECT_EQ(host::ui::attachedTextField(), password.get());
    Shot moved = shoot();
    EXPECT_GT(caretPixels(moved, *password), 8) << "the caret moved with Tab, before the placeholder";
    pressKey(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(host::ui::attachedTextField(), account.get());

    // Return and Escape reach the game's handler once per press, a held key only once.
    pressKey(SDLK_ESCAPE);
    pressKey(SDLK_ESCAPE, KMOD_NONE, 1);
    pressKey(SDLK_KP_ENTER);
    EXPECT_EQ(handled, (std::vector<host::Key>{host::Key::Escape, host::Key::Return}));
    EXPECT_FALSE(backend_->isTextInputActive()) << "Return ended the typing";
}

}  // namespace
}  // namespace sdltest
#endif  // CLIENT_HAVE_SDL
