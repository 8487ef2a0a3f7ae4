// Fixture of the login roads through the screens, over loopback HTTP against the stand-in services: a
// transport that notes every request it hands to the native net manager, taps and typing by widget tag,
// and a boot as one of the other builds (settings in the writable directory, stand-in started first).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/define/layerIds.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Login/AccountUI.h"
#include "game/ui/Login/DownLoadUI.h"
#include "game/ui/Login/PostUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "host/Director.h"
#include "host/ui/TextField.h"
#include "native/CAppSdkManager.h"
#include "native/CNetDataManager.h"
#include "support/ClientE2E.h"

namespace road {

// Hands every request to the native net manager and notes the last segment of its path.
class RecordingTransport : public HttpTransport {
public:
    void send(HttpCallback callback, const std::string& url, const std::string& method, const std::string& body,
              bool encrypt) override {
        std::string path = url.substr(0, url.find('?'));
        sent.push_back(path.substr(path.rfind('/') + 1));
        CNetDataManager::getInstance().CreatReqHttpForScript(std::move(callback), url, method, body, encrypt);
    }
    bool inFlight() const override { return CNetDataManager::getInstance().GetSendNetEvent(); }
    void setInFlight(bool f) override { CNetDataManager::getInstance().SetSendNetEvent(f); }
    std::vector<std::string> sent;
};

// The requests of a login that ends with an existing character, up to its first record: `first` (the
// road's own account requests), then the notices, the server list and the session requests.
inline std::vector<std::string> enteredAfter(std::vector<std::string> first) {
    for (const char* path : {"get_broad_cast", "get_game_area", "100000", "100001", "110002"}) first.push_back(path);
    return first;
}

// Widgets of the running scene's screens by layer id and tag; taps and typing as a player does them.
inline host::ui::WidgetPtr widget(int layerId, int tag) {
    auto layer = smgr::getUILayerByLayerId(layerId);
    return layer ? host::ui::seekWidgetByTag(layer, tag) : nullptr;
}
inline bool shows(int layerId) {
    auto* s = host::Director::getInstance().getRunningScene();
    return s && s->getChildByTag(layerId);
}
inline void tap(int layerId, int tag) {
    auto w = widget(layerId, tag);
    ASSERT_TRUE(w) << layerId << "/" << tag;
    ASSERT_TRUE(w->isVisible() && w->isTouchEnabled()) << layerId << "/" << tag << " cannot be tapped";
    auto& touch = host::Director::getInstance().getTouchDispatcher();
    touch.touchBegan(w->getWorldCenter());
    touch.touchEnded(w->getWorldCenter());
}
// Types into a text box of the account panel.
inline void type(int tag, const std::string& text) {
    auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(g_menu_ui_count, tag));
    ASSERT_TRUE(box) << tag;
    box->setString(text);
}
inline bool loginSceneShown() { return shows(g_menu_ui_Server_List) && !shows(g_common_ui_loading); }
inline bool enterable() {
    auto enter = widget(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    return enter && enter->isVisible() && enter->isTouchEnabled() && !shows(g_common_waiting);
}
inline bool playing() { return shows(g_common_ui_startDrama) || shows(g_main_ui_homeLayer); }
// Registers the account in the panel's register mode and confirms.
inline void registerInPanel(const std::string& account, const std::string& password) {
    tap(g_menu_ui_count, accountLayer::kRegisterTag);
    type(accountLayer::kAccountBoxTag, account);
    type(accountLayer::kPasswordBoxTag, password);
    type(accountLayer::kConfirmBoxTag, password);
    tap(g_menu_ui_count, accountLayer::kLoginTag);
}

// What one run acts as, written to the writable directory's settings before it starts.
struct Build {
    std::string targetPlatform = "desktop";
    int gameId = 1;
    int partnerId = 1;
};

class ScreensRoad : public ClientE2E {
protected:
    void SetUp() override { boot(); }
    void TearDown() override {
        setHttpTransport(nullptr);
        CAppSdkManager::getInstance().useTestDouble(nullptr);
        ClientE2E::TearDown();
    }
    // One desktop run of the client on the same writable directory: everything in memory starts afresh.
    void boot() {
        ClientE2E::SetUp();
        record();
    }
    // One run as another build: the stand-in (with `standinArgs`) is started first, so that the update
    // check the logo screen sends at once, and every request after the settings are read again, reach it.
    void bootAs(const Build& build, const std::vector<std::string>& standinArgs = {}) {
        logged.clear();
        startServices(standinArgs);
        if (HasFatalFailure()) return;
        nlohmann::json settings = {{"address", standin.url("account")},
                                   {"updateAddress", standin.url("ops")},
                                   {"targetPlatform", build.targetPlatform},
                                   {"gameId", build.gameId},
                                   {"partnerId", build.partnerId}};
        std::filesystem::create_directories(dir / "writable");
        std::ofstream(dir / "writable/settings.json") << settings.dump();
        record();  // the transport is there before the logo sends anything
        // What a new process starts without: the packages of the last check and the download screen.
        netFileMgr::reset();
        DownLoadUI::release();
        bootClient();
        record();
    }
    void record() {
        Log::setSink([this](const std::string& line) { logged += line + "\n"; });
        transport.sent.clear();
        setHttpTransport(&transport);
    }
    std::string boxText(int tag) const {
        auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(g_menu_ui_count, tag));
        return box ? box->getString() : "<none>";
    }
    // An account that has played before: registered, logged in and with a character on the one server,
    // made through the network manager; the requests it took are not counted.
    void prepareAccountWithCharacter(const std::string& account, const std::string& password) {
        using namespace netmgr;
        ASSERT_TRUE(processRegisterHttpData(
            await([&](Callback cb) { requestRegisterWithHttp(account, password, std::move(cb)); })));
        logInAndEnter(account, password);
        ASSERT_TRUE(processCreateCharacter(
            await([](Callback cb) { requestCreateCharacter(makeDefaultName(1700000000), std::move(cb)); })));
        transport.sent.clear();
    }
    bool inMainScene() const { return has(g_main_ui_homeLayer) && !has(g_common_ui_loading); }
    // Closes the notice board, waits for the list and enters the selected server.
    void closeBoardAndEnter() {
        ASSERT_TRUE(runUntil([&] { return has(g_common_ui_post); })) << sentText() << logged;
        EXPECT_FALSE(has(g_menu_ui_count)) << "the panel hands over and leaves";
        EXPECT_FALSE(enterable()) << "no list before the board is closed";
        tap(g_common_ui_post, postLayer::kCloseTag);
        ASSERT_TRUE(runUntil([&] { return enterable(); })) << sentText() << logged;
        tap(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    }
    std::string sentText() const {
        std::string t;
        for (auto& s : transport.sent) t += s + " ";
        return t + "\n";
    }
    static std::vector<std::string> upTo(const std::vector<std::string>& sent, const std::string& last) {
        auto end = std::find(sent.begin(), sent.end(), last);
        return {sent.begin(), end == sent.end() ? end : end + 1};
    }

    RecordingTransport transport;
    std::string logged;
};

}  // namespace road
