// Desktop backend: an SDL2 window showing the design area fitted show-all with black letterbox
// borders, drawing the running scene, turning mouse, touch and text input into host input, and
// writing screenshots. Owned by the director like any backend; SDL is set up and torn down with it.
// Tab, Return, Escape and Backspace go to the director's key dispatcher (host/Keyboard.h).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Director.h"
#include "host/render/RendererChoice.h"
#include "host/render/sdl/SdlPainter.h"
#include "host/render/sdl/SdlText.h"
#include "host/render/sdl/SdlTextures.h"

namespace host::sdl {

inline constexpr int kDefaultFrameWidth = 1136;
inline constexpr int kDefaultFrameHeight = 640;
// Touch id of the mouse; fingers get 1, 2, ...
inline constexpr int kMouseTouchId = 0;

struct SdlOptions {
    int width = kDefaultFrameWidth;
    int height = kDefaultFrameHeight;
    std::string title = "Client";
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    // SDL's accelerated renderer, or its software one with the painter's blending (see RendererChoice.h).
    RendererMode renderer = RendererMode::Automatic;
    std::string fontPath;            // the font setting; "" searches (see findFontPath)
    Color3B clearColor{18, 20, 28};  // the design area behind the scene; the borders are black
    // Bytes of image texels kept before the images not drawn for a while are let go.
    std::size_t textureBudget = kDefaultTextureBudget;
};

// Receives text typed while text input is open (from SDL text input and the IME).
struct TextInputSink {
    std::function<void(const std::string& utf8)> insert;               // committed text
    std::function<void(const std::string& utf8, int cursor)> compose;  // IME composition ("" when done)
};

class SdlBackend : public RenderBackend {
public:
    // Opens the window and renderer; null, with the reason in *error, when SDL cannot (no display).
    static std::unique_ptr<SdlBackend> create(const SdlOptions& options = {}, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* name() const override { return "sdl"; }
    // Reads every pending SDL event. False once the window is closed.
    bool pollEvents() override;
    void render(Scene* scene) override;
    // One event; false for a quit request.
    bool handleEvent(const SDL_Event& event);

    // Resizes the window (and the director's frame).
    void setWindowSize(int width, int height);
    void setClearColor(Color3B c) { clearColor_ = c; }

    // The next rendered frame is written to a PNG just before it is shown.
    void requestScreenshot(const std::string& path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    // Result of the last screenshot written (false when it failed or none was taken).
    bool lastScreenshotOk() const { return screenshotOk_; }
    // Copy of the window's pixels as last drawn (RGBA32); the caller frees it. Only valid between
    // drawing and presenting, so render() uses it for screenshots; tests read PNG files instead.
    SDL_Surface* readPixels();

    // Text input: opens SDL text input (and the IME) over a rectangle in design space.
    void startTextInput(Rect designRect, TextInputSink sink);
    void stopTextInput();
    bool isTextInputActive() const { return textActive_; }
    // The IME composition in progress ("" when none); drawn over the field until committed.
    const std::string& composition() const { return composition_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    Painter& painter() { return *painter_; }
    TextRenderer& text() { return text_; }
    TextureStore& textures() { return textures_; }
    const char* rendererName() const;
    // What SDL's accelerated renderer was found to be (nothing made when the software one was asked for).
    const RendererFacts& rendererFacts() const { return facts_; }
    bool softwareRenderer() const { return textures_.isSoftware(); }

    // The backend installed in the director, when it is this kind.
    static SdlBackend* current();

private:
    SdlBackend() = default;
    void syncFrameSize();
    Vec2 windowToFrame(float x, float y) const;
    void touch(TouchPhase phase, Vec2 framePoint, int id);
    int fingerTouchId(SDL_FingerID finger, bool create);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    RendererFacts facts_;
    TextRenderer text_;
    TextureStore textures_;
    std::unique_ptr<Painter> painter_;
    Color3B clearColor_;
    bool ownsVideo_ = false;
    bool imageReady_ = false;

    bool mouseDown_ = false;
    std::unordered_map<SDL_FingerID, int> fingers_;
    std::vector<int> activeTouches_;

    std::string screenshotPath_;
    bool screenshotOk_ = false;
    const Scene* lastScene_ = nullptr;
    // Frames a new scene draws before the images only the old one used are let go.
    static constexpr std::uint64_t kSceneSettleFrames = 3;
    std::uint64_t sceneSwitchFrame_ = 0;
    bool releasePending_ = false;

    bool textActive_ = false;
    TextInputSink textSink_;
    Rect textRect_;
    std::string composition_;
    std::unique_ptr<class TextFieldBridge> textBridge_;
    std::shared_ptr<class RenderTextureBridge> renderTextures_;
};

// Options of a desktop run.
struct RunOptions {
    std::string screenshotPath;  // --screenshot FILE: render, write the PNG and stop
    int frames = 0;              // with a screenshot, frames rendered before it (at least 1); else 0 runs
                                 // until the window closes, N stops after N frames
    float fixedDt = 1.0f / 60;   // frame time handed to the tick while taking a screenshot
    int maxFps = 60;             // --fps N: upper frame rate of a normal run
    std::function<bool()> stop;  // asked after every frame; true ends the run
};

// Takes --screenshot FILE, --fps N and --font PATH out of args (the rest stay, in order). False, with
// the reason in *error, for a missing or malformed value.
bool parseRunArgs(std::vector<std::string>& args, SdlOptions& sdl, RunOptions& run, std::string* error = nullptr);

// Drives the director's frames with the installed SDL backend: real elapsed seconds per frame (a
// stall counts as at most clock::kMaxFrameStep), capped at the upper frame rate, until the window closes,
// Director::end() or the stop hook; with a screenshot, exactly N frames at the fixed step, then the PNG. Returns the
// process exit code (1 when the backend is missing or the screenshot cannot be written).
int runLoop(const RunOptions& run);

}  // namespace host::sdl
