// Fixture of the desktop-backend tests: the window boot (one private X server for the program, a fresh
// director with the real SDL backend per test), screenshots read back as pixels.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Director.h"
#include "host/render/sdl/SdlBackend.h"
#include "sdl_boot.h"

namespace sdltest {

using sdlboot::server;
using sdlboot::serverProblem;

// The RGBA of a pixel of a surface in RGBA32.
struct Px {
    int r = 0, g = 0, b = 0, a = 0;
};

class Shot {
public:
    Shot() = default;
    explicit Shot(SDL_Surface* s) : s_(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
        if (s) SDL_FreeSurface(s);
    }
    ~Shot() {
        if (s_) SDL_FreeSurface(s_);
    }
    Shot(Shot&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Shot& operator=(Shot&& o) noexcept {
        std::swap(s_, o.s_);
        return *this;
    }
    bool ok() const { return s_ != nullptr; }
    int width() const { return s_ ? s_->w : 0; }
    int height() const { return s_ ? s_->h : 0; }
    Px at(int x, int y) const {
        if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {-1, -1, -1, -1};
        const Uint8* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels of a window rectangle that differ from a colour by more than tol in some channel.
    int countDiffering(SDL_Rect r, Px c, int tol = 8) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                Px p = at(x, y);
                if (std::abs(p.r - c.r) > tol || std::abs(p.g - c.g) > tol || std::abs(p.b - c.b) > tol) ++n;
            }
        return n;
    }

    // Pixels of a window rectangle that differ from the same pixels of another shot.
    int countChangedFrom(const Shot& other, SDL_Rect r, int tol = 12) const;
    // The sum over a window rectangle of each pixel's brightest channel.
    double brightness(SDL_Rect r) const {
        double sum = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                Px p = at(x, y);
                sum += std::max({p.r, p.g, p.b, 0});
            }
        return sum;
    }

    // The runs [begin, end) of window columns in a rectangle where some pixel's brightest channel exceeds
    // `above`, left to right: the glyphs of a light text over a darker plate.
    std::vector<std::pair<int, int>> brightRuns(SDL_Rect r, int above) const {
        std::vector<std::pair<int, int>> runs;
        for (int x = r.x; x < r.x + r.w; ++x) {
            bool lit = false;
            for (int y = r.y; y < r.y + r.h && !lit; ++y) {
                Px p = at(x, y);
                lit = std::max({p.r, p.g, p.b}) > above;
            }
            if (!lit) continue;
            if (!runs.empty() && runs.back().second == x)
                runs.back().second = x + 1;
            else
                runs.emplace_back(x, x + 1);
        }
        return runs;
    }

private:
    SDL_Surface* s_ = nullptr;
};

inline bool near(Px p, Px q, int tol = 12) {
    return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol;
}
inline int Shot::countChangedFrom(const Shot& other, SDL_Rect r, int tol) const {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += near(at(x, y), other.at(x, y), tol) ? 0 : 1;
    return n;
}
inline std::ostream& operator<<(std::ostream& os, Px p) { return os << "(" << p.r << "," << p.g << "," << p.b << ")"; }

class SdlTest : public ::testing::Test {
protected:
    static constexpr float kDesignW = 1136, kDesignH = 640;

    void SetUp() override {
        if (!serverProblem().empty()) GTEST_SKIP() << serverProblem();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(window_.open("sdl_test_" + name, "", 1136, 640)) << window_.why;
        dir_ = window_.dir;
        backend_ = window_.backend;
        host::Director::getInstance().setDesignResolutionSize(kDesignW, kDesignH);
    }

    void TearDown() override {
        keep(::testing::UnitTest::GetInstance()->current_test_info()->name());
        window_.close();
        backend_ = nullptr;
    }

    // SDL_TEST_SHOTS=DIR keeps the last screenshot there under that name, for looking at by eye (each
    // test's last one under the test's name).
    void keep(const std::string& name) const {
        const char* keepDir = std::getenv("SDL_TEST_SHOTS");
        if (!keepDir || dir_.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(keepDir, ec);
        std::filesystem::copy_file(dir_ / "shot.png", std::filesystem::path(keepDir) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }

    // Runs frames (the last one also written as a PNG) and reads the PNG back.
    Shot shoot(int frames = 1) {
        auto& d = host::Director::getInstance();
        std::string path = (dir_ / "shot.png").string();
        for (int i = 0; i < frames; ++i) {
            backend_->pollEvents();
            if (i == frames - 1) backend_->requestScreenshot(path);
            d.mainLoop(1.0f / 60);
        }
        EXPECT_TRUE(backend_->lastScreenshotOk());
        return Shot(IMG_Load(path.c_str()));
    }

    // Window pixel of a design point.
    static SDL_Point toWindow(host::Vec2 design) {
        auto& d = host::Director::getInstance();
        host::Rect vp = d.getViewport();
        float s = d.getFrameScale();
        return {static_cast<int>(std::lround(vp.origin.x + design.x * s)),
                static_cast<int>(std::lround(vp.origin.y + (d.getWinSize().height - design.y) * s))};
    }
    static SDL_Point toWindow(const host::Node& n, host::Vec2 local) { return toWindow(n.convertToWorldSpace(local)); }
    // Window rectangle of a node's content (axis-aligned nodes).
    static SDL_Rect windowRect(const host::Node& n) {
        host::Size cs = n.getContentSize();
        SDL_Point a = toWindow(n, {0, cs.height}), b = toWindow(n, {cs.width, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // Pixels of a node's rectangle that differ from the pixel just left of it, in the same shot.
    static int standsOut(const Shot& shot, const host::Node& w) {
        SDL_Rect r = windowRect(w);
        return shot.countDiffering(r, shot.at(std::max(0, r.x - 3), r.y + r.h / 2), 16);
    }

    void pushMouse(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(backend_->window());
            e.motion.x = p.x;
            e.motion.y = p.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(backend_->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        SDL_PushEvent(&e);
    }
    void click(SDL_Point p) {
        pushMouse(SDL_MOUSEBUTTONDOWN, p);
        pushMouse(SDL_MOUSEBUTTONUP, p);
        backend_->pollEvents();
    }
    // Text typed into the window, as the keyboard or an input method commits it.
    void typeText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(backend_->window());
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
        backend_->pollEvents();
    }
    void pressKey(SDL_Keycode k, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(backend_->window());
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        backend_->pollEvents();
    }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    sdlboot::Window window_;
    std::filesystem::path dir_;
    host::sdl::SdlBackend* backend_ = nullptr;
};

// The clear colour of the design area, as the tests see it.
inline Px clearPx() {
    host::sdl::SdlOptions o;
    return {o.clearColor.r, o.clearColor.g, o.clearColor.b, 255};
}

}  // namespace sdltest
