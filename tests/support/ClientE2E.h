// Fixture of the end-to-end tests of the client against the stand-in services (#include
// "support/ClientE2E.h"): the game harness with the native net manager, the client booted headless
// through its entry sequence on the harness's directory ("writable" in it), the stand-in started on
// free loopback ports with the client's own settings file and a fresh data directory ("standin"),
// frames run while the network is waited on, the login road up to the game login on the one game
// server, and the character's roads: made new, entered again after a restart, loaded into the model.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../tools/standin/launcher.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/common/replyHandlers.h"
#include "game/conf.h"
#include "game/define/bagDefine.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "native/CNetDataManager.h"
#include "native/net_support.h"
#include "support/ClientStart.h"
#include "support/GameHarness.h"

class ClientE2E : public testsupport::GameTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    ClientE2E() : GameTest(Net::Native) {}

    void SetUp() override {
        GameTest::SetUp();
        bootClient();
        startServices();
    }
    // The client started afresh on the writable directory: settings read again, every manager reset.
    void bootClient() {
        host::Director::getInstance().reset();
        host::FileUtils::getInstance().reset();
        host::FileUtils::getInstance().setWritablePath(dir / "writable");
        setHttpTransport(nullptr);
        gmgr::stopScheduler();
        gmgr::resetAllManagers();
        ASSERT_TRUE(testsupport::startClient());
    }
    void TearDown() override {
        testsupport::stopClient();
        CNetDataManager::getInstance().reset();
        GameTest::TearDown();
    }
    // The stand-in reads the client's own settings file, so both hold the same keys; `extra` goes on its
    // command line.
    void startServices(const std::vector<std::string>& extra = {}) {
        standin.stop();
        std::vector<std::string> args = {"--settings",
                                         std::string(CLIENT_TEST_DIR) + "/../res/settings.json",
                                         "--data",
                                         dir / "standin",
                                         "--account-port",
                                         "0",
                                         "--ops-port",
                                         "0",
                                         "--hash-iterations",
                                         "1000",
                                         "--control"};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(standin.start(STANDIN_EXE, args));
        conf.address = standin.url("account");
        conf.updateAddress = standin.url("ops");
    }
    // Frames of dt until the condition holds; the network is waited on between frames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 60 * 20, float dt = kDt) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            host::Director::getInstance().mainLoop(dt);
            // A frame waits a little longer while a request is out, so that a slow (loaded or sanitized)
            // stand-in does not run a test out of frames; the wait ends as soon as the reply arrives.
            auto& net = CNetDataManager::getInstance();
            net.pumpWait(net.pendingCount() > 0 ? 5 : 1);
        }
        return done();
    }
    // Sends through `send` and runs frames until its callback has the reply.
    std::string await(const std::function<void(netmgr::Callback)>& send) {
        std::optional<std::string> reply;
        send([&](const std::string& r) { reply = r; });
        EXPECT_TRUE(runUntil([&] { return reply.has_value(); }));
        return reply.value_or("<none>");
    }
    // Sends through a request function's two handlers and runs frames until one has run: the accepted
    // reply as its row gives it, or none after a refusal.
    std::optional<nlohmann::json> awaitReply(const std::function<void(request::Handler, request::Refused)>& send) {
        std::optional<nlohmann::json> reply;
        bool settled = false;
        send(
            [&](const nlohmann::json& r) {
                reply = r;
                settled = true;
            },
            [&](int) { settled = true; });
        EXPECT_TRUE(runUntil([&] { return settled; }));
        return reply;
    }
    nlohmann::json control(const std::string& path, const nlohmann::json& body) {
        return nettest::parse(nettest::roundTrip(standin.url("game") + "_control/" + path, "post", body.dump(), false));
    }
    bool has(int layerId) const {
        auto* s = host::Director::getInstance().getRunningScene();
        return s && s->getChildByTag(layerId);
    }
    // Own-account login, game login and server list; the server entered with key exchange and game login.
    void logInAndEnter(const std::string& account, const std::string& password) {
        using namespace netmgr;
        ASSERT_TRUE(
            processLoginHttpData(await([&](Callback cb) { requestLoginWithHttp(account, password, std::move(cb)); })));
        ASSERT_TRUE(processLoginSeverInfoHttpData(await(requestLoginSeverInfoWithHttp)));
        ASSERT_TRUE(processServerListHttpData(await(requestSeverListWithHttp)));
        ASSERT_EQ(getServerCount(), 1);
        setSelectServerInfo(*getServerInfoByIndex(1));
        ASSERT_TRUE(processSerectKeyData(await(requestGetSerectKey)));
        ASSERT_TRUE(processLoginInData(await(requestLoginInGame)));
    }

    // A new account with one character on the game server, entered as the server list enters a
    // character just made; `character` holds its id as the stand-in's controls take it.
    void createCharacter(const std::string& account, std::int64_t nameSeed = 1700000000) {
        using namespace netmgr;
        ASSERT_TRUE(processRegisterHttpData(
            await([&](Callback cb) { requestRegisterWithHttp(account, kPassword, std::move(cb)); })));
        logInAndEnter(account, kPassword);
        ASSERT_TRUE(processCreateCharacter(
            await([&](Callback cb) { requestCreateCharacter(makeDefaultName(nameSeed), std::move(cb)); })));
        ASSERT_NE(getCurUserInfo().character_ID, 0);
        character = std::to_string(getCurUserInfo().character_ID);
    }
    // The account's character entered again: a new login, the character as the server list names it.
    void enterListedCharacter(const std::string& account) {
        logInAndEnter(account, kPassword);
        const auto* listed = netmgr::getCharacterInfoByServerId(1);
        ASSERT_NE(listed, nullptr);
        netmgr::setUserCID(listed->character_id);
        netmgr::setUserName(listed->character_name);
    }
    // A new run of the stand-in on the same data directory, a fresh model and the character entered again.
    void restartServicesAndEnter(const std::string& account) {
        startServices();
        gmgr::restartAccountManagers();
        netmgr::reset();
        enterListedCharacter(account);
    }
    // Loads the player model and runs until the bag and the heroes are in and the loading screen has
    // built the next scene: a screen opened before that would go with the scene it replaces.
    void loadCharacter() {
        player::load();
        ASSERT_TRUE(runUntil([] {
            return bagMgr::hasBag() && !player::getOwnedFellowIds().empty() &&
                   !smgr::checkLayerExist(g_common_ui_loading);
        }));
    }
    // Another account's character in play: the screens closed, the account switch's fresh start, the
    // character made new (create) or entered again, past its tutorial, and loaded into the model.
    void switchTo(const std::string& account, bool create) {
        smgr::closeAllUILayer();
        gmgr::restartAccountManagers();
        netmgr::reset();
        if (create)
            createCharacter(account, 1700000000 + std::int64_t(account.back()));
        else
            enterListedCharacter(account);
        guideMgr::setIsNewRole(false);
        loadCharacter();
    }
    // The item's count in the model's bag; 0 when it holds none.
    static std::int64_t bagCount(std::int64_t itemId) {
        auto e = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId);
        return e ? e->getItemBaseInfo().itemCount : 0;
    }
    // Whether a reply text is an accepted one (result 0).
    static bool accepted(const std::string& reply) {
        auto j = nlohmann::json::parse(reply, nullptr, false);
        return j.is_object() && j.value("result", -1) == 0;
    }

    static constexpr const char* kPassword = "pw1234";
    standin::Launcher standin;
    std::string character;  // the character made by createCharacter
};
