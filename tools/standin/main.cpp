// Stand-in services for local play and end-to-end tests: the game server and package hosting on
// loopback ports. When every service listens, one line goes to standard output:
//   READY game=127.0.0.1:<port> [files=127.0.0.1:<port>]
// Logs go to standard error. SIGTERM or SIGINT stops the services.
//
//   standin --settings FILE [--game-port N] [--files DIR [--files-port N]] [--fault CODE:FAULT]...
//   ports default to 0 (a free port); FAULT is result=N, delay=MS, drop, nonjson, times=N joined by ","
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "standin/faults.h"
#include "standin/game_server.h"
#include "standin/settings.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr,
                 "standin: %s\nusage: standin --settings FILE [--game-port N] [--files DIR [--files-port N]] "
                 "[--fault CODE:result=N,delay=MS,drop,nonjson,times=N]...\n",
                 why);
    return 2;
}

bool parsePort(const char* text, int& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535) return false;
    port = int(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsPath, filesDir;
    int gamePort = 0, filesPort = 0;
    standin::FaultTable faults;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--settings" && (v = next())) settingsPath = v;
        else if (a == "--files" && (v = next())) filesDir = v;
        else if (a == "--game-port" && (v = next())) {
            if (!parsePort(v, gamePort)) return usage("bad --game-port");
        } else if (a == "--files-port" && (v = next())) {
            if (!parsePort(v, filesPort)) return usage("bad --files-port");
        } else if (a == "--fault" && (v = next())) {
            auto f = standin::parseFault(v);
            if (!f) return usage("bad --fault");
            faults.set(f->first, f->second);
        } else {
            return usage(("unknown or incomplete argument " + a).c_str());
        }
    }
    if (settingsPath.empty()) return usage("--settings is required");
    std::string error;
    auto settings = standin::loadSettings(settingsPath, error);
    if (!settings) return usage(error.c_str());

    // Signals are taken by one thread, so the servers can be stopped outside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    standin::GameServer game(*settings, faults);
    int boundGame = game.bind(gamePort);
    if (boundGame <= 0) return usage("cannot listen on the game port");

    httplib::Server files;
    int boundFiles = -1;
    if (!filesDir.empty()) {
        if (!std::filesystem::is_directory(filesDir) || !files.set_mount_point("/", filesDir))
            return usage("--files is not a directory");
        boundFiles = filesPort == 0 ? files.bind_to_any_port("127.0.0.1")
                                    : (files.bind_to_port("127.0.0.1", filesPort) ? filesPort : -1);
        if (boundFiles <= 0) return usage("cannot listen on the files port");
    }

    std::thread gameThread([&] { game.run(); });
    std::thread filesThread;
    gameThread.detach();
    if (boundFiles > 0) {
        filesThread = std::thread([&] { files.listen_after_bind(); });
        filesThread.detach();
    }

    std::string ready = "READY game=127.0.0.1:" + std::to_string(boundGame);
    if (boundFiles > 0) ready += " files=127.0.0.1:" + std::to_string(boundFiles);
    std::printf("%s\n", ready.c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    // A handler may be inside an injected delay; nothing is kept, so leave without waiting for it.
    std::fflush(stderr);
    std::_Exit(0);
}
