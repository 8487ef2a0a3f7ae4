// The family screens played over loopback HTTP against the stand-in, two characters tapping as players
// do: the first founds a family on the list screen, the second applies there, the first takes it in,
// promotes it, edits the notice and renames the family on the management screen; the second donates
// (refused the second time that day), claims the welfare and quits; after a new run of the stand-in the
// first finds the family as it was left.
#include <gtest/gtest.h>

#include "support/ScreensE2E.h"

#include "game/define/GlobalDefine.h"
#include "game/define/familyDefine.h"
#include "game/mgr/familyManager.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Family/FamilyContributeLayer.h"
#include "game/ui/Family/FamilyListLayer.h"
#include "game/ui/Family/FamilyManageLayer.h"
#include "game/ui/Family/FamilyMemberInfoLayer.h"
#include "game/ui/Family/MyFamilyLayer.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/UIPopBar.h"
#include "host/ui/TextField.h"
#include "host/ui/TextInput.h"

namespace {

class FamilyScreensRoad : public ScreensE2E {
protected:
    // Another character in play, in the home scene with nothing loading and no tutorial step.
    // The character is granted that many diamonds once loaded.
    void playAs(const std::string& account, bool create, int diamonds = 0) {
        smgr::closeAllUILayer();
        gmgr::restartAccountManagers();
        netmgr::reset();
        // The first time, the login scene first.
        if (!has(g_main_ui_homeLayer)) {
            ASSERT_TRUE(runUntil([this] { return has(g_menu_ui_Server_List) && !has(g_common_ui_loading); }, 60 * 30));
        }
        if (create)
            createCharacter(account, 1700000000 + std::int64_t(account.back()));
        else
            enterListedCharacter(account);
        guideMgr::setIsNewRole(false);
        player::load();
        // The main scene is entered again through the loading screen.
        runUntil([this] { return has(g_common_ui_loading); }, 60 * 5);
        ASSERT_TRUE(runUntil(
            [this] {
                return topMenu::isLoaded() && topMenu::chainStep() == 6 && has(g_main_ui_homeLayer) &&
                       !has(g_common_ui_loading);
            },
            60 * 30));
        guideMgr::setCurGuideId(0);
        smgr::removeGuideLayer();
        settled();
        if (diamonds > 0) {
            // Granted by the stand-in, which adds them to what it holds; the model follows.
            ASSERT_EQ(control("diamonds", {{"character_id", character}, {"diamonds", diamonds}}).value("ok", false),
                      true);
            player::modifyMoney(diamonds);
        }
    }
    // The family entrance, as the home scene calls it; runs until the family screen or the list stands.
    void openFamily(int expected) {
        familyMgr::OpenFamilyUI(true);
        ASSERT_TRUE(runUntil([&] { return has(expected); })) << expected;
        settled();
    }
    // Types into the text field at the tag as a player does: a tap on it, the text, Return.
    void type(int layerId, int tag, const std::string& text) {
        auto field = std::dynamic_pointer_cast<host::ui::TextField>(widget(layerId, tag));
        ASSERT_TRUE(field) << tag;
        tapOn(layerId, tag);
        ASSERT_EQ(host::ui::attachedTextField(), field.get());
        field->setString("");
        host::ui::insertTextInput(text);
        host::ui::insertTextInput("\n");
        EXPECT_EQ(field->getString(), text);
    }
    void confirm() {
        ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_common_ui_dialog); }));
        tapOn(g_common_ui_dialog, commonDialog::kConfirmTag);
        settled();
    }
    static bool toast(const std::string& text) {
        auto bar = std::dynamic_pointer_cast<UIPopBar>(smgr::getUILayerByLayerId(g_common_ui_popbar));
        return bar && bar->checkSameText(text);
    }
    std::int64_t familyId = 0;
};

TEST_F(FamilyScreensRoad, FoundApplyTakeInPromoteEditRenameDonateClaimQuitAndARestartKeepsIt) {
    playAs("famui01", true, 2000);
    std::int64_t first = netmgr::getCurUserInfo().character_ID;

    // Founding on the list screen: the tab, a name typed, an emblem from the picker, the button.
    openFamily(g_common_ui_familyList);
    tapOn(g_common_ui_familyList, familyListLayer::kCreateTab);
    ASSERT_EQ(std::dynamic_pointer_cast<familyListLayer>(holder(g_common_ui_familyList))->selectedTab(),
              familyListLayer::kCreateTab);
    type(g_common_ui_familyList, familyListLayer::kNameInput, "迷雾守望者");
    tapOn(g_common_ui_familyList, familyListLayer::kChooseIcon);
    ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_common_ui_reset_head); }));
    tapOn(g_common_ui_reset_head, 102);  // the emblem tiles carry their ids
    runUntil([] { return false; }, 2);
    tapOn(g_common_ui_familyList, familyListLayer::kFoundButton);
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_myFamily); }));
    settled();
    ASSERT_TRUE(familyMgr::GetMyFamilyInfo());
    familyId = familyMgr::GetMyFamilyInfo()->nId;
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->StrName, "迷雾守望者");
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nIconId, 102);

    // The second applies from the list.
    playAs("famui02", true, 500);
    std::int64_t second = netmgr::getCurUserInfo().character_ID;
    openFamily(g_common_ui_familyList);
    auto list = std::dynamic_pointer_cast<familyListLayer>(holder(g_common_ui_familyList));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->buttonsOf(familyId).size(), 1u);
    h.tap(list->buttonsOf(familyId)[0]);
    settled();
    EXPECT_EQ(familyMgr::getApplyFamilyCount(), 1);

    // The first takes it in, promotes it, edits the notice and renames the family.
    playAs("famui01", false);
    openFamily(g_common_ui_myFamily);
    tapOn(g_common_ui_myFamily, myFamilyLayer::kManage);
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_family_manage); }));
    tapOn(g_common_ui_family_manage, familyManageLayer::kApplicantsTab);
    settled();
    auto manage = std::dynamic_pointer_cast<familyManageLayer>(holder(g_common_ui_family_manage));
    ASSERT_TRUE(manage);
    ASSERT_EQ(manage->applicantRows().size(), 1u);
    auto agree = host::ui::seekWidgetByName(manage->applicantRows()[0], "Apply_Confirm");
    ASSERT_TRUE(agree);
    h.tap(agree);
    settled();
    ASSERT_EQ(familyMgr::GetMemberCount(), 2);
    tapOn(g_common_ui_family_manage, familyManageLayer::kMembersTab);
    ASSERT_EQ(manage->memberRows().size(), 2u);
    h.tap(manage->memberRows()[1]);
    ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_common_ui_family_member); }));
    tapOn(g_common_ui_family_member, familyMemberInfoLayer::kTitle);
    confirm();
    EXPECT_EQ(familyMgr::GetMemberInfoById(second).first->nTitleId, g_Family_PrivilegeId_ViceLeader);
    tapOn(g_common_ui_family_manage, familyManageLayer::kNoticeTab);
    type(g_common_ui_family_manage, familyManageLayer::kNoticeInput, "每晚八点集合，周末组织战");
    tapOn(g_common_ui_family_manage, familyManageLayer::kSaveNotice);
    settled();
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->strNotice, "每晚八点集合，周末组织战");
    tapOn(g_common_ui_family_manage, familyManageLayer::kEmblemTab);
    type(g_common_ui_family_manage, familyManageLayer::kNameInput, "长夜守望");
    tapOn(g_common_ui_family_manage, familyManageLayer::kRename);
    confirm();
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->StrName, "长夜守望");

    // The second donates once, is refused the second time, claims the welfare and quits.
    playAs("famui02", false);
    openFamily(g_common_ui_myFamily);
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nTitleId, g_Family_PrivilegeId_ViceLeader);
    tapOn(g_common_ui_myFamily, myFamilyLayer::kDonate);
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_family_contribute); }));
    std::int64_t diamonds = player::getMoney();
    tapOn(g_common_ui_family_contribute, familyContributeLayer::tagOf(2, 4));
    settled();
    EXPECT_FALSE(has(g_common_ui_family_contribute));
    EXPECT_EQ(player::getMoney(), diamonds - 150);
    EXPECT_EQ(familyMgr::GetMemberInfoById(second).first->nTotalContribute, 1500);
    tapOn(g_common_ui_myFamily, myFamilyLayer::kDonate);
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_family_contribute); }));
    tapOn(g_common_ui_family_contribute, familyContributeLayer::tagOf(2, 4));
    EXPECT_TRUE(toast("每天只能捐献一次"));
    settled();
    EXPECT_EQ(player::getMoney(), diamonds - 150);
    smgr::closeCurUILayer();
    runUntil([] { return false; }, 2);
    tapOn(g_common_ui_myFamily, myFamilyLayer::kWelfare);
    ASSERT_TRUE(runUntil([&] { return has(g_common_ui_family_reward); }));
    tapOn(g_common_ui_family_reward, 30);
    settled();
    EXPECT_FALSE(has(g_common_ui_family_reward));
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nGetRewardCount, 1);
    tapOn(g_common_ui_myFamily, myFamilyLayer::kExit);
    confirm();
    EXPECT_FALSE(has(g_common_ui_myFamily));
    EXPECT_EQ(familyMgr::GetMyFamilyInfo(), nullptr);

    // A new run of the stand-in: the family as the first left it, the second gone from it.
    startServices();
    playAs("famui01", false);
    ASSERT_EQ(netmgr::getCurUserInfo().character_ID, first);
    openFamily(g_common_ui_myFamily);
    auto* f = familyMgr::GetMyFamilyInfo();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->StrName, "长夜守望");
    EXPECT_EQ(f->strNotice, "每晚八点集合，周末组织战");
    EXPECT_EQ(f->nIconId, 102);
    EXPECT_EQ(familyMgr::GetMemberCount(), 1);
    EXPECT_EQ(f->nExp, 1500) << "the donation stays with the family";
}

}  // namespace
