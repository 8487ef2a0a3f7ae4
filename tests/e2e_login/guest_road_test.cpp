// Partner id 1002 (the own-account build of iPhone and iPad): a guest start without an account, then,
// on a later run, the binding of that guest to a newly registered account, which keeps its character;
// after the binding the panel offers the remembered account and no guest button.
#include "e2e_login/road.h"
#include "game/common/cookie.h"
#include "game/conf.h"
#include "game/mgr/netManager.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "host/ui/Text.h"

namespace {

using namespace road;

class GuestRoad : public road::ScreensRoad {
protected:
    void SetUp() override {}
    void bootGuestBuild() { bootAs({"iphone", g_Game_ID_AppStore, g_PartnerId_IOS}); }
    std::string labelText(int tag) const {
        auto t = std::dynamic_pointer_cast<host::ui::Text>(widget(g_menu_ui_count, tag));
        return t ? t->getString() : "<none>";
    }
    bool shown(int tag) const {
        auto w = widget(g_menu_ui_count, tag);
        return w && w->isVisible();
    }
};

TEST_F(GuestRoad, AGuestPlaysThenBindsANewAccountAndKeepsTheCharacter) {
    const std::string section = "nPartnerId_1002";
    bootGuestBuild();
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << sentText() << logged;
    // The first start on the device: the plain form with the quick-start button.
    EXPECT_TRUE(shown(accountLayer::kAccountBoxTag));
    EXPECT_FALSE(shown(accountLayer::kConfirmRowTag));
    EXPECT_TRUE(shown(accountLayer::kGuestTag));
    EXPECT_FALSE(tool::readCookie(section, "isGuest"));

    // Quick start asks first; its confirm sends the guest's game login.
    tap(g_menu_ui_count, accountLayer::kGuestTag);
    ASSERT_TRUE(has(g_common_ui_dialog));
    EXPECT_EQ(transport.sent, std::vector<std::string>{"get_resource_info"}) << "nothing is sent before the confirm";
    tap(g_common_ui_dialog, commonDialog::kConfirmTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return playing(); })) << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"),
              (std::vector<std::string>{"get_resource_info", "login_game", "get_broad_cast", "get_game_area", "100000",
                                        "100001", "110001", "110002"}));
    EXPECT_EQ(tool::readCookie(section, "isGuest").value_or(""), "1");
    std::string gameUser = tool::readCookie(section, "gameUserID").value_or("");
    ASSERT_FALSE(gameUser.empty());
    std::string character = std::to_string(netmgr::getCurUserInfo().character_ID);
    EXPECT_FALSE(tool::readRememberedAccount()) << "a guest start remembers no account";

    // The next run shows the guest display and the bind button; binding registers and binds.
    bootGuestBuild();
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << sentText() << logged;
    EXPECT_EQ(labelText(accountLayer::kGuestNameTag), "游客" + gameUser);
    EXPECT_EQ(labelText(accountLayer::kAccountLabelTag), "游客账户:");
    EXPECT_FALSE(shown(accountLayer::kAccountBoxTag));
    tap(g_menu_ui_count, accountLayer::kGuestTag);
    auto panel = std::dynamic_pointer_cast<accountLayer>(smgr::getUILayerByLayerId(g_menu_ui_count));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isBinding());
    EXPECT_TRUE(panel->isRegisterMode());
    EXPECT_TRUE(shown(accountLayer::kAccountBoxTag) && shown(accountLayer::kConfirmRowTag));
    EXPECT_FALSE(shown(accountLayer::kGuestTag));
    EXPECT_EQ(labelText(accountLayer::kAccountLabelTag), "账号:");
    type(accountLayer::kAccountBoxTag, "bound01");
    type(accountLayer::kPasswordBoxTag, "pw1");
    type(accountLayer::kConfirmBoxTag, "pw1");
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return has(g_main_ui_homeLayer) && !has(g_common_ui_loading); }))
        << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"), enteredAfter({"get_resource_info", "add_account", "ban_account"}))
        << "the bound account keeps the guest's character";
    EXPECT_EQ(std::to_string(netmgr::getCurUserInfo().character_ID), character);
    EXPECT_EQ(tool::readCookie(section, "isGuest").value_or(""), "0");

    // From now on the panel is the own-account one, filled with the bound account.
    bootGuestBuild();
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << sentText() << logged;
    EXPECT_FALSE(shown(accountLayer::kGuestTag));
    EXPECT_EQ(boxText(accountLayer::kAccountBoxTag), "bound01");
    EXPECT_EQ(boxText(accountLayer::kPasswordBoxTag), "pw1");
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return has(g_main_ui_homeLayer) && !has(g_common_ui_loading); }))
        << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"), enteredAfter({"get_resource_info", "login_account", "login_game"}));
    EXPECT_EQ(std::to_string(netmgr::getCurUserInfo().character_ID), character);
}

}  // namespace
