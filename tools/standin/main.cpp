// Stand-in services for local play and end-to-end tests: the account service, the operations
// service, one game server and, when asked, package hosting, on loopback ports. When every service
// listens, one line goes to standard output:
//   READY account=127.0.0.1:<port> ops=127.0.0.1:<port> game=127.0.0.1:<port> [files=127.0.0.1:<port>]
// Logs go to standard error. SIGTERM or SIGINT stops the services.
//
//   standin --settings FILE --data DIR [--account-port N] [--ops-port N] [--game-port N]
//           [--files DIR [--files-port N]] [--packages FILE] [--notices FILE] [--latest-game-version V]
//           [--hash-iterations N] [--tables DIR] [--fault CODE:FAULT]... [--control]
// The account and operations services listen on the ports of `address` and `updateAddress` of the
// settings file (the client's own), unless a port is given; port 0 is a free one, and so is the game
// server's by default (the server list names it to the client). State lives in DIR/standin.db.
// FAULT is result=N, delay=MS, drop, nonjson, times=N joined by ","; CODE is a request code of the game
// server or the path of an account or operations request (login_game, get_broad_cast, ...).
// --tables reads the configuration tables the game server computes with from DIR instead of the shipped ones.
// --control serves the game server's /_control/ endpoints (fault injection and request records):
// for tests only, so that no local process can inject faults into a player's services.
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "standin/account/account_service.h"
#include "standin/faults.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/game_server.h"
#include "standin/heroes/tables.h"
#include "standin/ops/ops_service.h"
#include "standin/players.h"
#include "standin/service.h"
#include "standin/settings.h"
#include "standin/store.h"

namespace {

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "standin: %s\nusage: standin --settings FILE --data DIR [--account-port N] [--ops-port N] "
                 "[--game-port N] [--files DIR [--files-port N]] [--packages FILE] [--notices FILE] "
                 "[--latest-game-version V] [--hash-iterations N] [--tables DIR] "
                 "[--fault CODE:result=N,delay=MS,drop,nonjson,times=N]... [--control]\n",
                 why.c_str());
    return 2;
}

int fatal(const std::string& why) {
    std::fprintf(stderr, "standin: %s\n", why.c_str());
    return 1;
}

bool parsePort(const char* text, int& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535) return false;
    port = int(v);
    return true;
}

// The port a service listens on: the one given, else the one of its address in the settings, else 0.
bool servicePort(int given, const std::string& address, const char* setting, int& port, std::string& error) {
    if (given >= 0 || address.empty()) {
        port = given >= 0 ? given : 0;
        return true;
    }
    auto e = standin::parseServiceAddress(address, error);
    if (!e) {
        error = std::string("setting ") + setting + ": " + error;
        return false;
    }
    if (e->host != "127.0.0.1" && e->host != "localhost") {
        error = std::string("setting ") + setting + " names " + e->host +
                ", but the stand-in serves only this machine (127.0.0.1)";
        return false;
    }
    port = e->port;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsPath, filesDir, dataDir, packagesPath, noticesPath, latestGameVersion;
    int gamePort = 0, filesPort = 0, accountPort = -1, opsPort = -1, hashIterations = 200000;
    standin::FaultTable faults;
    bool control = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        auto port = [&](int& out) { return (v = next()) && parsePort(v, out); };
        if (a == "--settings" && (v = next()))
            settingsPath = v;
        else if (a == "--data" && (v = next()))
            dataDir = v;
        else if (a == "--files" && (v = next()))
            filesDir = v;
        else if (a == "--packages" && (v = next()))
            packagesPath = v;
        else if (a == "--notices" && (v = next()))
            noticesPath = v;
        else if (a == "--latest-game-version" && (v = next()))
            latestGameVersion = v;
        else if (a == "--tables" && (v = next()))
            standin::heroes::setTableDir(v);
        else if (a == "--game-port") {
            if (!port(gamePort)) return usage("bad --game-port");
        } else if (a == "--files-port") {
            if (!port(filesPort)) return usage("bad --files-port");
        } else if (a == "--account-port") {
            if (!port(accountPort)) return usage("bad --account-port");
        } else if (a == "--ops-port") {
            if (!port(opsPort)) return usage("bad --ops-port");
        } else if (a == "--hash-iterations" && (v = next())) {
            hashIterations = std::atoi(v);
            if (hashIterations < 1) return usage("bad --hash-iterations");
        } else if (a == "--control") {
            control = true;
        } else if (a == "--fault" && (v = next())) {
            std::string text = v;
            auto colon = text.find(':');
            if (auto code = standin::serviceFaultCode(text.substr(0, colon)))
                text = std::to_string(*code) + text.substr(colon == std::string::npos ? text.size() : colon);
            auto f = standin::parseFault(text);
            if (!f) return usage("bad --fault");
            faults.set(f->first, f->second);
        } else {
            return usage("unknown or incomplete argument " + a);
        }
    }
    if (settingsPath.empty()) return usage("--settings is required");
    if (dataDir.empty()) return usage("--data is required");
    std::string error;
    auto settings = standin::loadSettings(settingsPath, error);
    if (!settings) return usage(error);
    standin::fields::setZoneOffset(settings->zoneOffset);
    if (!servicePort(accountPort, settings->address, "address", accountPort, error) ||
        !servicePort(opsPort, settings->updateAddress, "updateAddress", opsPort, error))
        return fatal(settingsPath + ": " + error);

    auto store = standin::Store::open(dataDir, error);
    if (!store) return fatal(error);
    if (!standin::migrateAll(*store, error)) return fatal(error);

    // Signals are taken by one thread, so the servers can be stopped outside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    standin::GameServer game(*settings, faults, *store, 1);
    auto boundGame = game.bind(gamePort, error);
    if (!boundGame) return fatal(error);
    if (control) game.enableControl();

    standin::AccountService account(*settings, faults, *store, hashIterations);
    account.setServers({{1, "本地一服", "127.0.0.1", *boundGame, 1}});
    auto boundAccount = account.bind(accountPort, error);
    if (!boundAccount) return fatal(error);

    standin::OpsService ops(*settings, faults);
    if (!packagesPath.empty() && !ops.loadPackages(packagesPath, error)) return fatal(error);
    if (!noticesPath.empty() && !ops.loadNotices(noticesPath, error)) return fatal(error);
    ops.setLatestGameVersion(latestGameVersion);
    auto boundOps = ops.bind(opsPort, error);
    if (!boundOps) return fatal(error);

    httplib::Server files;
    std::optional<int> boundFiles;
    if (!filesDir.empty()) {
        if (!std::filesystem::is_directory(filesDir) || !files.set_mount_point("/", filesDir))
            return usage("--files is not a directory");
        boundFiles = standin::bindService(files, filesPort, "package files", error);
        if (!boundFiles) return fatal(error);
        ops.setPackageBase("http://127.0.0.1:" + std::to_string(*boundFiles) + "/");
    }

    std::thread([&] { game.run(); }).detach();
    std::thread([&] { account.run(); }).detach();
    std::thread([&] { ops.run(); }).detach();
    if (boundFiles) std::thread([&] { files.listen_after_bind(); }).detach();

    auto at = [](int port) { return "127.0.0.1:" + std::to_string(port); };
    std::string ready = "READY account=" + at(*boundAccount) + " ops=" + at(*boundOps) + " game=" + at(*boundGame);
    if (boundFiles) ready += " files=" + at(*boundFiles);
    std::printf("%s\n", ready.c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    // A handler may be inside an injected delay; committed state is in the database's journal, so leave
    // without waiting for it.
    std::fflush(stderr);
    std::_Exit(0);
}
