// The home scene, the main menu and the profile pop-ups over loopback HTTP against the stand-in: each
// entrance and button leads to its screen or its unlock toast, the menu folds, the coffee pays at a
// whole hour, the card's tutorial runs once across a restart, and the avatar, the rename and a gift
// code go through the server's own checks.
#include <gtest/gtest.h>

#include <ctime>

#include "game/base/player.h"
#include "game/common/replyDecoder.h"
#include "game/define/GlobalDefine.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/CharacterInfoLayer.h"
#include "game/ui/CharacterInfo/ResetNameLayer.h"
#include "game/ui/CharacterInfo/SysSettingView.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/MainMenuView.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Home/HomeLayer.h"
#include "host/ui/TextField.h"
#include "support/ClientE2E.h"

namespace {

using nlohmann::json;

class ProfileRoad : public ClientE2E {
protected:
    void enterMainScene(bool create) {
        using namespace netmgr;
        ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_menu_ui_Server_List); })) << "the login scene first";
        if (create) {
            ASSERT_TRUE(processRegisterHttpData(
                await([](Callback cb) { requestRegisterWithHttp("prof01", "pw-1", std::move(cb)); })));
        }
        logInAndEnter("prof01", "pw-1");
        if (create) {
            ASSERT_TRUE(
                processCreateCharacter(await([](Callback cb) { requestCreateCharacter("阿明", std::move(cb)); })));
        }
        guideMgr::setIsNewRole(false);
        player::load();
        ASSERT_TRUE(runUntil(
            [this] {
                return topMenu::isLoaded() && topMenu::chainStep() == 6 && has(g_main_ui_homeLayer) &&
                       !has(g_common_ui_loading);
            },
            60 * 30));
        // The opening tutorial is not what this road is about.
        guideMgr::setCurGuideId(0);
        smgr::removeGuideLayer();
        frames(2);
    }
    void frames(int n) {
        runUntil([] { return false; }, n);
    }
    // Back on the main scene: the screens a visit opened closed, with any tutorial overlay of theirs.
    void leaveScreens() {
        smgr::closeAllUILayer();
        smgr::removeGuideLayer();
        guideMgr::setCurGuideId(0);
        frames(2);
    }
    static host::ui::WidgetPtr at(const host::NodePtr& root, int tag) { return host::ui::seekWidgetByTag(root, tag); }
    static host::ui::WidgetPtr in(int layerId, int tag) { return at(smgr::getUILayerByLayerId(layerId), tag); }
    bool tapOn(const host::ui::WidgetPtr& w) {
        if (!w || !h.tap(w)) return false;
        frames(2);
        return true;
    }
    bool await(int layerId) {
        return runUntil([layerId] { return smgr::checkLayerExist(layerId); });
    }
    using ClientE2E::await;
    void type(int layerId, int tag, const std::string& text) {
        auto field = std::dynamic_pointer_cast<host::ui::TextField>(in(layerId, tag));
        ASSERT_TRUE(field) << layerId;
        field->setString(text);
    }
    json heroControl(const std::string& path, json body) {
        body["character_id"] = std::to_string(netmgr::getCurUserInfo().character_ID);
        return control(path, body);
    }
    // The stand-in's own account record.
    json account() {
        json reply = decodeReply(await([](netmgr::Callback cb) { player::requestCharacterBaseInfo(std::move(cb)); }));
        return reply["data"];
    }
    static std::int64_t localTime(int hour) {
        std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        t.tm_hour = hour;
        t.tm_min = 0;
        t.tm_sec = 0;
        return std::mktime(&t);
    }
    bool toast(const std::string& text) { return toastShows(text); }
};

TEST_F(ProfileRoad, TheHubAndEveryProfileToolAgainstTheServer) {
    enterMainScene(true);
    auto home = homeLayer::getForeLayer();
    auto menu = mainmenuLayer::get();

    // The entrances: level 1 reaches the story, the activities and the special dungeons; the others toast.
    struct Entrance {
        int tag, layerId;
        const char* toast;
    };
    for (Entrance e :
         {Entrance{g_DUNGEON_TAG, g_common_ui_dungeon, nullptr},
          Entrance{g_ACTIVITY_TAG, g_common_ui_activity, nullptr},
          Entrance{g_SPECIAL_DUNGEON_TAG, g_common_ui_sdungeon_entry, nullptr}, Entrance{g_SUMMON_TAG, 0, "3级解锁"},
          Entrance{g_RANK_TAG, 0, "15级解锁"}, Entrance{g_FAMILY_TAG, 0, "25级解锁"}}) {
        SCOPED_TRACE(e.tag);
        ASSERT_TRUE(tapOn(at(home, e.tag)));
        if (e.layerId) {
            EXPECT_TRUE(smgr::checkLayerExist(e.layerId));
        }
        if (e.toast) {
            EXPECT_TRUE(toast(e.toast));
        }
        leaveScreens();
    }

    // Every button of the menu: its screen, or its toast.
    struct Button {
        int tag, layerId;
        const char* toast;
    };
    for (Button b :
         {Button{g_VIP_TAG, g_common_ui_recharge, nullptr}, Button{g_RECHARGE_TAG, g_common_ui_recharge, nullptr},
          Button{g_CHECKIN_TAG, g_common_ui_checkin, nullptr}, Button{g_EMAIL_TAG, g_common_ui_mailBox, nullptr},
          Button{g_FIRST_RECHARGE_TAG, g_common_ui_firstRecharge, nullptr}, Button{g_MISSION_TOP_TAG, 0, "6级解锁"},
          Button{g_MALL_TAG, g_common_ui_shop, nullptr}, Button{g_ROLE_TAG, g_common_ui_fellow, nullptr},
          Button{g_EQUIPMENT_TAG, g_common_ui_equip, nullptr}, Button{g_BAG_TAG, g_common_ui_bag, nullptr},
          Button{g_LIBRARY_TAG, g_common_ui_fellowAtlas, nullptr}, Button{g_FRIEND_TAG, g_common_ui_friend, nullptr},
          Button{g_STAR_TAG, 0, "18级解锁"}, Button{g_FORMATION_TAG, g_common_ui_team_config, nullptr},
          Button{g_CHAT_TAG, 0, "聊天即将开启"}}) {
        SCOPED_TRACE(b.tag);
        ASSERT_TRUE(tapOn(at(menu, b.tag)));
        if (b.layerId) {
            EXPECT_TRUE(smgr::checkLayerExist(b.layerId));
        }
        if (b.toast) {
            EXPECT_TRUE(toast(b.toast));
        }
        leaveScreens();
    }

    // Fold and unfold.
    float rowY = at(menu, g_BAG_TAG)->getPositionY();
    ASSERT_TRUE(tapOn(at(menu, g_RIGHT_BOTTOM_TAG)));
    frames(40);
    EXPECT_FALSE(mainmenuLayer::isUnfolded());
    EXPECT_NEAR(at(menu, g_BAG_TAG)->getPositionY(), rowY - 150, 0.01);
    ASSERT_TRUE(tapOn(at(menu, g_RIGHT_BOTTOM_TAG)));
    frames(40);
    EXPECT_NEAR(at(menu, g_BAG_TAG)->getPositionY(), rowY, 0.01);

    // The coffee at noon on both clocks: the cup lights as the hour turns, and a tap pays.
    std::int64_t noon = localTime(12);
    ASSERT_EQ(control("clock", {{"now", noon}})["ok"], true);
    netmgr::setSystemTime(double(noon - 2));
    ASSERT_TRUE(runUntil([&] { return at(home, g_COFFEE_TAG)->isTouchEnabled(); }, 60 * 5));
    std::int64_t coin = player::getCoin();
    ASSERT_TRUE(tapOn(at(home, g_COFFEE_TAG)));
    ASSERT_TRUE(await(g_common_ui_confirm_item_dialog));
    EXPECT_EQ(player::getCoin() - coin, 5 * 500) << "the hours from eight to noon";
    EXPECT_EQ(account()["money"], player::getCoin());
    smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);

    // The card's first opening runs its tutorial over its own buttons.
    ASSERT_TRUE(tapOn(at(menu, g_HEAD_TAG)));
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_characterInfo));
    EXPECT_EQ(guideMgr::getCurGuideId(), 300);
    ASSERT_TRUE(tapOn(in(g_common_ui_characterInfo, characterInfoLayer::kAvatarButtonTag)));
    ASSERT_TRUE(tapOn(in(g_common_ui_characterInfo, characterInfoLayer::kRenameButtonTag)));
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    EXPECT_EQ(guideMgr::getCurGuideId(), 0);

    // The avatar: a hero at five stars gives its portraits; the server stores the choice.
    ASSERT_EQ(heroControl("hero", {{"career_id", 102}, {"star", 5}})["ok"], true);
    // The client hears of the new grade as a star-up would tell it.
    ASSERT_TRUE(player::getFellowByFellowId(102));
    player::getFellowByFellowId(102)->setStarLevel(5);
    ASSERT_TRUE(tapOn(in(g_common_ui_characterInfo, characterInfoLayer::kAvatarButtonTag)));
    ASSERT_TRUE(await(g_common_ui_reset_head));
    ASSERT_TRUE(tapOn(in(g_common_ui_reset_head, 102)));
    ASSERT_TRUE(runUntil([] { return !smgr::checkLayerExist(g_common_ui_reset_head); }));
    EXPECT_EQ(player::getIconId(), 102);
    EXPECT_EQ(account()["icon_id"], 102);

    // The rename: free the first time, then the seven days, then the diamonds.
    ASSERT_TRUE(tapOn(in(g_common_ui_characterInfo, characterInfoLayer::kRenameButtonTag)));
    type(g_common_ui_reset_name, resetNameLayer::kInputTag, "夜行者");
    ASSERT_TRUE(tapOn(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    ASSERT_TRUE(runUntil([] { return !smgr::checkLayerExist(g_common_ui_reset_name); }));
    EXPECT_EQ(h.textOf(in(g_main_ui_menu, g_NAME_TAG)->getChildByTag(1020).get()), "夜行者");
    EXPECT_EQ(h.textOf(in(g_common_ui_characterInfo, characterInfoLayer::kNameTag).get()), "夜行者");
    ASSERT_TRUE(tapOn(in(g_common_ui_characterInfo, characterInfoLayer::kRenameButtonTag)));
    type(g_common_ui_reset_name, resetNameLayer::kInputTag, "再改名");
    ASSERT_TRUE(tapOn(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    EXPECT_TRUE(toast("离上次改名七天之后才可以再改哟！"));
    std::int64_t later = noon + 604800 + 60;
    ASSERT_EQ(control("clock", {{"now", later}})["ok"], true);
    netmgr::setSystemTime(double(later));
    ASSERT_TRUE(tapOn(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    EXPECT_TRUE(toast("钻石不够")) << player::getMoney() << " diamonds";
    ASSERT_EQ(heroControl("diamonds", {{"diamonds", 1000}})["ok"], true);
    player::setMoney(account()["true_money"].get<std::int64_t>());
    ASSERT_TRUE(tapOn(in(g_common_ui_reset_name, resetNameLayer::kConfirmTag)));
    ASSERT_TRUE(runUntil([] { return !smgr::checkLayerExist(g_common_ui_reset_name); }));
    EXPECT_EQ(player::getMoney(), 1200 - 998);
    EXPECT_EQ(account()["true_money"], 1200 - 998) << "the server's own count";

    // A gift code, once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(tapOn(in(g_common_ui_characterInfo, characterInfoLayer::kSettingsButtonTag)));
        ASSERT_TRUE(tapOn(in(g_common_ui_sys_setting, sysSettingView::kGiftCodeTag)));
        type(g_common_ui_cd_key, 210, "QXGIFT0003");
        ASSERT_TRUE(tapOn(in(g_common_ui_cd_key, cdKeyView::kSubmitTag)));
        if (round == 0) {
            ASSERT_TRUE(await(g_common_ui_confirm_item_dialog));
            EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_cd_key));
            EXPECT_TRUE(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1002)) << "the items are in the bag";
            smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
        } else {
            ASSERT_TRUE(runUntil([this] { return toast("兑换码已经被使用过"); }));
            EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_cd_key));
            smgr::removeLayerByTag(g_common_ui_cd_key);
        }
    }

    // Across a restart the card opens without its tutorial.
    bootClient();
    conf.address = standin.url("account");
    conf.updateAddress = standin.url("ops");
    enterMainScene(false);
    ASSERT_TRUE(tapOn(at(mainmenuLayer::get(), g_HEAD_TAG)));
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_characterInfo));
    EXPECT_FALSE(smgr::checkGuiderLayerExist());
    EXPECT_EQ(h.textOf(in(g_common_ui_characterInfo, characterInfoLayer::kNameTag).get()), "再改名")
        << "the server's name";
}

}  // namespace
