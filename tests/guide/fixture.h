// Shared fixture of the guide tests: a fresh director with a running scene, a fake net manager that
// records every request and answers by index, captured log lines, and fresh managers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/fixture.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/define/requestCodes.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Guide/GuideMaskLayer.h"
#include "game/ui/GuideAware.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/UIPopBar.h"
#include "host/Director.h"
#include "host/FileUtils.h"

// A screen of the current scene that counts the steps routed to it.
class CountingScreen : public host::Layer, public GuideAware {
public:
    explicit CountingScreen(const std::string& className = "teamConfigLayer") { setName(className); }
    void doGuide() override { ++guided; }
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == getName(); }
    int guided = 0;
};

using testsupport::TouchProbe;

class GuideTest : public FrameTest {
protected:
    static constexpr const char* kServer = "http://10.0.0.1:8000/";

    void SetUp() override {
        FrameTest::SetUp();
        Log::setLevel(Log::INFO);
        player::release();
        smgr::registry::releaseModules();  // the standing parts of the main scene

        auto& server = netmgr::getSelectServerInfo();
        server.select_ServerIp = "10.0.0.1";
        server.select_ServerPort = "8000";
        auto& user = netmgr::getCurUserInfo();
        user.game_session = "sess-1";
        user.character_ID = 7001;
        user.gameUserID = 77;

        // A plain running scene, which the scene manager adopts as its current scene.
        auto& d = host::Director::getInstance();
        d.runWithScene(host::Scene::create());
        d.mainLoop(0);
        smgr::enterGame();
    }
    void TearDown() override {
        Log::setLevel(Log::WARN);
        smgr::registry::releaseModules();  // the standing parts of the main scene
        smgr::reset();
        FrameTest::TearDown();
    }

    host::Scene* scene() { return smgr::getCurScene(); }
    // One turn of the request queue.
    void pump() { eventmgr::update(0.016f); }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) host::Director::getInstance().mainLoop(dt);
    }

    // The guide ids of the record requests handed to the net manager, in order.
    std::vector<int> recordsSent() const {
        std::vector<int> ids;
        for (auto& s : net.sent)
            if (s.url == std::string(kServer) + g_C2G_REQ_SET_GUIDE_ID)
                ids.push_back(nlohmann::json::parse(s.body).at("guide_id").get<int>());
        return ids;
    }
    std::size_t lastIndex() const { return net.sent.size() - 1; }

    void touchBegan(host::Vec2 p) { h.touchBegan(p); }
    void touchEnded(host::Vec2 p) { h.touchEnded(p); }
    void tap(host::Vec2 p) { h.tapAt(p); }

    std::shared_ptr<GuideMaskLayer> overlay() const { return layer<GuideMaskLayer>(g_common_ui_guide); }
};
