// The client's main: flags, the entry sequence, then the main loop on the chosen backend.
//
//   client [--headless] [--frames N] [--frame-size WxH] [--writable DIR] [--settings FILE]
//
// Without --frames the loop runs a few seconds headless, or until the window closes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "game/conf.h"
#include "game/start.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/null/NullBackend.h"
#include "native/CNetDataManager.h"

namespace {

struct Flags {
    bool headless = false;
    long frames = -1;
    std::optional<host::Size> frameSize;
    std::string writable;
    std::string settings;
};

int usage(const char* why) {
    std::fprintf(stderr, "client: %s\nusage: client [--headless] [--frames N] [--frame-size WxH] [--writable DIR] [--settings FILE]\n", why);
    return 2;
}

bool parseSize(const char* text, host::Size& out) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(text, "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Picks the drawing backend: headless unless a window is asked for and the desktop backend is built.
std::unique_ptr<host::RenderBackend> pickBackend(const std::string& choice, bool headless) {
    if (!headless && choice == "sdl") {
#ifdef CLIENT_HAVE_SDL
        // The desktop backend is created here once it exists.
#endif
        std::fprintf(stderr, "client: no window backend in this build; running headless\n");
    }
    return std::make_unique<host::NullBackend>();
}

// A short dump of the running scene: each child's tag (layer id), kind and name.
void dumpScene(const host::Node* node, int depth, int maxDepth) {
    for (const auto& child : node->getChildren()) {
        std::printf("%*s- tag=%d kind=%s name=%s%s\n", depth * 2, "", child->getTag(), child->kind(),
                    child->getName().c_str(), child->isVisible() ? "" : " (hidden)");
        if (depth + 1 < maxDepth) dumpScene(child.get(), depth + 1, maxDepth);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--headless") {
            flags.headless = true;
        } else if (a == "--frames" && (v = next())) {
            char* end = nullptr;
            flags.frames = std::strtol(v, &end, 10);
            if (!end || *end || flags.frames < 0) return usage("--frames takes a whole number");
        } else if (a == "--frame-size" && (v = next())) {
            host::Size s;
            if (!parseSize(v, s)) return usage("--frame-size takes WxH");
            flags.frameSize = s;
        } else if (a == "--writable" && (v = next())) {
            flags.writable = v;
        } else if (a == "--settings" && (v = next())) {
            flags.settings = v;
        } else {
            return usage(("unknown or incomplete flag " + a).c_str());
        }
    }

    auto& files = host::FileUtils::getInstance();
    if (!flags.writable.empty()) files.setWritablePath(flags.writable);
    if (!flags.settings.empty()) setConfBaseFile(std::filesystem::absolute(flags.settings).string());

    auto& director = host::Director::getInstance();
    bool started = start::run(flags.frameSize);
    director.setBackend(pickBackend(conf.backend, flags.headless));
    if (!started) {
        std::fprintf(stderr, "client: start-up failed\n");
        return 1;
    }
    std::printf("client: %s backend, frame %.0fx%.0f, design %.0fx%.0f\n", director.getBackend()->name(),
                director.getFrameSize().width, director.getFrameSize().height,
                director.getDesignResolutionSize().width, director.getDesignResolutionSize().height);

    const float dt = 1.0f / 60;
    long frames = flags.frames >= 0 ? flags.frames : 180;
    auto nextFrame = std::chrono::steady_clock::now();
    for (long f = 0; f < frames && !director.isEnding(); ++f) {
        if (!director.getBackend()->pollEvents()) break;
        director.mainLoop(dt);
        if (CNetDataManager::getInstance().closeRequested()) break;
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
    }

    std::printf("client: %llu frames; running scene:\n", static_cast<unsigned long long>(director.getTotalFrames()));
    if (auto* scene = director.getRunningScene())
        dumpScene(scene, 0, 2);
    else
        std::printf("  (none)\n");
    std::fflush(stdout);
    return 0;
}
