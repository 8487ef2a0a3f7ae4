// A game screen in the desktop window: the main scene entered on a scene of the test's own (so no logo
// road starts), the common sheet loaded as the logo screen loads it, no tutorial step, and a game
// server that answers only what the test tells it to.
#pragma once

#include "desktop_sdl/sdl_fixture.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/Node.h"
#include "support/FakeNet.h"

namespace sdltest {

class GameScreenShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setHttpTransport(&net);
        smgr::reset();
        guideMgr::reload();
        guideMgr::setCurGuideId(0);
        player::release();
        bagMgr::reload();
        netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
        netmgr::getSelectServerInfo().select_ServerPort = "1";
        beforeEntering();
        host::Director::getInstance().runWithScene(host::Scene::create());
        host::Director::getInstance().mainLoop(0);
        smgr::enterGame();
        host::Director::getInstance().mainLoop(0);
        rmgr::loadSpriteFramesWithFile("Image/Common/OutputCommon_01.plist");
    }
    // The screen's own managers and session, made ready before the main scene is entered.
    virtual void beforeEntering() {}
    void TearDown() override {
        smgr::reset();
        setHttpTransport(nullptr);
        SdlTest::TearDown();
    }
    FakeNet net;
};

}  // namespace sdltest
