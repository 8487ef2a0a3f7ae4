// The desktop benchmarks' start: a private X server shared by the program, a fresh temporary
// directory, and the director on a new window (software renderer, no vsync), optionally with the
// client started on it through its entry sequence. Each step that fails says why, and the benchmark
// skips with that.
#pragma once

#ifdef CLIENT_HAVE_SDL
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "../tests/desktop_sdl/Xvfb.h"
#include "game/start.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/render/sdl/SdlBackend.h"

namespace benchboot {

inline testsupport::Xvfb& server() {
    static testsupport::Xvfb x;
    return x;
}

struct Window {
    std::string dir;                           // the temporary directory, removed by close()
    host::sdl::SdlBackend* backend = nullptr;  // owned by the director
    std::string why;                           // why the window is not there; empty when it is

    // The X server, the directory (named after prefix) and the window; writable is the director's
    // writable path under dir ("" for dir itself).
    bool open(const std::string& prefix, const std::string& writable = "") {
        if (!server().running() && !server().start(&why)) return fail("skipped: " + why);
        testsupport::useDisplayForSdl(server());
        std::string made = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(made.data())) return fail("no temporary directory");
        dir = made;
        auto& d = host::Director::getInstance();
        d.reset();
        host::FileUtils::getInstance().reset();
        host::FileUtils::getInstance().setWritablePath(writable.empty() ? dir : dir + "/" + writable);
        host::sdl::SdlOptions o;
        o.vsync = false;
        auto created = host::sdl::SdlBackend::create(o, &why);
        if (!created) return fail("skipped: " + why);
        backend = created.get();
        d.setBackend(std::move(created));
        return true;
    }
    // open(), then the client started on the window as the program starts it.
    bool openClient(const std::string& prefix) {
        if (!open(prefix, "writable")) return false;
        start::setConsoleSink([](const std::string&) {});
        if (!start::run()) return fail("the client did not start");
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
    void close() {
        host::Director::getInstance().reset();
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

}  // namespace benchboot
#endif  // CLIENT_HAVE_SDL
