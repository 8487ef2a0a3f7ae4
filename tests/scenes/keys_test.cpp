// Return, Escape and Tab in the game's screens, pressed headless: Escape goes back on a stacked screen
// as the back button does and cancels the dialog on top; Return confirms the dialog and logs in from the
// account panel; the toast above takes no key; while the player waits or a tutorial step shows, keys do
// nothing.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/CharacterInfo/ResetNameView.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Login/AccountUI.h"
#include "host/render/null/NullBackend.h"
#include "host/ui/TextInput.h"
#include "netlogin/fixture.h"

namespace {

using host::Key;

class Keys : public NetLoginTest {
protected:
    static bool press(Key k, bool shift = false) { return host::NullBackend::pressKey(k, shift); }
    void openStack() {
        smgr::openScreen(g_common_ui_topmenu);
        smgr::openScreen(g_common_ui_task);
        smgr::openScreen(g_common_ui_bag);
        ASSERT_EQ(stackIds(), (std::vector<int>{g_common_ui_task, g_common_ui_bag}));
    }
    void openDialog(bool single) {
        smgr::openScreen(g_common_ui_dialog, std::string("提示"), std::string("确定吗？"),
                         std::function<void()>([this] { ++confirmed; }), single);
        step();
        ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_dialog));
    }
    int confirmed = 0;
};

TEST_F(Keys, EscapeOnAStackedScreenGoesBackAsTheBackButtonDoes) {
    openStack();
    smgr::OpenPopBar("已领取");  // a toast above takes no key
    EXPECT_TRUE(press(Key::Escape));
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_task}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_task)) << "the screen below is shown again";
    EXPECT_FALSE(press(Key::Return)) << "a stacked screen without a default button uses no Return";

    // With the back button hidden, Escape does not go back either.
    topMenu::SetTopMenuVisible(false);
    EXPECT_FALSE(press(Key::Escape));
    EXPECT_EQ(stackIds(), (std::vector<int>{g_common_ui_task}));
    topMenu::SetTopMenuVisible(true);
    EXPECT_TRUE(press(Key::Escape));
    EXPECT_TRUE(stackIds().empty());
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_task));
}

TEST_F(Keys, TheDialogOnTopTakesTheKeysAndNothingBelowItDoes) {
    openStack();
    openDialog(false);
    EXPECT_TRUE(press(Key::Escape));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dialog));
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(stackIds().size(), 2u) << "cancelling the dialog leaves the screen below as it was";

    openDialog(false);
    EXPECT_TRUE(press(Key::Return));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dialog));

    // A dialog with only a confirm button is not cancelled by Escape, and the screen below stays.
    openDialog(true);
    EXPECT_FALSE(press(Key::Escape));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dialog));
    EXPECT_EQ(stackIds().size(), 2u);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(Keys, WhileThePlayerWaitsOrATutorialStepShowsKeysDoNothing) {
    struct Case {
        const char* what;
        std::function<void()> cover, uncover;
    };
    const Case cases[] = {
        {"waiting spinner", [] { smgr::openScreen(g_common_waiting); }, [] { smgr::removeWaitingLayer(); }},
        {"tutorial step", [] { smgr::addGuideLayer(host::Layer::create()); }, [] { smgr::removeGuideLayer(); }},
    };
    openStack();
    for (const auto& c : cases) {
        openDialog(false);
        c.cover();
        step();
        for (Key k : {Key::Escape, Key::Return, Key::Tab}) EXPECT_TRUE(press(k)) << c.what;
        EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dialog)) << c.what;
        EXPECT_EQ(confirmed, 0) << c.what;
        EXPECT_EQ(stackIds().size(), 2u) << c.what;
        c.uncover();
        EXPECT_TRUE(press(Key::Escape)) << c.what;
        EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dialog)) << c.what;
    }
}

TEST_F(Keys, EscapeClosesTheLevelUpPopUpTheProfileCardAndTheRewardDialog) {
    struct Case {
        const char* what;
        int id;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"level-up pop-up", g_common_ui_levelUp, [] { smgr::openScreen(g_common_ui_levelUp); }},
        {"profile card", g_common_ui_characterInfo, [] { smgr::openScreen(g_common_ui_characterInfo); }},
        {"reward dialog", g_common_ui_confirm_item_dialog,
         [this] {
             smgr::openScreen(g_common_ui_confirm_item_dialog, std::any{},
                              std::function<void()>([this] { ++confirmed; }));
         }},
    };
    for (const auto& c : cases) {
        c.open();
        // The profile card's first visit starts its own tutorial steps, under which keys do nothing.
        guideMgr::setCurGuideId(0);
        smgr::removeGuideLayer();
        step(120);  // past the pop-up's entrance, from which on it may close
        ASSERT_TRUE(smgr::checkLayerExist(c.id)) << c.what;
        EXPECT_TRUE(press(Key::Escape)) << c.what;
        step(30);
        EXPECT_FALSE(smgr::checkLayerExist(c.id)) << c.what;
    }
    EXPECT_EQ(confirmed, 0) << "Escape leaves the reward dialog without its confirm";
}

TEST_F(Keys, ReturnConfirmsTheRenamePopUpAndEscapeClosesIt) {
    smgr::openScreen(g_common_ui_reset_name);
    step();
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_reset_name));
    EXPECT_TRUE(press(Key::Return));
    EXPECT_TRUE(toastShows(resetNameView::toastOf(resetNameView::Check::Empty))) << "the confirm checked the name";
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_reset_name));
    EXPECT_TRUE(press(Key::Escape));
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_reset_name));
}

TEST_F(Keys, TabAndReturnFillAndSendTheAccountPanel) {
    gmgr::startScheduler();  // the tick sends the queued requests
    smgr::openScreen(g_menu_ui_count);
    step();
    auto panel = layer<accountLayer>(g_menu_ui_count);
    ASSERT_TRUE(panel);
    auto box = [&](int tag) { return h.findWidget<host::ui::TextField>(tag).get(); };

    // Tab starts the typing in the account box, then walks the rows that show.
    EXPECT_TRUE(press(Key::Tab));
    EXPECT_EQ(host::ui::attachedTextField(), box(accountLayer::kAccountBoxTag));
    host::ui::insertTextInput("win01");
    EXPECT_TRUE(press(Key::Tab));
    EXPECT_EQ(host::ui::attachedTextField(), box(accountLayer::kPasswordBoxTag));
    host::ui::insertTextInput("secret");
    EXPECT_TRUE(press(Key::Tab));
    EXPECT_EQ(host::ui::attachedTextField(), box(accountLayer::kAccountBoxTag)) << "the hidden confirm row is skipped";

    // Register mode: Return checks the confirmation before anything is sent.
    ASSERT_TRUE(h.tap(accountLayer::kRegisterTag));
    ASSERT_TRUE(h.tap(accountLayer::kConfirmBoxTag));
    host::ui::insertTextInput("secreT");
    EXPECT_TRUE(press(Key::Return));
    step();
    EXPECT_EQ(host::ui::attachedTextField(), nullptr);
    EXPECT_TRUE(toastShows("两遍密码不一致。。智商啊。。"));
    EXPECT_TRUE(net.sent.empty());

    // Login mode: Return logs in with what was typed.
    ASSERT_TRUE(h.tap(accountLayer::kRegisterTag));
    ASSERT_FALSE(panel->isRegisterMode());
    EXPECT_TRUE(press(Key::Return));
    step();
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_NE(lastSent().url.find("login_account"), std::string::npos) << lastSent().url;
    EXPECT_NE(lastSent().url.find("uname=win01"), std::string::npos) << lastSent().url;
    EXPECT_NE(lastSent().url.find("pwd=secret"), std::string::npos) << lastSent().url;
    EXPECT_TRUE(spinnerUp());
    EXPECT_TRUE(press(Key::Return));
    step();
    EXPECT_EQ(net.sent.size(), 1u) << "the spinner holds the keys until the reply";
}

}  // namespace
