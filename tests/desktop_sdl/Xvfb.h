// A private X server for tests and benchmarks of the desktop backend: Xvfb on a free display number,
// ready once it reports its display through -displayfd (bounded wait), killed on destruction.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class Xvfb {
public:
    static constexpr int kReadyTimeoutMs = 15000;

    Xvfb() = default;
    ~Xvfb() { stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // Full path of the Xvfb program on PATH; "" when not installed.
    static std::string program() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
        return {};
    }

    // Starts a server at 1280x800x24 on the first free display from 90; false with the reason.
    bool start(std::string* error) {
        std::string exe = program();
        if (exe.empty()) return fail(error, "Xvfb is not installed");
        for (int n = 90; n < 190; ++n) {
            if (exists("/tmp/.X11-unix/X" + std::to_string(n)) || exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            if (launch(exe, n)) return true;
        }
        return fail(error, "Xvfb did not start on any free display");
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Bounded wait for it to go, then make sure.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            poll(nullptr, 0, 20);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // ":N"
    const std::string& display() const { return display_; }
    bool running() const { return pid_ > 0; }

private:
    static bool exists(const std::string& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0;
    }
    static bool fail(std::string* error, const std::string& why) {
        if (error) *error = why;
        return false;
    }

    bool launch(const std::string& exe, int n) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::string disp = ":" + std::to_string(n);
        std::string fd = std::to_string(fds[1]);
        // -noreset: the server would start over each time its last client leaves, refusing the
        // window opened next while it does.
        std::vector<std::string> args = {exe,         disp,  "-screen",  "0",          "1280x800x24",
                                         "-nolisten", "tcp", "-noreset", "-displayfd", fd};
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return false;
        }
        // Ready when it writes its display number; an end of file means it gave up (display taken).
        std::string got;
        bool ready = false;
        struct pollfd p {
            fds[0], POLLIN, 0
        };
        int waited = 0;
        while (waited < kReadyTimeoutMs && !ready) {
            int r = poll(&p, 1, 200);
            waited += 200;
            if (r <= 0) continue;
            char buf[32];
            ssize_t k = read(fds[0], buf, sizeof buf);
            if (k <= 0) break;
            got.append(buf, static_cast<std::size_t>(k));
            ready = got.find('\n') != std::string::npos;
        }
        close(fds[0]);
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; ready && !exists(socket) && i < 50; ++i) poll(nullptr, 0, 20);
        if (!ready || !exists(socket)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return false;
        }
        pid_ = pid;
        display_ = disp;
        return true;
    }

    pid_t pid_ = -1;
    std::string display_;
};

// Points SDL at the server with no sound device. The renderer is left to the backend's choice (the
// windows the tests open ask for the software one); a client started on the server chooses its own.
inline void useDisplayForSdl(const Xvfb& x) {
    setenv("DISPLAY", x.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("SDL_RENDER_DRIVER");
    // The window itself is also updated without OpenGL (no Mesa between the renderer and the server).
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace testsupport
