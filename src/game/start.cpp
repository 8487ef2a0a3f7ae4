/*
 * Brings the client up in a fixed order: it claims the writable directory, loads the settings,
 * applies platform and frame size, then connects the clock, error handler and frame pump before
 * gmgr::init runs. g_lock carries the directory lock from one prepareWritable call to the next.
 * Script errors are printed through console, which uses the installed sink or else the log.
 */
#include "game/start.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/ResetScreenSize.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/common/toolTime.h"
#include "game/conf.h"
#include "game/mgr/errorManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/platform.h"
#include "host/Director.h"
#include "host/ErrorBoundary.h"
#include "host/FileUtils.h"
#include "native/CAppSdkManager.h"
#include "native/CNetDataManager.h"
#include "native/PackageUnpacker.h"

namespace start {
namespace {
std::function<void(const std::string&)> g_console;

void console(const std::string& text) {
    if (g_console)
        g_console(text);
    else
        logging::write(logging::Record{logging::Level::Error, logging::Origin::Game, text, true});
}
// The lock of the writable directory this process holds (one at a time).
struct HeldLock {
    std::string dir;
    int fd = -1;
} g_lock;
}  // namespace

bool prepareWritable(std::string* error) {
    namespace fs = std::filesystem;
    const std::string dir = host::FileUtils::getInstance().getWritablePath();
    auto fail = [&](const std::string& why) {
        if (error) *error = "writable directory " + dir + " " + why;
        return false;
    };
    std::string plain = dir;
    while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
    std::error_code ec;
    fs::create_directories(plain, ec);
    if (!fs::is_directory(plain, ec)) {
        std::error_code type;
        return fail(fs::exists(plain, type) ? "is not a directory" : "cannot be made (" + ec.message() + ")");
    }
    // A repeated call for the same directory keeps its lock. An flock lock belongs to the open
    // file, so opening and locking it again would collide with this process's own lock.
    if (g_lock.fd < 0 || g_lock.dir != dir) {
        if (::access(dir.c_str(), W_OK | X_OK) != 0) return fail("cannot be written");
        std::string path = host::joinPath(dir, "client.lock");
        // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited copy
        // would hold the lock after the client has exited.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return fail(std::string("cannot be written (") + std::strerror(errno) + ")");
        // LOCK_NB makes a held lock fail at once instead of blocking start-up until the other
        // client exits.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return fail("is in use by another client (lock file " + path + ")");
        }
        // The former directory is released only once the new lock is held, so a refused switch
        // leaves the old lock in place.
        if (g_lock.fd >= 0) ::close(g_lock.fd);
        g_lock = {dir, fd};
    }
    // The clearing waits for the lock, because without it these files could belong to a client
    // that is still running.
    tool::sweepStaleTemporaries();
    int finished = native::pkg::recoverInstalls(dir);
    if (finished > 0) Log::warn("package installs finished after an interrupted run:", finished);
    return true;
}

void setConsoleSink(std::function<void(const std::string&)> sink) { g_console = std::move(sink); }

void onScriptError(const std::string& message, const std::string& traceback) {
    const std::string dashes(41, '-');
    console(dashes + "\n");
    console("GAME CLIENT ERROR: " + message + "\n");
    console(traceback + (traceback.empty() || traceback.back() == '\n' ? "" : "\n"));
    emgr::parseErrMsg(message, traceback);
    console(dashes + "\n");
}

bool run(std::optional<host::Size> frameSize, std::string* error) {
    std::string why;
    // The settings are not read when the directory is refused, so why holds the message of the
    // first step that failed.
    if (!prepareWritable(&why) || !loadConf(&why)) {
        if (error) *error = why;
        return false;
    }
    platform::Init();
    host::Director::getInstance().setFrameSize(frameSize.value_or(conf.frameSize));
    Log::setLevel(Log::WARN);
    resetScreenSize();
    tool::load();
    tool::setServerClock(&netmgr::getSystemTime);
    // Installed before gmgr::init, so that an error while loading it is already reported through
    // onScriptError.
    host::setErrorHandler(onScriptError);
    // The native managers deliver their completions once a frame, before the tick.
    host::Director::getInstance().addFramePump([] {
        CNetDataManager::getInstance().pump();
        CAppSdkManager::getInstance().pump();
    });
    return host::guard("load gmgr", [] { gmgr::init(); });
}

}  // namespace start
