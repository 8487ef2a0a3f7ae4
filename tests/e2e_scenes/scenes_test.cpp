// The client booted headless through its real entry sequence, driven through its scenes, and an
// account switch from a main scene against the stand-in game server over loopback HTTP.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../tools/standin/launcher.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/fight/fightManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/roleManager.h"
#include "game/mgr/sceneManager.h"
#include "game/start.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/Login/LogoUI.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "native/CNetDataManager.h"
#include "support/ClientStart.h"
#include "support/GameHarness.h"

namespace {

// The fixed step handed to the main loop for every frame. Game time in these tests is counted in
// frames, not in time spent, so the wait on the network between frames does not add to it.
constexpr float kDt = 1.0f / 60;

// The game harness with the native net manager, the client started through its entry sequence on the
// harness's directory.
class ClientScenes : public testsupport::GameTest {
protected:
    ClientScenes() : GameTest(Net::Native) {}
    // The harness comes first because the client is started on the directory it sets up; TearDown
    // goes the other way round and stops the client before the harness goes.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(testsupport::startClient());
    }
    void TearDown() override {
        testsupport::stopClient();
        GameTest::TearDown();
    }
    host::Scene* running() const { return host::Director::getInstance().getRunningScene(); }
    // Looks among the direct children of the running scene, whose tags are the layer ids. Before
    // the first scene runs there is nothing to ask and the answer is false.
    bool has(int layerId) const { return running() && running()->getChildByTag(layerId) != nullptr; }
    // Frames of 1/60 s until the condition holds; the network is waited on between frames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        // The condition is tested before each frame, so one that already holds runs no frame. The
        // default limit is 60 * 30 = 1800 frames, 30 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            host::Director::getInstance().mainLoop(kDt);
            CNetDataManager::getInstance().pumpWait(1);
        }
        // One more test after the last frame, or a condition met by that very frame would be
        // reported as a timeout.
        return done();
    }
    void reachLogin() {
        bool loadingSeen = false;
        // The loading layer is gone again by the time the server list is up, so its presence is
        // latched at every poll instead of being asked for at the end.
        ASSERT_TRUE(runUntil([&] {
            loadingSeen = loadingSeen || has(g_common_ui_loading);
            return has(g_menu_ui_Server_List);
        }));
        EXPECT_TRUE(loadingSeen) << "the login scene is reached through the loading screen";
    }
};

TEST_F(ClientScenes, StartReachesTheLoginSceneThroughTheLoadingScreen) {
    host::Director::getInstance().mainLoop(kDt);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getChildren().at(0)->getName(), "LogoUI");
    reachLogin();
    EXPECT_TRUE(has(g_menu_ui_count)) << "the desktop build shows the own-account panel before any login";
    EXPECT_FALSE(has(g_common_ui_loading)) << "the loading screen went with the old scene";
    EXPECT_EQ(amgr::curMusic().value_or(""), "Audio/Ostrel.mp3");
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_login);
}

TEST_F(ClientScenes, AccountSwitchFromTheMainSceneLeavesNothingOfTheFirstAccount) {
    standin::Launcher standin;
    std::string settings = (dir / "standin-settings.json").string();
    ASSERT_TRUE(host::FileUtils::writeStringToFile(
        R"({"accountKey":"00112233445566778899aabbccddeeff","serverListKey":"0123456789abcdef0123456789abcdef",)"
        R"("loginGameKey":"0123456789abcdef0123456789abcdef","resourceKey":"ffeeddccbbaa99887766554433221100"})",
        settings));
    // The delay on 120002 holds its reply back, so that request is still in flight when the
    // account is switched.
    ASSERT_TRUE(standin.start(STANDIN_EXE, {"--settings", settings, "--data", (dir / "standin-data").string(),
                                            "--account-port", "0", "--ops-port", "0", "--fault", "120002:delay=400"}));
    std::string endpoint = standin.endpoint("game");
    // The endpoint is split at its first colon: "host:5000" gives "host" and "5000".
    auto colon = endpoint.find(':');
    netmgr::getSelectServerInfo().select_ServerIp = endpoint.substr(0, colon);
    netmgr::getSelectServerInfo().select_ServerPort = endpoint.substr(colon + 1);

    reachLogin();
    // Set by hand, as no login is played here. It is why the login scene at the end has no
    // g_menu_ui_count layer, while the first test, which leaves the flag alone, finds one.
    netmgr::setIsSwitchAccount(true);  // the first account logged in

    // The first account plays: main scene, two stacked screens, a battle, overlays, timers.
    smgr::enterMainScene();
    ASSERT_TRUE(runUntil([&] { return has(g_main_ui_homeLayer) && !has(g_common_ui_loading); }));
    EXPECT_TRUE(has(g_main_ui_menu));
    EXPECT_TRUE(has(g_common_ui_topmenu));
    EXPECT_FALSE(topMenu::getBtnShowState()) << "the main scene hides the back and close buttons";
    smgr::openScreen(g_common_ui_bag);
    smgr::openScreen(g_common_ui_task);
    fightMgr::InitFightInfo();
    smgr::setNextSceneId(g_scene_type_fight);
    smgr::changeScene();
    ASSERT_TRUE(has(g_fight_bg_layer));
    smgr::OpenPopBar("钞票不足");
    smgr::openScreen(g_common_waiting);
    // A step other than 0, so that the 0 read after the switch proves a reset. The doubled time
    // scale below serves the same end.
    guideMgr::setCurGuideId(15);
    rolemgr::getEntityID();
    int lastEntityId = rolemgr::getEntityID();
    netmgr::setSystemTime(netmgr::getSystemTime() + 600);  // the next strength resume is due
    host::Director::getInstance().getScheduler().setTimeScale(2);
    int stale = 0;
    eventmgr::registerEvent(g_Event_Refresh_Bag_View, &stale, [&](const EventArgs&) { ++stale; });
    // Due in 0.2 s, which is 12 frames at normal speed. It must still be pending at the switch:
    // were it delivered before or after, stale would no longer be 0.
    eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0.2);
    int repliesToOldAccount = 0;
    auto old = [&](const std::string&) { ++repliesToOldAccount; };
    std::string base = netmgr::getHttpRequestUrl();
    // The delayed code is sent first and the other after it, both with the old account's callback,
    // which must never run.
    requesHttp(old, base + "120002", "post", std::string("{}"), false);
    requesHttp(old, base + "110003", "post", std::string("{}"), false);
    // Waits for both states at once, so the switch has a request in flight and an outstanding
    // resume to clear.
    ASSERT_TRUE(runUntil([] { return eventmgr::hasCurrentRequest() && netmgr::isResumeOutstanding(); }));
    ASSERT_GE(eventmgr::queueSize(), 1u);  // with the strength resume of the running clock
    ASSERT_TRUE(netmgr::isResumeOutstanding());

    // Kept from before the switch, so the loop below looks into the old scene. No frame runs
    // between the switch and the check for the loading layer, so these checks show what the call
    // itself has done.
    auto* oldScene = running();
    smgr::switchCount();

    // Walks the ids as one unbroken range, so a layer whose id lies outside it is not checked. The
    // loading layer is left out because it is expected to be up after the switch.
    for (int id = g_main_ui_homeLayer; id <= g_common_reconnect; ++id) {
        if (id != g_common_ui_loading) {
            EXPECT_EQ(oldScene->getChildByTag(id), nullptr) << "layer " << id;
        }
    }
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_EQ(eventmgr::queueSize(), 0u);
    EXPECT_FALSE(eventmgr::hasCurrentRequest());
    EXPECT_EQ(eventmgr::delayedCount(), 0u);
    EXPECT_EQ(eventmgr::listenerCount(g_Event_Refresh_Bag_View), 0u);
    // One, not zero: the engine has to listen again after the bus was emptied, and two would mean
    // the old registration survived.
    EXPECT_EQ(eventmgr::listenerCount(g_Event_Start_Fight), 1u) << "the battle engine listens once on the new bus";
    EXPECT_TRUE(eventmgr::GetReconnectFlag());
    EXPECT_EQ(guideMgr::getCurGuideId(), 0);
    EXPECT_EQ(netmgr::getSystemTime(), 0);
    EXPECT_FALSE(netmgr::isResumeOutstanding()) << "its reply is dropped, so the push poll would wait for ever";
    EXPECT_EQ(host::Director::getInstance().getScheduler().getTimeScale(), 1.0f);
    EXPECT_FALSE(topMenu::isLoaded());
    EXPECT_EQ(homeLayer::getForeLayer(), nullptr);
    EXPECT_EQ(player::getLevel(), 0) << "a fresh model reads 0 until the base information arrives";
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_login);
    EXPECT_TRUE(has(g_common_ui_loading));

    // The reply of the request in flight arrives for an account that has gone.
    ASSERT_TRUE(runUntil([] { return !CNetDataManager::getInstance().GetSendNetEvent(); }));
    reachLogin();
    EXPECT_EQ(repliesToOldAccount, 0);
    EXPECT_EQ(stale, 0);
    // The call draws a fresh id, so it must exceed the last one taken before the switch; a counter
    // started afresh would fall back to a low number.
    EXPECT_GT(rolemgr::getEntityID(), lastEntityId) << "entity ids are never reused";
    EXPECT_FALSE(fightMgr::isBattleHeld()) << "the old account's battle is released";
    EXPECT_FALSE(has(g_menu_ui_count)) << "a login already succeeded: the server list only";
    EXPECT_FALSE(has(g_main_ui_homeLayer));
}

}  // namespace
