// Game id 1 with partner id 2 (the publisher's Android build, channel SDK as a test double): the QQ and
// WeChat screen over the server list, a failed and then a successful channel login, the notice board,
// the enter road, and the entered game reported to the SDK. The channel's own account stands in the
// stand-in's account store: its user id and session are what the SDK double hands over.
#include "e2e_login/road.h"
#include "game/conf.h"
#include "game/mgr/netManager.h"
#include "game/ui/Login/TxLogin.h"
#include "game/ui/UIPopBar.h"

namespace {

using namespace road;

class ChannelRoad : public road::ScreensRoad {
protected:
    void SetUp() override {}
    bool toastShows(const std::string& text) const {
        auto bar = std::dynamic_pointer_cast<UIPopBar>(smgr::getUILayerByLayerId(g_common_ui_popbar));
        return bar && bar->checkSameText(text);
    }
    // A run as the channel build, on its QQ and WeChat screen over the server list.
    std::shared_ptr<SdkTestDouble> bootChannelBuild() {
        auto sdk = std::make_shared<SdkTestDouble>();
        sdk->partnerId = g_PartnerId_TX;
        CAppSdkManager::getInstance().useTestDouble(sdk);
        bootAs({"android", g_Game_ID_Velmora, 1});
        EXPECT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_TxCount); })) << sentText() << logged;
        return sdk;
    }
    // The channel's account, which has played before: its user id and session are what the SDK hands over.
    void channelAccount(SdkTestDouble& sdk, const std::string& name) {
        prepareAccountWithCharacter(name, "channel pw");
        sdk.userId = netmgr::getCurUserInfo().third_user_id;
        sdk.session = netmgr::getCurUserInfo().third_session;
    }
};

TEST_F(ChannelRoad, AChannelLoginThroughTheSdkReachesTheMainSceneAndReportsTheEnteredGame) {
    auto sdk = bootChannelBuild();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(conf.partnerId, g_PartnerId_TX) << "the partner id comes from the SDK";
    EXPECT_FALSE(has(g_menu_ui_count));
    auto enter = widget(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    ASSERT_TRUE(enter);
    EXPECT_FALSE(enter->isVisible()) << "the bottom buttons wait for the channel login";
    EXPECT_EQ(transport.sent, std::vector<std::string>{"get_resource_info"});

    channelAccount(*sdk, "qqplayer1");
    std::int64_t character = netmgr::getCurUserInfo().character_ID;

    // The SDK refuses the first login: a toast, and both buttons take taps again.
    sdk->loginCodes = {3, 0};
    tap(g_menu_ui_TxCount, txLoginLayer::kQQTag);
    ASSERT_TRUE(runUntil([&] { return toastShows("第三方登录失败!"); })) << logged;
    EXPECT_EQ(sdk->loginCalls, std::vector<int>{1});
    EXPECT_TRUE(has(g_menu_ui_TxCount));
    EXPECT_FALSE(enter->isVisible());
    EXPECT_TRUE(transport.sent.empty());

    // WeChat succeeds: the screen goes, the buttons show, the game login and the notices follow.
    tap(g_menu_ui_TxCount, txLoginLayer::kWeChatTag);
    closeBoardAndEnter();
    EXPECT_EQ(sdk->loginCalls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(has(g_menu_ui_TxCount));
    ASSERT_TRUE(runUntil([&] { return inMainScene(); })) << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"), enteredAfter({"login_game"}));
    EXPECT_EQ(netmgr::getCurUserInfo().character_ID, character);
    ASSERT_TRUE(runUntil([&] { return !sdk->enterGameReports.empty(); })) << logged;
    const auto& user = netmgr::getCurUserInfo();
    EXPECT_EQ(sdk->enterGameReports.front().substr(0, sdk->enterGameReports.front().find('|')), "1");
    EXPECT_NE(sdk->enterGameReports.front().find("|" + std::to_string(user.gameUserID) + "|"), std::string::npos)
        << sdk->enterGameReports.front();
    EXPECT_EQ(sdk->thirdPartyUids.size(), 1u);
}

TEST_F(ChannelRoad, RefusedNoticesStillLeadToTheServerListAndThePlay) {
    auto sdk = bootChannelBuild();
    ASSERT_FALSE(HasFailure());
    channelAccount(*sdk, "qqplayer2");
    control("fault", {{"code", 900102}, {"result", 2}, {"times", 1}});
    sdk->loginCodes = {0};

    tap(g_menu_ui_TxCount, txLoginLayer::kQQTag);
    ASSERT_TRUE(runUntil([&] { return enterable(); })) << sentText() << logged;
    EXPECT_FALSE(has(g_common_ui_post)) << "no board without notices";
    EXPECT_FALSE(has(g_menu_ui_TxCount));
    EXPECT_EQ(transport.sent, (std::vector<std::string>{"login_game", "get_broad_cast", "get_game_area"}));
    tap(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    ASSERT_TRUE(runUntil([&] { return inMainScene(); })) << sentText() << logged;
}

}  // namespace
