// The main scene over loopback HTTP against the stand-in services: after the login the top bar runs
// its request chain, shows the character's currencies and the dots of the tips reply, and a marquee
// line announced on the game server reaches the strip through the push poll.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/start.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/PopEffect/ScrollText.h"
#include "game/ui/TipsDot.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"
#include "host/ui/Widget.h"
#include "native/CNetDataManager.h"
#include "native/net_support.h"
#include "support/ClientE2E.h"

namespace {

class MainScene : public ClientE2E {
protected:
    static std::string amount(int tag) {
        auto plate = host::ui::seekWidgetByTag(topMenu::get().get(), tag);
        auto label =
            plate ? std::dynamic_pointer_cast<host::ui::TextBMFont>(plate->getChildByTag(topMenu::kPlateLabelTag))
                  : nullptr;
        return label ? label->getString() : "<none>";
    }
    static bool menuDot(int tag) {
        return tipsDot::shown(host::ui::seekWidgetByTag(mainmenuLayer::get().get(), tag).get());
    }
    static std::shared_ptr<scrollTextLayer> strip() {
        return std::dynamic_pointer_cast<scrollTextLayer>(smgr::getUILayerByLayerId(g_common_ui_scrollText));
    }
    static std::string segment(int i) {
        auto s = strip();
        auto label = s && s->container() ? std::dynamic_pointer_cast<host::ui::Text>(
                                               s->container()->getChildByTag(scrollTextLayer::kFirstSegmentTag + i))
                                         : nullptr;
        return label ? label->getString() : "";
    }
};

TEST_F(MainScene, TheChainFillsTheTopBarAndTheDotsAndAnAnnouncementScrollsThrough) {
    using namespace netmgr;
    ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_menu_ui_Server_List); })) << "the login scene first";
    ASSERT_TRUE(
        processRegisterHttpData(await([](Callback cb) { requestRegisterWithHttp("home01", "pw-1", std::move(cb)); })));
    logInAndEnter("home01", "pw-1");
    ASSERT_TRUE(processCreateCharacter(await([](Callback cb) { requestCreateCharacter("阿明", std::move(cb)); })));

    // The character's base information leads into the main scene, whose top bar starts the chain.
    guideMgr::setIsNewRole(false);
    player::load();
    ASSERT_TRUE(runUntil([] { return topMenu::isLoaded() && topMenu::chainStep() == 6; }, 60 * 30))
        << "chain at step " << topMenu::chainStep();
    EXPECT_GT(getSystemTime(), 0) << "the chain's strength resume set the server clock";
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));

    EXPECT_EQ(amount(g_ADD_MONEY_TAG), "20000");
    EXPECT_EQ(amount(g_ADD_JEWEL_TAG), "200");
    EXPECT_EQ(amount(g_ADD_POWER_TAG),
              std::to_string(player::getStrength()) + "/" + std::to_string(player::getMaxStrength()));

    // The tips reply: check-in days to claim, no recharge yet (the first-recharge dot shows), no mail.
    EXPECT_GT(mainLayerMgr::getTipsCountByType(g_MODULE_CHECKIN), 0);
    EXPECT_TRUE(menuDot(g_CHECKIN_TAG));
    EXPECT_TRUE(menuDot(g_FIRST_RECHARGE_TAG));
    EXPECT_FALSE(menuDot(g_EMAIL_TAG));
    EXPECT_TRUE(mainLayerMgr::isCoffeeArmed());

    // An announcement on the game server: the next push poll brings a marquee notice, the client
    // fetches the schedule and the strip scrolls the line.
    auto ok = control("marquee", {{"text", "2∮公告∮1∮今晚八点维护"}});
    ASSERT_EQ(ok["ok"], true);
    ASSERT_TRUE(runUntil([] { return strip() && !segment(0).empty(); }, 60 * 40, 0.5f));
    EXPECT_EQ(segment(0), "公告");
    EXPECT_EQ(segment(1), "今晚八点维护");
    ASSERT_TRUE(runUntil([] { return strip() == nullptr; }, 60 * 40, 0.5f))
        << "the strip leaves once the line is through";
    EXPECT_TRUE(mainLayerMgr::getScrollTextList().empty());
}

}  // namespace
