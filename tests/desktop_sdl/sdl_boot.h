// The start of everything that draws in a real window, the desktop tests and the desktop benchmarks
// alike: one private X server for the program (started once; the reason it cannot be, when it cannot),
// a fresh temporary directory, and the director on a new window of the SDL backend (software renderer
// unless SDL's accelerated one is asked for, no vsync), optionally with the client started on it
// through its entry sequence. Each step that fails says why.
#pragma once

#ifdef CLIENT_HAVE_SDL
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "../support/ClientStart.h"
#include "../support/HostReset.h"
#include "Xvfb.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/sdl/SdlBackend.h"

namespace sdlboot {

inline testsupport::Xvfb& server() {
    static testsupport::Xvfb x;
    return x;
}

// Starts the server once and points SDL at it; empty when it runs, else why it does not.
inline const std::string& serverProblem() {
    static std::string problem = [] {
        std::string why;
        if (!server().start(&why)) return why.empty() ? std::string("Xvfb did not start") : why;
        testsupport::useDisplayForSdl(server());
        return std::string();
    }();
    return problem;
}

struct Window {
    std::string dir;                           // the temporary directory, removed by close()
    host::sdl::SdlBackend* backend = nullptr;  // owned by the director
    std::string why;                           // why the window is not there; empty when it is
    // The renderer the window asks for: the software one unless a benchmark measures the other.
    host::RendererMode renderer = host::RendererMode::Software;

    // The X server, the directory (named after prefix), the director and files afresh and the window;
    // writable is the director's writable path under dir ("" for dir itself).
    bool open(const std::string& prefix, const std::string& writable = "", int width = host::sdl::kDefaultFrameWidth,
              int height = host::sdl::kDefaultFrameHeight) {
        if (!serverProblem().empty()) return fail("skipped: " + serverProblem());
        std::string made = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(made.data())) return fail("no temporary directory");
        dir = made;
        auto& d = host::Director::getInstance();
        testsupport::resetHost();
        host::FileUtils::getInstance().reset();
        host::FileUtils::getInstance().setWritablePath(writable.empty() ? dir : dir + "/" + writable);
        host::sdl::SdlOptions o;
        o.width = width;
        o.height = height;
        o.vsync = false;
        o.renderer = renderer;
        auto created = host::sdl::SdlBackend::create(o, &why);
        if (!created) return fail("skipped: " + why);
        backend = created.get();
        d.setBackend(std::move(created));
        return true;
    }
    // open(), then the client started on the window as the program starts it.
    bool openClient(const std::string& prefix) {
        if (!open(prefix, "writable")) return false;
        if (!testsupport::startClient()) return fail("the client did not start");
        return true;
    }
    // One frame of the window at 60 frames a second.
    void frame() const {
        backend->pollEvents();
        host::Director::getInstance().mainLoop(1.0f / 60);
    }
    void frames(int n) const {
        for (int i = 0; i < n; ++i) frame();
    }
    // The host reset (the window goes with the director's backend), the files and the directory removed.
    void close() {
        testsupport::resetHost();
        host::FileUtils::getInstance().reset();
        backend = nullptr;
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        dir.clear();
    }

private:
    bool fail(std::string reason) {
        why = std::move(reason);
        return false;
    }
};

// The renderer a window draws with, as the benchmarks label their figures: "software", or e.g.
// "opengl on llvmpipe (LLVM 15.0.6, 256 bits)".
inline std::string rendererLabel(const host::sdl::SdlBackend& b) {
    const std::string& gl = b.rendererFacts().glRenderer;
    std::string name = b.rendererName();
    return b.softwareRenderer() || gl.empty() ? name : name + " on " + gl;
}

}  // namespace sdlboot
#endif  // CLIENT_HAVE_SDL
