// The login road through the screens, over loopback HTTP against the stand-in services: the logo, the
// own-account panel over the server list, the notice board, the server list and the enter road, up to
// the scene the player model's load opens. Each road checks the exact requests sent and the screens
// shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/common/cookie.h"
#include "support/ClientE2E.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/define/layerIds.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/start.h"
#include "game/ui/Login/AccountUI.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/Login/PostUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/ui/TextField.h"
#include "native/CNetDataManager.h"
#include "native/net_support.h"

namespace {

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

class ScreensRoad : public ClientE2E {
protected:
    void SetUp() override { boot(); }
    void TearDown() override {
        setHttpTransport(nullptr);
        ClientE2E::TearDown();
    }
    // One run of the client on the same writable directory: everything in memory starts afresh.
    void boot() {
        ClientE2E::SetUp();
        Log::setSink([this](const std::string& line) { logged += line + "\n"; });
        transport.sent.clear();
        setHttpTransport(&transport);
    }
    bool has(int layerId) const {
        auto* s = host::Director::getInstance().getRunningScene();
        return s && s->getChildByTag(layerId);
    }
    host::ui::WidgetPtr widget(int layerId, int tag) const {
        auto layer = smgr::getUILayerByLayerId(layerId);
        return layer ? host::ui::seekWidgetByTag(layer, tag) : nullptr;
    }
    void tap(int layerId, int tag) {
        auto w = widget(layerId, tag);
        ASSERT_TRUE(w) << layerId << "/" << tag;
        auto& touch = host::Director::getInstance().getTouchDispatcher();
        touch.touchBegan(w->getWorldCenter());
        touch.touchEnded(w->getWorldCenter());
    }
    void type(int tag, const std::string& text) {
        auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(g_menu_ui_count, tag));
        ASSERT_TRUE(box) << tag;
        box->setString(text);
    }
    std::string boxText(int tag) const {
        auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(g_menu_ui_count, tag));
        return box ? box->getString() : "<none>";
    }
    bool loginSceneShown() const { return has(g_menu_ui_Server_List) && !has(g_common_ui_loading); }
    bool enterable() const {
        auto enter = widget(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
        return enter && enter->isTouchEnabled() && !has(g_common_waiting);
    }
    // Closes the notice board, waits for the list and enters the selected server.
    void closeBoardAndEnter() {
        ASSERT_TRUE(runUntil([&] { return has(g_common_ui_post); })) << logged;
        EXPECT_FALSE(has(g_menu_ui_count)) << "the panel hands over and leaves";
        EXPECT_FALSE(enterable()) << "no list before the board is closed";
        tap(g_common_ui_post, postLayer::kCloseTag);
        ASSERT_TRUE(runUntil([&] { return enterable(); })) << logged;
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

TEST_F(ScreensRoad, RegisterThenLogInOnASecondRunWithTheRememberedAccount) {
    const std::string account = "road01", password = "s3cret pw&x";
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    EXPECT_FALSE(enterable()) << "the list waits for the login";

    // Register mode shows the confirm row; the confirm button registers.
    auto confirmRow = widget(g_menu_ui_count, accountLayer::kConfirmRowTag);
    ASSERT_TRUE(confirmRow);
    EXPECT_FALSE(confirmRow->isVisible());
    tap(g_menu_ui_count, accountLayer::kRegisterTag);
    EXPECT_TRUE(confirmRow->isVisible());
    type(accountLayer::kAccountBoxTag, account);
    type(accountLayer::kPasswordBoxTag, password);
    type(accountLayer::kConfirmBoxTag, password + "!");
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    EXPECT_TRUE(transport.sent.empty()) << "differing confirmation sends nothing";
    type(accountLayer::kConfirmBoxTag, password);
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    // A new character: the opening story follows its base information.
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_startDrama) || has(g_main_ui_homeLayer); })) << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"),
              (std::vector<std::string>{"add_account", "login_game", "get_broad_cast", "get_game_area", "100000",
                                        "100001", "110001", "110002"}));
    std::string character = netmgr::getCurUserInfo().character_ID.get<std::string>();
    EXPECT_EQ(tool::readCookie("wdvirf", "SelectCID").value_or(""), character);

    // A second run: the panel is filled with the remembered account, the server list selects the
    // remembered character's server, and the main scene follows.
    boot();
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    EXPECT_EQ(boxText(accountLayer::kAccountBoxTag), account);
    EXPECT_EQ(boxText(accountLayer::kPasswordBoxTag), password);
    auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(g_menu_ui_count, accountLayer::kPasswordBoxTag));
    EXPECT_EQ(box->getDisplayedText().find(password), std::string::npos) << "the password box shows a mask";
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return has(g_main_ui_homeLayer) && !has(g_common_ui_loading); })) << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"),
              (std::vector<std::string>{"login_account", "login_game", "get_broad_cast", "get_game_area", "100000",
                                        "100001", "110002"}));
    EXPECT_EQ(netmgr::getCurUserInfo().character_ID.get<std::string>(), character);

    // The password never reaches the log or the cookie file in plain text.
    EXPECT_EQ(logged.find(password), std::string::npos);
    std::ifstream cookies(std::filesystem::path(dir / "writable") / "cookies.txt");
    std::stringstream text;
    text << cookies.rdbuf();
    EXPECT_NE(text.str().find(account), std::string::npos);
    EXPECT_EQ(text.str().find(password), std::string::npos);
}

TEST_F(ScreensRoad, PartnerIdZeroGoesStraightToTheServerListWithoutABoard) {
    conf.partnerId = g_PartnerId_Origin;
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    tap(g_menu_ui_count, accountLayer::kRegisterTag);
    type(accountLayer::kAccountBoxTag, "zero01");
    type(accountLayer::kPasswordBoxTag, "pw");
    type(accountLayer::kConfirmBoxTag, "pw");
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    ASSERT_TRUE(runUntil([&] { return enterable(); })) << sentText() << logged;
    EXPECT_FALSE(has(g_common_ui_post));
    tap(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_startDrama) || has(g_main_ui_homeLayer); })) << sentText();
    EXPECT_EQ(upTo(transport.sent, "110002"),
              (std::vector<std::string>{"add_account", "login_game", "get_game_area", "100000", "100001", "110001",
                                        "110002"}));
}

TEST_F(ScreensRoad, AFailedNoticesRequestStillLetsTheServerListAskForItsServers) {
    control("fault", {{"code", 900102}, {"result", 9}, {"times", 1}});
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    tap(g_menu_ui_count, accountLayer::kRegisterTag);
    type(accountLayer::kAccountBoxTag, "nobo01");
    type(accountLayer::kPasswordBoxTag, "pw");
    type(accountLayer::kConfirmBoxTag, "pw");
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    ASSERT_TRUE(runUntil([&] { return enterable(); })) << sentText() << logged;
    EXPECT_FALSE(has(g_common_ui_post));
    EXPECT_EQ(transport.sent, (std::vector<std::string>{"add_account", "login_game", "get_broad_cast", "get_game_area"}));
}

}  // namespace
