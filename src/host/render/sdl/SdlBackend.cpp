/*
 * Runs the game in an SDL window. The create function builds window, renderer, painter and bridges
 * in dependency order, and the destructor takes them down in reverse need. Each turn of runLoop
 * polls events, which become touches, keys or text for the director and the attached field, and
 * then calls the director's main loop; render draws the scene, an unfinished IME text and, on
 * request, a screenshot. Positions pass through three spaces: window coordinates, frame pixels and
 * the design space. The list of active touches ties each move or end to a press that was accepted.
 */
#include "host/render/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "host/Clock.h"
#include "host/ErrorBoundary.h"
#include "host/HostLog.h"
#include "host/Keyboard.h"
#include "host/RenderTexture.h"
#include "host/render/sdl/SdlDrawers.h"
#include "host/ui/TextInput.h"

namespace host::sdl {

namespace {

// Accepts a number only when it fills the whole text: "60" passes, while "60fps" and an empty text
// fail. The output may already hold 60 in the second case, so callers must look at the result
// first.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The index of SDL's software renderer among its drivers, or -1 (SDL's first that fits) when it
// has none of that name.
int softwareDriver() {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

// GL_RENDERER of the context an OpenGL renderer has just made current; "" for other renderers.
std::string glRendererOf(const SDL_RendererInfo& info) {
    // The prefix test takes in both "opengl" and "opengles2". A current context is needed, because
    // GL calls without one have no defined result.
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    // The function is looked up at run time, so the program need not link against an OpenGL
    // library.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

RendererFacts factsOf(SDL_Renderer* renderer) {
    RendererFacts f;
    SDL_RendererInfo info;
    // A null renderer or a failed query returns the default facts, where made is false, and
    // chooseRenderer reads that as no accelerated renderer.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return f;
    f.made = true;
    f.driver = info.name ? info.name : "";
    f.softwareFlag = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    f.glRenderer = glRendererOf(info);
    return f;
}

}  // namespace

// Connects the text fields' input hook to SDL text input: a field attached opens it over the field and
// typed text goes to the field (which applies its maximum length).
class TextFieldBridge : public ui::TextInputHost {
public:
    explicit TextFieldBridge(SdlBackend& b) : b_(b) { ui::setTextInputHost(this); }
    ~TextFieldBridge() override {
        // The hook is cleared only while it still points here, so a bridge installed later is not
        // disconnected by the end of an older one.
        if (!processExiting() && ui::getTextInputHost() == this) ui::setTextInputHost(nullptr);
    }
    void beginTextInput(const Rect& area) override {
        TextInputSink sink;
        // No compose callback is set, so text still being composed does not reach the field;
        // render draws it in a box instead.
        sink.insert = [](const std::string& t) { ui::insertTextInput(t); };
        b_.startTextInput(area, std::move(sink));
    }
    void endTextInput() override { b_.stopTextInput(); }

private:
    SdlBackend& b_;
};

// Render textures as SDL target textures: nodes visited into one are drawn in its pixel space (the
// design space of its size, origin bottom-left); the texture is then drawn by its sprite.
class RenderTextureBridge : public RenderTextureBackend {
public:
    explicit RenderTextureBridge(SdlBackend& b) : b_(b) {}
    void clear(RenderTexture& rt, Color4B c) override {
        into(rt, [&](int, int) {
            SDL_SetRenderDrawColor(b_.renderer(), c.r, c.g, c.b, c.a);
            SDL_RenderClear(b_.renderer());
        });
    }
    void draw(RenderTexture& rt, Node& node) override {
        into(rt, [&](int w, int h) {
            // Flips the y axis, since design space counts upwards and pixels count downwards: with
            // h = 256, y = 0 maps to 256 and y = 256 to 0.
            AffineTransform base{1, 0, 0, -1, 0, static_cast<float>(h)};
            // A node with a parent is drawn where it stands in the world, so the parent's
            // transform joins the base; a free node uses its own position in the texture.
            if (Node* parent = node.getParent()) base = base.concat(parent->getNodeToWorldTransform());
            b_.painter().drawSubtree(node, base, SDL_Rect{0, 0, w, h});
        });
    }
    bool save(RenderTexture& rt, const std::string& path) override {
        bool ok = false;
        into(rt, [&](int w, int h) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (!s) return;
            // SDL reads from the current render target, so this has to happen inside into, while
            // the texture is the target.
            if (SDL_RenderReadPixels(b_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0) {
                std::string lower = path;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char ch) { return std::tolower(ch); });
                // The extension decides the format without regard to case; any name other than
                // .jpg or .jpeg is written as PNG.
                bool jpg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
                ok = (jpg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str())) == 0;
            }
            SDL_FreeSurface(s);
        });
        if (!ok) warn("render texture cannot be saved: " + path);
        return ok;
    }

private:
    template <class F>
    void into(RenderTexture& rt, F fn) {
        // Makes the texture the render target, runs fn with its pixel size and then restores the
        // previous target, so a draw made in the middle of another one does not redirect it. When
        // there is no target texture or SDL refuses it, fn is not run; save relies on this to
        // report failure.
        const TexturePtr& tex = rt.getTexture();
        SDL_Texture* t = b_.textures().target(tex);
        if (!t) return;
        SDL_Renderer* r = b_.renderer();
        SDL_Texture* old = SDL_GetRenderTarget(r);
        if (SDL_SetRenderTarget(r, t) != 0) return;
        fn(tex->getPixelsWide(), tex->getPixelsHigh());
        SDL_SetRenderTarget(r, old);
    }
    SdlBackend& b_;
};

// Returns null on failure, with the reason in error if given. What was already made is released by
// the destructor of b, which is why the ownership flags are set directly after each step that
// succeeds.
std::unique_ptr<SdlBackend> SdlBackend::create(const SdlOptions& o, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<SdlBackend>();
    };
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Linear filtering; SDL reads this hint when a texture is created, so it must be set before
    // the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Touches are read as touches; the mouse events SDL makes from them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("SDL video cannot start: ") + SDL_GetError());
    b->ownsVideo_ = true;
    // Without a display SDL falls back to a driver that draws nowhere; only asked for by name is that a window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
        return fail("no display can be opened");
    // Only PNG is checked, and its absence is a warning: the window still opens.
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0)
        warn(std::string("SDL2_image without PNG support: ") + IMG_GetError());
    b->imageReady_ = true;

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The shown flag is taken out as well, so that the two opposite flags are not both passed.
    if (o.hidden) flags = (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN;
    int w = o.width > 0 ? o.width : kDefaultFrameWidth, h = o.height > 0 ? o.height : kDefaultFrameHeight;
    b->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!b->window_) return fail(std::string("window cannot open: ") + SDL_GetError());
    const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (o.renderer != RendererMode::Software) {
        // Created first and inspected afterwards, because whether OpenGL runs on the processor
        // shows only once a context exists. Software mode skips this and leaves the facts at their
        // defaults.
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        b->facts_ = factsOf(b->renderer_);
    }
    if (chooseRenderer(o.renderer, b->facts_) == RendererKind::Software) {
        // A window can have one renderer at a time, so the rejected one has to go before the
        // software one is made.
        if (b->renderer_) SDL_DestroyRenderer(b->renderer_);
        // The window's pixels go to the display as they are, not through OpenGL once more.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->renderer_ = SDL_CreateRenderer(b->window_, softwareDriver(), SDL_RENDERER_SOFTWARE | vsync);
        // The second attempt leaves out vsync, in case that was what the first one failed on.
        if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, softwareDriver(), SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) return fail(std::string("renderer cannot start: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);

    b->clearColor_ = o.clearColor;
    b->text_.init(o.fontPath);
    // The texture store gets its renderer before the painter is built on both, and the drawers are
    // installed into the finished painter.
    b->textures_.setRenderer(b->renderer_);
    b->textures_.setBudget(o.textureBudget);
    b->painter_ = std::make_unique<Painter>(b->renderer_, b->text_, b->textures_);
    installDrawers(*b->painter_);
    installTextMeasurer(b->text_);
    // SDL can start with text input already on; it is switched off until a field asks for it.
    SDL_StopTextInput();
    b->textBridge_ = std::make_unique<TextFieldBridge>(*b);
    b->renderTextures_ = std::make_shared<RenderTextureBridge>(*b);
    RenderTexture::setBackend(b->renderTextures_);
    watchProcessExit();
    // Gives the director the real output size before the first frame, without waiting for a resize
    // event.
    b->syncFrameSize();
    return b;
}

// Whatever holds SDL textures goes before the renderer, since destroying a renderer frees its
// textures and later calls on them would use dead pointers. The renderer goes before its window,
// and the SDL subsystems come last.
SdlBackend::~SdlBackend() {
    uninstallTextMeasurer();
    textBridge_.reset();
    // Render textures go back to recording only (while this backend is the one installed).
    if (renderTextures_ && renderTextures_.use_count() > 1 && !processExiting()) RenderTexture::setBackend(nullptr);
    renderTextures_.reset();
    stopTextInput();
    painter_.reset();
    textures_.clear();
    text_.clearTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (imageReady_) IMG_Quit();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Gives null when the director has no backend or one of another type, such as the headless one.
SdlBackend* SdlBackend::current() { return dynamic_cast<SdlBackend*>(Director::getInstance().getBackend()); }

const char* SdlBackend::rendererName() const {
    static SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

void SdlBackend::syncFrameSize() {
    int w = 0, h = 0;
    // The output size is in pixels and is preferred; the window size serves when the renderer
    // cannot tell or reports nothing usable.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    Director::getInstance().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
}

void SdlBackend::setWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    // The director learns the new size at once, so code after this call does not work with the old
    // one.
    syncFrameSize();
}

Vec2 SdlBackend::windowToFrame(float x, float y) const {
    // Window coordinates to renderer pixels (they differ on high-density screens).
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // A window 800 wide with 1600 output pixels gives a factor of 2, so x = 100 becomes 200. When
    // either size is unknown the factor is 1.
    float kx = ww > 0 && pw > 0 ? static_cast<float>(pw) / ww : 1;
    float ky = wh > 0 && ph > 0 ? static_cast<float>(ph) / wh : 1;
    return {x * kx, y * ky};
}

// Passes a touch to the dispatcher in design coordinates. Only a press that began inside the
// design area enters activeTouches_, and moves and ends of other ids are ignored, so the game does
// not see an end without a beginning. A second press with an id still active is dropped too.
void SdlBackend::touch(TouchPhase phase, Vec2 framePoint, int id) {
    Director& d = Director::getInstance();
    Vec2 p = d.convertFrameToDesign(framePoint);
    TouchDispatcher& td = d.getTouchDispatcher();
    auto active = std::find(activeTouches_.begin(), activeTouches_.end(), id);
    switch (phase) {
        case TouchPhase::Began:
            // A press in the letterbox border is outside the game: it reaches nobody.
            if (!d.isInsideDesign(p) || active != activeTouches_.end()) return;
            // The list is changed before the dispatcher is called, here and when a touch ends, so
            // game code that comes back into this backend finds it up to date and the iterator is
            // no longer needed.
            activeTouches_.push_back(id);
            td.touchBegan(p, id);
            break;
        case TouchPhase::Moved:
            if (active != activeTouches_.end()) td.touchMoved(p, id);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // There is no test of the position here: a touch that began inside must also end when
            // it is released over the border.
            if (active == activeTouches_.end()) return;
            activeTouches_.erase(active);
            if (phase == TouchPhase::Ended)
                td.touchEnded(p, id);
            else
                td.touchCancelled(p, id);
            break;
    }
}

// SDL's finger ids can be large, so each finger gets the smallest free number from 1 up: with 1
// and 3 in use, the next is 2. Without create an unknown finger gives -1, which the caller skips.
int SdlBackend::fingerTouchId(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, i] : fingers_) taken = taken || i == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

// Returns false when the window is to close and true for everything else, including events it does
// not use.
bool SdlBackend::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                syncFrameSize();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // Touches in progress cannot end normally once the window has lost the pointer.
                auto ids = activeTouches_;
                // Loops over a copy, because each cancel erases its id from activeTouches_. The
                // position outside the frame does no harm, as a cancel is not tested against the
                // design area.
                for (int id : ids) touch(TouchPhase::Cancelled, {-1, -1}, id);
                mouseDown_ = false;
                // Fingers still on the screen are forgotten, so their later moves and lifts find
                // no id and are ignored until a new press.
                fingers_.clear();
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Set even when the press lands in the border and is refused; the moves that follow
            // are then stopped by the active list in touch.
            mouseDown_ = true;
            touch(TouchPhase::Began, windowToFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                  kMouseTouchId);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touch(TouchPhase::Moved, windowToFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                  kMouseTouchId);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touch(TouchPhase::Ended, windowToFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                  kMouseTouchId);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // Finger positions come as fractions of the window, so they are scaled up first: 0.5
            // in a window 800 wide is 400, which is then converted to frame pixels.
            Vec2 fp = windowToFrame(e.tfinger.x * ww, e.tfinger.y * wh);
            // Only a press may create an id. A move or lift left over from before a lost focus
            // gets -1.
            int id = fingerTouchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                touch(TouchPhase::Began, fp, id);
            } else if (e.type == SDL_FINGERMOTION) {
                touch(TouchPhase::Moved, fp, id);
            } else {
                touch(TouchPhase::Ended, fp, id);
                // Frees the number for the next finger, after the end has been delivered under it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so the box disappears and keys reach the game
            // again, even when no field takes the text.
            composition_.clear();
            if (textActive_ && textSink_.insert) {
                std::string t = e.text.text;
                guard("text input", [&] { textSink_.insert(t); });
            }
            break;
        case SDL_TEXTEDITING:
            if (textActive_) {
                // Stored whether or not the sink has a compose callback, since both render and the
                // key handling below look at it.
                composition_ = e.edit.text;
                int cursor = e.edit.start;
                if (textSink_.compose) guard("text composition", [&] { textSink_.compose(composition_, cursor); });
            }
            break;
        case SDL_KEYDOWN: {
            // While the IME composes, its keys are its own.
            if (textActive_ && !composition_.empty()) break;
            // Only these few keys are passed on as keys; printable characters arrive as text input
            // events instead.
            std::optional<Key> key;
            switch (e.key.keysym.sym) {
                case SDLK_TAB: key = Key::Tab; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: key = Key::Return; break;
                case SDLK_ESCAPE: key = Key::Escape; break;
                case SDLK_BACKSPACE: key = Key::Backspace; break;
                default: break;
            }
            // A held Return or Escape presses once; held Backspace and Tab repeat.
            if (!key || (e.key.repeat && (*key == Key::Return || *key == Key::Escape))) break;
            KeyEvent ke{*key, (e.key.keysym.mod & KMOD_SHIFT) != 0};
            Director::getInstance().getKeyDispatcher().keyPressed(ke);
            break;
        }
        default: break;
    }
    return true;
}

bool SdlBackend::pollEvents() {
    // The handler is called before open is tested, so events queued behind a close request are
    // still handled and one false result is kept to the end.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = handleEvent(e) && open;
    return open;
}

// Opening for another field simply replaces the sink and the rectangle and drops a half-composed
// text, so a stop in between is not needed.
void SdlBackend::startTextInput(Rect r, TextInputSink sink) {
    textSink_ = std::move(sink);
    textActive_ = true;
    textRect_ = r;
    composition_.clear();
    // The IME candidate window goes next to the field: its rectangle in window coordinates (frame
    // pixels divided back where the screen is high-density).
    Director& d = Director::getInstance();
    float s = d.getFrameScale();
    Rect vp = d.getViewport();
    float h = d.getWinSize().height;
    // Converting the point (1, 1) yields the pixel factors themselves, which are divided out
    // below.
    Vec2 k = windowToFrame(1, 1);
    float kx = k.x > 0 ? k.x : 1, ky = k.y > 0 ? k.y : 1;
    // Goes from design units to frame pixels to window coordinates. With scale 2, viewport origin
    // x = 10 and factor 2, a left edge of 100 becomes (10 + 200) / 2 = 105. The top edge is
    // measured down from the design height, because window coordinates start at the top.
    SDL_Rect ir{static_cast<int>((vp.origin.x + r.getMinX() * s) / kx),
                static_cast<int>((vp.origin.y + (h - r.getMaxY()) * s) / ky), static_cast<int>(r.size.width * s / kx),
                static_cast<int>(r.size.height * s / ky)};
    SDL_SetTextInputRect(&ir);
    SDL_StartTextInput();
}

void SdlBackend::stopTextInput() {
    // Makes repeated calls harmless; the destructor may come here after the field has already
    // closed its input.
    if (!textActive_) return;
    textActive_ = false;
    textSink_ = {};
    composition_.clear();
    SDL_StopTextInput();
}

// Only notes the path; the picture is taken at the end of the next render. Clearing the result
// keeps an earlier success from counting for this request.
void SdlBackend::requestScreenshot(const std::string& path) {
    screenshotPath_ = path;
    screenshotOk_ = false;
}

// Returns a surface that the caller must free, or null when the size or the pixels cannot be had.
SDL_Surface* SdlBackend::readPixels() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // A clip rectangle left by the drawing is removed first, so that the whole output is in play.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        warn(std::string("window pixels cannot be read: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Draws one frame in a fixed order: scene, composition box, screenshot, present, and then the
// frame ends of the text and texture stores. A null scene still gives a painted background.
void SdlBackend::render(Scene* scene) {
    Director& d = Director::getInstance();
    Rect vp = d.getViewport();

    if (scene && scene != lastScene_) {
        // Labels made before the real fonts were installed are laid out again once.
        lastScene_ = scene;
        relayoutLabels(scene);
        // Remembers the frame of the switch. Another switch before the wait is over moves this
        // mark, and the wait starts again.
        sceneSwitchFrame_ = textures_.frame();
        releasePending_ = true;
    } else if (releasePending_ && textures_.frame() >= sceneSwitchFrame_ + kSceneSettleFrames) {
        // The new scene has drawn: what the old one alone used goes.
        releasePending_ = false;
        // The delay lets the new scene use its textures first; released at once, those shared with
        // the old scene would have to be loaded again.
        textures_.releaseUnusedSince(sceneSwitchFrame_);
    }
    // Black borders and the clear colour behind the scene, painted by the painter before the first
    // drawing (and left out where that drawing covers them).
    painter_->beginFrame(vp, d.getFrameScale(), d.getWinSize().height, clearColor_);
    if (scene) painter_->drawTree(scene);
    if (textActive_ && !composition_.empty()) {
        // The text being composed, in a box over the field, until the IME commits it.
        DrawState ds = painter_->designState();
        // At least 120 wide so that a narrow field still shows some text, and placed with its
        // lower edge on the field's top edge.
        Rect box(textRect_.getMinX(), textRect_.getMaxY(), std::max(textRect_.size.width, 120.0f), 28);
        painter_->fillRect(ds, box, {250, 250, 240, 235});
        painter_->outlineRect(ds, box, {60, 60, 60, 255});
        painter_->drawText(ds, Rect(box.origin.x + 4, box.origin.y, box.size.width - 8, box.size.height), composition_,
                           18, {20, 20, 20}, TextAlign::Left, VAlign::Center);
    }
    painter_->endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);

    if (!screenshotPath_.empty()) {
        // The request is taken out before the work, so it is served once whether or not the file
        // can be written.
        std::string path = std::move(screenshotPath_);
        screenshotPath_.clear();
        // Read before presenting, because the contents of the back buffer are undefined
        // afterwards.
        SDL_Surface* s = readPixels();
        screenshotOk_ = s && IMG_SavePNG(s, path.c_str()) == 0;
        if (!screenshotOk_) warn("screenshot cannot be written: " + path + ": " + SDL_GetError());
        if (s) SDL_FreeSurface(s);
    }
    SDL_RenderPresent(renderer_);
    text_.endFrame();
    textures_.endFrame();
}

// ---------------------------------------------------------------- command line and run loop

bool parseRunArgs(std::vector<std::string>& args, SdlOptions& sdl, RunOptions& run, std::string* error) {
    auto bad = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Collects the arguments not known here, in their order, and replaces args with them at the
    // end, so the caller can parse the remainder itself. On an error args is untouched, though
    // options read before it stay set.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--screenshot" && a != "--fps" && a != "--font") {
            rest.push_back(a);
            continue;
        }
        // Each of the three options takes the next argument as its value, so one at the end of the
        // line or followed by an empty text is an error.
        if (i + 1 >= args.size() || args[i + 1].empty()) return bad(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--screenshot") {
            run.screenshotPath = v;
        } else if (a == "--fps") {
            // The lower bound also keeps the frame time in runLoop finite.
            if (!parseInt(v, run.maxFps) || run.maxFps < 1) return bad("--fps needs a rate of at least 1");
        } else {
            sdl.fontPath = v;
        }
    }
    args = std::move(rest);
    return true;
}

// Returns 0 after a normal end, including a closed window, and 1 when the backend is not SDL or a
// requested screenshot was not written.
int runLoop(const RunOptions& run) {
    Director& d = Director::getInstance();
    SdlBackend* b = SdlBackend::current();
    if (!b) {
        warn("the desktop run loop needs the SDL backend");
        return 1;
    }
    // Checked after each frame, so the frame in which the game asks to end is still completed.
    auto stopped = [&] { return d.isEnding() || (run.stop && run.stop()); };
    if (!run.screenshotPath.empty()) {
        // A fixed step, so that the picture does not depend on how fast the machine is.
        int frames = std::max(1, run.frames);
        for (int i = 0; i < frames; ++i) {
            if (!b->pollEvents()) break;
            // Requested just before the last frame, which render then saves: with 10 frames, nine
            // run first and the tenth is the picture. If the window closes earlier, no request is
            // made.
            if (i == frames - 1) b->requestScreenshot(run.screenshotPath);
            d.mainLoop(run.fixedDt);
            if (stopped()) break;
        }
        if (!b->lastScreenshotOk()) {
            warn("no screenshot was written: " + run.screenshotPath);
            return 1;
        }
        return 0;
    }
    const double minFrame = 1.0 / std::max(1, run.maxFps);
    double last = clock::monotonicSeconds();
    // A frame count of 0 or less runs without a limit.
    for (long f = 0; run.frames <= 0 || f < run.frames; ++f) {
        if (!b->pollEvents()) break;
        double now = clock::monotonicSeconds();
        float dt = clock::frameStep(now, last);
        last = now;
        d.mainLoop(dt);
        if (stopped()) break;
        // Vsync paces the frames where the display does; the cap holds where it does not.
        double spent = clock::monotonicSeconds() - now;
        // At 60 frames a second the minimum is about 16.67 ms; a frame that took 5 ms waits 11 ms,
        // because the cast drops the fraction.
        if (spent < minFrame) SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000.0));
    }
    return 0;
}

}  // namespace host::sdl
