// Fixture of the screen-layer tests: the frame fixture plus a fresh player model, top bar and guide,
// and a current scene standing.
#pragma once

#include <string>

#include "frame/fixture.h"
#include "game/base/player.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/mgr/waveTextManager.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/PlaceholderLayer.h"
#include "game/ui/UIPopBar.h"
#include "host/Director.h"

class SceneTest : public FrameTest {
protected:
    void TearDown() override {
        LogoUI::release();
        FrameTest::TearDown();
    }
    void SetUp() override {
        FrameTest::SetUp();
        player::release();
        smgr::registry::releaseModules();  // the standing parts of the main scene
        waveTextMgr::release();
        host::Director::getInstance().getScheduler().setTimeScale(1);
        // The logo screen stays: its road to the login scene would replace the scene under the test.
        LogoUI::release();
        LogoUI::setOnLogosDone([] {});
        withScene();
    }
    void step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            clock.advance(dt);
            host::Director::getInstance().mainLoop(dt);
        }
    }
    host::Scene* scene() const { return smgr::getCurScene(); }
    int countWithTag(int tag) const {
        int n = 0;
        for (auto& c : scene()->getChildren())
            if (c->getTag() == tag) ++n;
        return n;
    }
    std::shared_ptr<PlaceholderLayer> placeholder(int layerId) const { return layer<PlaceholderLayer>(layerId); }
    std::vector<int> stackIds() const {
        std::vector<int> ids;
        for (auto& e : smgr::getUIList()) ids.push_back(e.layerId);
        return ids;
    }
};
