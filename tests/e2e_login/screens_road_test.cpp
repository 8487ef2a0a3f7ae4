// The login road through the screens, over loopback HTTP against the stand-in services: the logo, the
// own-account panel over the server list, the notice board, the server list and the enter road, up to
// the scene the player model's load opens. Each road checks the exact requests sent and the screens
// shown.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_login/road.h"
#include "game/common/cookie.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/netManager.h"
#include "game/ui/UIReconnect.h"

namespace {

using namespace road;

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
    ASSERT_TRUE(runUntil([&] { return playing(); })) << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"),
              (std::vector<std::string>{"add_account", "login_game", "get_broad_cast", "get_game_area", "100000",
                                        "100001", "110001", "110002"}));
    std::string character = std::to_string(netmgr::getCurUserInfo().character_ID);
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
    EXPECT_EQ(upTo(transport.sent, "110002"), enteredAfter({"login_account", "login_game"}));
    EXPECT_EQ(std::to_string(netmgr::getCurUserInfo().character_ID), character);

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
    registerInPanel("zero01", "pw");
    ASSERT_TRUE(runUntil([&] { return enterable(); })) << sentText() << logged;
    EXPECT_FALSE(has(g_common_ui_post));
    tap(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    ASSERT_TRUE(runUntil([&] { return playing(); })) << sentText();
    EXPECT_EQ(upTo(transport.sent, "110002"), (std::vector<std::string>{"add_account", "login_game", "get_game_area",
                                                                        "100000", "100001", "110001", "110002"}));
}

TEST_F(ScreensRoad, AFailedNoticesRequestStillLetsTheServerListAskForItsServers) {
    control("fault", {{"code", 900102}, {"result", 9}, {"times", 1}});
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    registerInPanel("nobo01", "pw");
    ASSERT_TRUE(runUntil([&] { return enterable(); })) << sentText() << logged;
    EXPECT_FALSE(has(g_common_ui_post));
    EXPECT_EQ(transport.sent,
              (std::vector<std::string>{"add_account", "login_game", "get_broad_cast", "get_game_area"}));
}

TEST_F(ScreensRoad, ACreationWhoseReplyWasLostEntersTheCharacterItMade) {
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    registerInPanel("lost01", "pw");
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_post); })) << sentText() << logged;
    tap(g_common_ui_post, postLayer::kCloseTag);
    ASSERT_TRUE(runUntil([&] { return enterable(); })) << sentText() << logged;
    EXPECT_EQ(netmgr::getCharacterCount(), 0);
    // A creation that reached the server and whose reply was lost: made here behind the screen's back,
    // after the screen's list had arrived.
    {
        using namespace netmgr;
        ASSERT_TRUE(processSerectKeyData(await(requestGetSerectKey)));
        ASSERT_TRUE(processLoginInData(await(requestLoginInGame)));
        ASSERT_TRUE(processCreateCharacter(await([](Callback cb) { requestCreateCharacter("失联", std::move(cb)); })));
    }
    std::string made = std::to_string(netmgr::getCurUserInfo().character_ID);
    transport.sent.clear();
    tap(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    ASSERT_TRUE(runUntil([&] { return inMainScene(); })) << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"),
              (std::vector<std::string>{"100000", "100001", "110001", "get_game_area", "110002"}));
    EXPECT_EQ(std::to_string(netmgr::getCurUserInfo().character_ID), made);
}

TEST_F(ScreensRoad, AGameServerThatStopsAnsweringIsToldOnceInTheMainScene) {
    prepareAccountWithCharacter("gone01", "pw");
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    type(accountLayer::kAccountBoxTag, "gone01");
    type(accountLayer::kPasswordBoxTag, "pw");
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return inMainScene() && netmgr::getSystemTime() > 0; })) << sentText() << logged;
    standin.stop();
    // The polls of the main scene fail one after another; after a few the player is told.
    ASSERT_TRUE(runUntil([&] { return has(g_common_reconnect); }, 2000, 0.25f)) << sentText() << logged;
    auto dialog = std::dynamic_pointer_cast<UIReconnectLayer>(smgr::getUILayerByLayerId(g_common_reconnect));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getType(), g_Reconnect_Normal);
}

}  // namespace
