#include "game/start.h"


#include "game/ResetScreenSize.h"
#include "game/common/log.h"
#include "game/common/tool.h"
#include "game/conf.h"
#include "game/mgr/errorManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/platform.h"
#include "host/Director.h"
#include "host/ErrorBoundary.h"
#include "native/CAppSdkManager.h"
#include "native/CNetDataManager.h"

namespace start {
namespace {
std::function<void(const std::string&)> g_console;

void console(const std::string& text) {
    if (g_console)
        g_console(text);
    else
        logging::write(logging::Record{logging::Level::Error, logging::Origin::Game, text, true});
}
}  // namespace

void setConsoleSink(std::function<void(const std::string&)> sink) { g_console = std::move(sink); }

void onScriptError(const std::string& message, const std::string& traceback) {
    const std::string dashes(41, '-');
    console(dashes + "\n");
    console("GAME CLIENT ERROR: " + message + "\n");
    console(traceback + (traceback.empty() || traceback.back() == '\n' ? "" : "\n"));
    emgr::parseErrMsg(message, traceback);
    console(dashes + "\n");
}

bool run(std::optional<host::Size> frameSize) {
    loadConf();
    platform::Init();
    host::Director::getInstance().setFrameSize(frameSize.value_or(conf.frameSize));
    Log::setLevel(Log::WARN);
    emgr::init();
    resetScreenSize();
    tool::load();
    tool::setServerClock(&netmgr::getSystemTime);
    host::setErrorHandler(onScriptError);
    // The native managers deliver their completions once a frame, before the tick.
    host::Director::getInstance().addFramePump([] {
        CNetDataManager::getInstance().pump();
        CAppSdkManager::getInstance().pump();
    });
    return host::guard("load gmgr", [] { gmgr::init(); });
}

}  // namespace start
