// The client's main: flags, the entry sequence, then the main loop on the chosen backend.
//
//   client [-h|--help] [--headless] [--frames N] [--frame-size WxH] [--writable DIR] [--settings FILE]
//          [--window] [--screenshot FILE] [--fps N] [--font PATH]   (desktop backend) [--duel]
//
// Without --frames the loop runs a few seconds headless, or until the window closes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/common/log.h"
#include "game/conf.h"
#include "game/mgr/game.h"
#include "game/mgr/sceneManager.h"
#include "game/start.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/null/NullBackend.h"
#include "native/CNetDataManager.h"
#ifdef CLIENT_HAVE_SDL
#include "host/Audio.h"
#include "host/render/sdl/SdlAudio.h"
#include "host/render/sdl/SdlBackend.h"
#endif

namespace {

// What the command line asked for. frames keeps -1 when its flag is absent, so that an explicit 0
// stays distinct: headless, 0 runs no frame and -1 runs 180.
struct Flags {
    bool headless = false;
    long frames = -1;
    std::optional<host::Size> frameSize;
    std::string writable;
    std::string settings;
    bool window = false;               // --window: the desktop backend, whatever the setting
    bool duel = false;                 // --duel: the duel simulator in place of the game
    std::vector<std::string> desktop;  // the desktop backend's own flags, as given
};

constexpr const char* kUsage =
    "usage: client [--headless] [--frames N] [--frame-size WxH] [--writable DIR] [--settings FILE]\n"
    "              [--window] [--screenshot FILE] [--fps N] [--font PATH] [--duel]\n";

constexpr const char* kHelp =
    "\n"
    "  --headless         no window, whatever the settings say\n"
    "  --frames N         stop after N frames (headless default: 180)\n"
    "  --frame-size WxH   the window or frame size in pixels\n"
    "  --writable DIR     the player's directory: settings.json, cookies, downloaded packages\n"
    "  --settings FILE    the base settings file in place of the shipped res/settings.json\n"
    "  --window           open the desktop window, whatever the settings say\n"
    "  --screenshot FILE  render N frames (--frames) at a fixed step, write the last as PNG and stop\n"
    "  --fps N            upper frame rate of the window (default 60)\n"
    "  --font PATH        the text font of the window\n"
    "  --duel             the developer duel simulator in place of the game (results in the cookie file)\n"
    "  -h, --help         this text\n"
    "\n"
    "Keys in the window: Tab moves to the next text field, Return presses the panel's default\n"
    "button, Escape goes back or closes the pop-up on top.\n";

// Returns the exit code so that main can return the call itself: 2 for a bad command line, against
// 1 for a failed start-up or a missed screenshot.
int usage(const char* why) {
    std::fprintf(stderr, "client: %s\n%s", why, kUsage);
    return 2;
}

// Reads a size such as 1280x720; out is written only on success, so a refused text leaves the
// caller's value as it was.
bool parseSize(const char* text, host::Size& out) {
    int w = 0, h = 0;
    char x = 0;
    // %c takes the separator: "1280X720" passes, "1280*720" fails the separator test and "1280x"
    // yields only two fields.
    if (std::sscanf(text, "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Picks the drawing backend: headless unless a window is asked for and the desktop backend is built.
#ifdef CLIENT_HAVE_SDL
host::sdl::RunOptions g_run;
#endif
// Each path returns a backend. When a window cannot be had, the reason is logged and the null
// backend stands in, so main never has to handle a missing one.
std::unique_ptr<host::RenderBackend> pickBackend(const std::string& choice, bool headless,
                                                 [[maybe_unused]] std::vector<std::string> desktopFlags) {
    if (!headless && choice == "sdl") {
#ifdef CLIENT_HAVE_SDL
        host::sdl::SdlOptions o;
        std::string why;
        host::Size frame = host::Director::getInstance().getFrameSize();
        o.width = static_cast<int>(frame.width);
        o.height = static_cast<int>(frame.height);
        // The cast comes before the shift so that the sum is done in size_t: 256 becomes
        // 268435456, and 4096 would already overflow a 32-bit int.
        o.textureBudget = static_cast<std::size_t>(conf.textureBudgetMb) << 20;
        // An unknown renderer name falls back to the automatic choice and does not cost the
        // window.
        o.renderer = host::rendererModeNamed(conf.renderer).value_or(host::RendererMode::Automatic);
        // The parsed run options land in g_run, which main hands to runLoop() later; the window
        // options stay in o and are used just below.
        if (!host::sdl::parseRunArgs(desktopFlags, o, g_run, &why)) {
            Log::warn("client: " + why + "; running headless");
        } else if (auto sdl = host::sdl::SdlBackend::create(o, &why)) {
            // Sound through the mixer; music the start-up already began carries on there.
            auto& audio = host::AudioEngine::getInstance();
            // The track's name is read before the backend is swapped, and playing it afterwards
            // starts it on the new mixer.
            std::string music = audio.getCurrentMusic();
            audio.setBackend(std::make_unique<host::sdl::SdlAudio>());
            if (!music.empty()) audio.playMusic(music);
            return sdl;
        } else {
            Log::warn("client: no window (" + why + "); running headless");
        }
        // Both failures above end here, so the warning about a build without a window backend is
        // not added to theirs.
        return std::make_unique<host::NullBackend>();
#endif
        Log::warn("client: no window backend in this build; running headless");
    }
    return std::make_unique<host::NullBackend>();
}

// A short dump of the running scene: each child's tag (layer id), kind and name.
void dumpScene(const host::Node* node, int depth, int maxDepth) {
    // The node passed in is not printed itself. Called with depth 0 and maxDepth 2, this prints
    // its children and grandchildren and goes no deeper.
    for (const auto& child : node->getChildren()) {
        std::printf("%*s- tag=%d kind=%s name=%s%s\n", depth * 2, "", child->getTag(), child->kind(),
                    child->getName().c_str(), child->isVisible() ? "" : " (hidden)");
        if (depth + 1 < maxDepth) dumpScene(child.get(), depth + 1, maxDepth);
    }
}

}  // namespace

// The order matters: the flags are checked before anything starts, the paths and the first scene
// are set before start::run(), and the backend is picked after it, because that reads conf and the
// director's frame size.
int main(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i only when another argument exists. A value flag given last gets null, fails its
        // condition and falls through to the final branch, which reports it as incomplete.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        } else if (a == "--headless") {
            flags.headless = true;
        } else if (a == "--frames" && (v = next())) {
            char* end = nullptr;
            flags.frames = std::strtol(v, &end, 10);
            // strtol stops at the first character that is not part of the number, so "12a" leaves
            // end on the "a" and is refused.
            if (!end || *end || flags.frames < 0) return usage("--frames takes a whole number");
        } else if (a == "--frame-size" && (v = next())) {
            host::Size s;
            if (!parseSize(v, s)) return usage("--frame-size takes WxH");
            flags.frameSize = s;
        } else if (a == "--writable" && (v = next())) {
            flags.writable = v;
        } else if (a == "--settings" && (v = next())) {
            flags.settings = v;
        } else if (a == "--window") {
            flags.window = true;
        } else if (a == "--duel") {
            flags.duel = true;
        } else if ((a == "--screenshot" || a == "--fps" || a == "--font") && (v = next())) {
            // A screenshot needs the window, so it asks for one by itself; --fps and --font do
            // not.
            flags.window = flags.window || a == "--screenshot";
            flags.desktop.insert(flags.desktop.end(), {a, v});
        } else {
            return usage(("unknown or incomplete flag " + a).c_str());
        }
    }

#ifdef CLIENT_HAVE_SDL
    {
        // A malformed desktop flag is a usage error whichever backend ends up running.
        std::vector<std::string> check = flags.desktop;
        // Scratch objects: only the verdict counts here. pickBackend() parses the flags again for
        // real, when the font from the settings may have joined them.
        host::sdl::SdlOptions o;
        host::sdl::RunOptions r;
        std::string why;
        if (!host::sdl::parseRunArgs(check, o, r, &why)) return usage(why.c_str());
    }
#endif

    auto& files = host::FileUtils::getInstance();
    if (!flags.writable.empty()) files.setWritablePath(flags.writable);
    // The path is made absolute now, so a later change of working directory cannot redirect it.
    if (!flags.settings.empty()) setConfBaseFile(std::filesystem::absolute(flags.settings).string());

    auto& director = host::Director::getInstance();
    if (flags.duel) gmgr::setFirstScene(smgr::enterTestFight);
    std::string why;
    bool started = start::run(flags.frameSize, &why);
    // A failure with a reason ends here, before any backend exists. One without a reason goes on
    // until the backend is in place and is reported after that.
    if (!started && !why.empty()) {
        Log::error("client: " + why);
        return 1;
    }
    // A font given on the command line wins; the one in the settings is added only when --font is
    // absent.
    if (!conf.font.empty() && std::find(flags.desktop.begin(), flags.desktop.end(), "--font") == flags.desktop.end())
        flags.desktop.insert(flags.desktop.end(), {"--font", conf.font});
    // On every way out, the window and the mixer go while the host they are plugged into is whole.
    struct Teardown {
        ~Teardown() {
            host::Director::getInstance().setBackend(nullptr);
#ifdef CLIENT_HAVE_SDL
            host::AudioEngine::getInstance().setBackend(nullptr);
#endif
        }
    } teardown;
    // --window overrides the configured backend, but --headless beats both, since pickBackend()
    // tests it first.
    director.setBackend(pickBackend(flags.window ? "sdl" : conf.backend, flags.headless, flags.desktop));
    if (!started) {
        Log::error("client: start-up failed");
        return 1;
    }
    std::printf("client: %s backend, frame %.0fx%.0f, design %.0fx%.0f\n", director.getBackend()->name(),
                director.getFrameSize().width, director.getFrameSize().height, director.getDesignResolutionSize().width,
                director.getDesignResolutionSize().height);
#ifdef CLIENT_HAVE_SDL
    if (auto* sdl = host::sdl::SdlBackend::current()) {
        const std::string& gl = sdl->rendererFacts().glRenderer;
        std::printf("client: %s renderer (setting \"%s\"%s%s)\n", sdl->rendererName(), conf.renderer.c_str(),
                    gl.empty() ? "" : "; the display's OpenGL: ", gl.c_str());
    }
#endif

    int rc = 0;
#ifdef CLIENT_HAVE_SDL
    // The window runs on real time until closed (or N frames); a screenshot renders N fixed frames.
    if (host::sdl::SdlBackend::current()) {
        // Both an absent --frames and --frames 0 become 0 here, the value for a window without a
        // frame limit.
        g_run.frames = flags.frames > 0 ? static_cast<int>(flags.frames) : 0;
        g_run.stop = [] { return CNetDataManager::getInstance().closeRequested(); };
        rc = host::sdl::runLoop(g_run);
        // Keeps the loop below from running after the window has closed: a value still at -1 would
        // add 180 frames.
        flags.frames = 0;
    }
#endif
    bool wantedShot = std::find(flags.desktop.begin(), flags.desktop.end(), "--screenshot") != flags.desktop.end();
    // A screenshot counts as missed when another backend ended up running. The headless frames and
    // the scene dump still take place, and only then does main return 1.
    bool shotMissed = wantedShot && std::string(director.getBackend()->name()) != "sdl";
    const float dt = 1.0f / 60;
    // 180 steps of 1/60 second make three seconds of play.
    long frames = flags.frames >= 0 ? flags.frames : 180;
    auto nextFrame = std::chrono::steady_clock::now();
    for (long f = 0; f < frames && !director.isEnding(); ++f) {
        if (!director.getBackend()->pollEvents()) break;
        director.mainLoop(dt);
        if (CNetDataManager::getInstance().closeRequested()) break;
        // The deadline advances from the previous deadline, not from the present moment, so after
        // a slow frame the next sleeps are shorter and the average rate holds. The step given to
        // mainLoop() stays fixed either way.
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
    }

    std::printf("client: %llu frames; running scene:\n", static_cast<unsigned long long>(director.getTotalFrames()));
    if (auto* scene = director.getRunningScene())
        dumpScene(scene, 0, 2);
    else
        std::printf("  (none)\n");
    std::fflush(stdout);
    if (shotMissed) {
        Log::error("client: no screenshot written: it needs a window");
        return 1;
    }
    return rc;
}
