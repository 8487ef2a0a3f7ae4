// The friends screen, the friend detail and the mail screens played over loopback HTTP against the
// stand-in with two characters, by taps on their widgets: the second finds the first by name and asks,
// the first agrees and gives stamina, the second collects it and gives back, reads a mail sent by the
// server and claims its attachments, then opens the first's detail and fights the first's team.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/dungeonDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mailManager.h"
#include "game/ui/Friend/UIFriend.h"
#include "game/ui/Friend/UIFriendTips.h"
#include "game/ui/Mail/MailBoxLayer.h"
#include "game/ui/Mail/MailLayer.h"
#include "game/ui/kit/FitLabel.h"

namespace {

class FriendMailScreens : public ClientE2E {
protected:
    // The character in play, its tutorial out of the way (the friends are reached here without it).
    void play(const std::string& account, bool create) {
        switchTo(account, create);
        guideMgr::setCurGuideId(0);
        smgr::removeGuideLayer();
    }
    bool idle() const { return !smgr::checkLayerExist(g_common_waiting); }
    std::shared_ptr<friendLayer> openFriends() {
        smgr::openScreen(g_common_ui_friend);
        EXPECT_TRUE(runUntil([this] { return friendMgr::getIsFriendInfoReq() && idle(); }));
        return std::dynamic_pointer_cast<friendLayer>(smgr::getUILayerByLayerId(g_common_ui_friend));
    }
    // Taps the widget of that tag in the row, then runs until the request it sent is answered.
    void tapInRow(const host::ui::WidgetPtr& row, int tag) {
        ASSERT_TRUE(row);
        ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(row, tag))) << tag;
        ASSERT_TRUE(runUntil([this] { return idle(); }));
    }
};

TEST_F(FriendMailScreens, TwoCharactersBefriendExchangeStaminaFightAndAMailIsClaimed) {
    play("friendsA", true);
    std::int64_t first = netmgr::getCurUserInfo().character_ID;
    std::string firstName = netmgr::getCurUserInfo().character_Name;
    play("friendsB", true);
    std::int64_t second = netmgr::getCurUserInfo().character_ID;

    // The second searches the first by name and asks.
    auto screen = openFriends();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), friendLayer::kTabBase + friendLayer::Add)));
    ASSERT_TRUE(runUntil([this] { return idle(); }));
    screen->searchBox()->setString(firstName);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), friendLayer::kSearchTag)));
    ASSERT_TRUE(runUntil([&] { return screen->rowOf(friendLayer::Add, first) != nullptr && idle(); }));
    tapInRow(screen->rowOf(friendLayer::Add, first), friendLayer::kAddTag);
    EXPECT_FALSE(
        host::ui::seekWidgetByTag(screen->rowOf(friendLayer::Add, first), friendLayer::kAddTag)->isTouchEnabled())
        << "asked once";

    // The first agrees and gives stamina.
    play("friendsA", false);
    screen = openFriends();
    ASSERT_TRUE(screen->rowOf(friendLayer::Requests, second));
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), friendLayer::kTabBase + friendLayer::Requests)));
    tapInRow(screen->rowOf(friendLayer::Requests, second), friendLayer::kAgreeTag);
    ASSERT_TRUE(screen->rowOf(friendLayer::Friends, second));
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), friendLayer::kTabBase + friendLayer::Friends)));
    tapInRow(screen->rowOf(friendLayer::Friends, second), friendLayer::kGiftTag);
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(1)->status, g_Friend_Gift_Sent);

    // The second collects and gives back.
    play("friendsB", false);
    screen = openFriends();
    ASSERT_TRUE(screen->rowOf(friendLayer::Friends, first));
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(1)->status, g_Friend_Gift_CollectAndSend);
    std::int64_t strength = player::getStrength();
    tapInRow(screen->rowOf(friendLayer::Friends, first), friendLayer::kGiftTag);
    EXPECT_EQ(player::getStrength(), strength + 2);
    EXPECT_EQ(kit::labelString(*host::ui::seekWidgetByTag(screen.get(), friendLayer::kCollectedTag)),
              "领取体力：1/" + std::to_string(friendMgr::getMaxCanGetPowerCount()));

    smgr::closeAllUILayer();
    // A mail with attachments, read and claimed on its screens.
    auto sent = control("mail", {{"character_id", std::to_string(second)},
                                 {"title", "补偿"},
                                 {"content", "第一段||第二段"},
                                 {"attachments", {{g_Virtual_Item_Money, 30}, {1001, 2}}}});
    ASSERT_EQ(sent.value("ok", false), true) << sent;
    mailMgr::setHasSendMailRequest(false);
    smgr::openScreen(g_common_ui_mailBox);
    ASSERT_TRUE(runUntil([this] { return mailMgr::getHasSendMailRequest() && idle(); }));
    auto box = std::dynamic_pointer_cast<mailBoxLayer>(smgr::getUILayerByLayerId(g_common_ui_mailBox));
    ASSERT_TRUE(box);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(box.get(), mailBoxLayer::kRowBase + 1)));
    auto reader = std::dynamic_pointer_cast<mailLayer>(smgr::getUILayerByLayerId(g_common_ui_mail));
    ASSERT_TRUE(reader);
    ASSERT_TRUE(runUntil([this] { return idle() && mailMgr::getMailDataByIndex(1)->bReq; }));
    EXPECT_EQ(host::ui::seekWidgetByTag(reader.get(), mailLayer::kAttachTag)->getChildrenCount(), 2u);
    std::int64_t diamonds = player::getVirtualItemCount(g_Virtual_Item_Money), stones = bagCount(1001);
    ASSERT_TRUE(h.tap(reader->button()));
    ASSERT_TRUE(runUntil([this] { return idle() && !smgr::checkLayerExist(g_common_ui_mail); }));
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_Money), diamonds + 30);
    EXPECT_EQ(bagCount(1001), stones + 2);
    EXPECT_EQ(mailMgr::getMailCount(), 0);
    EXPECT_FALSE(host::ui::seekWidgetByTag(box.get(), mailBoxLayer::kRowBase + 1)) << "the box has let it go";

    // The first's detail, and a battle against the first's team.
    screen = openFriends();
    ASSERT_TRUE(h.tap(screen->rowOf(friendLayer::Friends, first)));
    auto tips = std::dynamic_pointer_cast<friendTips>(smgr::getUILayerByLayerId(g_common_ui_friend_detail));
    ASSERT_TRUE(tips);
    ASSERT_TRUE(runUntil([&] { return tips->loaded() && idle(); }));
    std::size_t team = friendMgr::getCurFriendDetail()->careerList.size();
    ASSERT_GT(team, 0u);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(tips.get(), friendTips::kBattleTag)));
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Friend);
    EXPECT_EQ(fightMgr::GetLeftOrRightRoleCount(false), int(team)) << "the first's heroes are the only wave";
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_friend_detail));
    fightMgr::ReleaseFightInfo();
}

}  // namespace
