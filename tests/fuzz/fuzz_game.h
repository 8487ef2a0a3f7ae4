// What the fuzz targets of the managers' replies share: the game booted headless once (settings read,
// a transport that takes every request and answers none, the null backend), and a fresh start of
// every manager with a session record and the scene standing for each input.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/render/null/NullBackend.h"

namespace fuzz {

// Takes every request and answers none: the handlers' own follow-ups stay queued.
class SilentNet : public HttpTransport {
public:
    void send(HttpCallback, const std::string&, const std::string&, const std::string&, bool) override {}
    bool inFlight() const override { return false; }
    void setInFlight(bool) override {}
};

inline void bootGame() {
    static bool booted = [] {
        writable();
        Log::setSink([](const std::string&) {});
        setConfBaseFile("");
        if (!loadConf()) std::abort();
        static SilentNet net;
        setHttpTransport(&net);
        auto& d = host::Director::getInstance();
        d.reset();
        d.setFrameSize({1136, 640});
        d.setDesignResolutionSize(1136, 640);
        d.setBackend(std::make_unique<host::NullBackend>());
        return true;
    }();
    (void)booted;
}

// Every manager fresh, the session record of character 10001 and the game's first scene.
inline void freshGame() {
    bootGame();
    smgr::reset();
    gmgr::resetAllManagers();
    gmgr::stopScheduler();
    player::release();
    bagMgr::reload();
    auto& user = netmgr::getCurUserInfo();
    user.game_session = "sess";
    user.character_ID = 10001;
    user.gameUserID = 77;
    netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
    netmgr::getSelectServerInfo().select_ServerPort = "9";
    smgr::enterGame();
}

}  // namespace fuzz
