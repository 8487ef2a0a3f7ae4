// A game screen in the desktop window: the main scene entered on a scene of the test's own (so no logo
// road starts), the common sheet loaded as the logo screen loads it, no tutorial step, and a game
// server that answers only what the test tells it to. A fixture whose screens reach past the few
// managers made afresh here asks for every manager's reset first.
#pragma once

#include <string>

#include "desktop_sdl/sdl_fixture.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/data/DBModules.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/Node.h"
#include "host/TextureCache.h"
#include "host/ui/Widget.h"
#include "support/FakeNet.h"

namespace sdltest {

class GameScreenShot : public SdlTest {
protected:
    enum class Reset { Screens, EveryManager };
    explicit GameScreenShot(Reset reset = Reset::Screens) : reset_(reset) {}

    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (reset_ == Reset::EveryManager) gmgr::resetAllManagers();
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

    // The main scene's sheets, as its loading screen loads them.
    static void loadMainSceneSheets() {
        if (auto row = DB_ResInfo::getResInfoWithId(g_scene_type_main))
            for (const auto& sheet : row->ResPath) rmgr::loadSpriteFramesWithFile(sheet);
    }
    // The widget's rectangle is drawn: it differs from the background just outside its corner in a fair
    // share of pixels.
    void expectDrawn(const Shot& shot, const host::ui::WidgetPtr& w, const std::string& what) {
        ASSERT_TRUE(w) << what;
        SDL_Rect r = windowRect(*w);
        ASSERT_GT(r.w * r.h, 0) << what;
        Px bg = shot.at(r.x - 3 > 0 ? r.x - 3 : 0, r.y - 3 > 0 ? r.y - 3 : 0);
        EXPECT_GT(shot.countDiffering(r, bg, 30), r.w * r.h / 20) << what;
    }
    // No image was drawn as a placeholder since the texture cache was last reset.
    static void expectNothingMissing() {
        for (const auto& name : host::TextureCache::getInstance().getMissingImages())
            ADD_FAILURE() << "missing " << name;
    }

    FakeNet net;

private:
    Reset reset_;
};

}  // namespace sdltest
