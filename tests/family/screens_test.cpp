// The family screens on the fake transport: what each shows, what a tap sends, the local refusals,
// rows that keep their member when a row above goes, and what the screens tell each other by events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/define/familyDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Family/FamilyContributeLayer.h"
#include "game/ui/Family/FamilyListLayer.h"
#include "game/ui/Family/FamilyManageLayer.h"
#include "game/ui/Family/FamilyMemberInfoLayer.h"
#include "game/ui/Family/FamilyRewardLayer.h"
#include "game/ui/Family/MyFamilyLayer.h"
#include "game/ui/kit/FitLabel.h"
#include "heroes/fixture.h"
#include "host/ui/TextField.h"

namespace {

using nlohmann::json;

// Tests use this id for the player's own row in a member list. Most other members get small ids
// such as 2 or 3, so a name like 成员10001 marks the player at once.
constexpr std::int64_t kMe = 10001;
// Held as a double because it is passed to setSystemTime that way. Places that put it into a reply
// cast it to a 64-bit integer first, so the JSON carries a whole number of seconds.
constexpr double kNow = 1'800'000'000;

// [character id, name, level, head, contribution, title, online, last login]
json member(std::int64_t id, int title, int online = 0, std::int64_t contribution = 0) {
    // The first element is a number, so the braces build a JSON array, which is the positional row
    // wanted here. The login time is one hour before the test clock for each member made this way.
    return {id, "成员" + std::to_string(id), 20, 101, contribution, title, online, std::int64_t(kNow) - 3600};
}
// The defaults describe a level 2 family with nothing donated or claimed today. Experience stays
// at 300 whatever the level, which is why the tests expect 300 in labels and send 300 back in
// replies.
json info(const json& members, int level = 2, int devoted = 0, int rewarded = 0) {
    return {{"result", 0},
            {"data",
             {{"family_id", 9},
              {"family_level", level},
              {"family_exp", 300},
              {"family_name", "守夜人"},
              {"icon_id", 101},
              {"broadcast", "公告"},
              {"devote_times", devoted},
              {"reward_times", rewarded},
              {"member_list", members}}}};
}

// Each test starts with an empty family manager and a fixed clock, loads a family through the same
// request and reply path the game uses, then drives the screens. Requests stay unanswered until
// the test calls answer, so the state before a reply can be checked as well as the state after it.
class FamilyScreens : public HeroTest {
public:
    void SetUp() override {
        HeroTest::SetUp();
        // The family manager is reached through static calls and outlives the fixture object, so
        // it is reset here and again in TearDown. Without that, a family or a list of applications
        // from one test would still be there in the next.
        familyMgr::init();
        // Cooldown checks compare against this clock. Fixing it lets a test stand exactly on a
        // limit and step over it by one second.
        netmgr::setSystemTime(kNow);
    }
    void TearDown() override {
        // The family state is cleared while the base fixture is still up, the reverse of the order
        // in SetUp.
        familyMgr::init();
        HeroTest::TearDown();
    }
    // Sends the family request and answers it at once. The ASSERT macros return from this helper
    // alone, so a failure here is recorded but the calling test goes on.
    void family(const json& members, int level = 2, int devoted = 0, int rewarded = 0) {
        // An optional tells a callback that never ran from one that reported 0. The lambda holds
        // it by reference, which works because the reply is delivered before this method returns.
        std::optional<int> r;
        familyMgr::requestGetFamilyInfo([&](int x) { r = x; });
        ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, info(members, level, devoted, rewarded)));
        ASSERT_EQ(r, 0);
    }
    // The fields of the request last sent to that code beyond the identity every request carries.
    nlohmann::json sentBody(const std::string& code) {
        // The session and character id are removed so that tests can compare the whole body for
        // equality. A field too many then fails the test just as a missing or wrong one does.
        json body = testsupport::ownKeys(lastBody(code));
        body.erase("session");
        body.erase("character_id");
        return body;
    }
    // Does not open anything itself: the caller runs smgr::openScreen first, and this takes one
    // step before looking the layer up. Callers check the result before using it, since the layer
    // may not be standing.
    template <class T>
    std::shared_ptr<T> open(int id) {
        step();
        return layer<T>(id);
    }
    static std::string textOf(const host::NodePtr& root, int tag) {
        auto w = root ? host::ui::seekWidgetByTag(root, tag) : nullptr;
        return w ? kit::labelString(*w) : "<none>";
    }
    // Confirms the common dialog standing now.
    void confirmDialog() {
        // The dialog is looked up when this is called, so a step must have run since the action
        // that asked the question. The step after the tap lets the confirmed action take effect
        // before the test answers its request.
        auto dialog = layer<commonDialog>(g_common_ui_dialog);
        ASSERT_TRUE(dialog) << "no question was asked";
        ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(dialog.get(), commonDialog::kConfirmTag)));
        step();
    }
    std::string dialogTitle() {
        auto dialog = layer<commonDialog>(g_common_ui_dialog);
        // No dialog gives an empty string, so comparing the title with an expected question also
        // proves that a question was asked.
        return dialog ? textOf(dialog->shared_from_this(), commonDialog::kTitleTag) : "";
    }
};

// ---- Family list ------------------------------------------------------------------------------------

json listReply(std::int64_t exitTime = 0) {
    // [family id, level, name, icon, members, applied]
    return {{"result", 0},
            {"exit_time", exitTime},
            {"data_list", json::array({{31, 3, "甲", 101, 5, 0}, {32, 1, "乙", 102, 30, 1}})}};
}

// Covers one family that appears on two lists at once. The state of its application must stay the
// same on both, whichever row was tapped.
TEST_F(FamilyScreens, TheListDrawsNothingUntilItsReplyThenFlipsAFamilyOnBothListsAfterOneApplication) {
    smgr::openScreen(g_common_ui_familyList);
    auto screen = open<familyListLayer>(g_common_ui_familyList);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->buttonsOf(31).empty()) << "no rows before the reply";
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_LIST, listReply()));
    // buttonsOf returns one button per drawn row of that family, so its size counts the rows and
    // the button's name tells the state. Family 31 came with the applied flag 0 and offers to
    // apply; 32 came with 1 and offers to cancel.
    ASSERT_EQ(screen->buttonsOf(31).size(), 1u);
    EXPECT_EQ(screen->buttonsOf(31)[0]->getName(), "Btn_Apply");
    EXPECT_EQ(screen->buttonsOf(32)[0]->getName(), "Btn_Cancel");
    // The button's parent is the row, and the member label is sought inside that row so that the
    // other family's label with the same tag cannot match.
    EXPECT_EQ(textOf(screen->buttonsOf(31)[0]->getParent() ? screen->buttonsOf(31)[0]->getParent()->shared_from_this()
                                                           : nullptr,
                     familyListLayer::kRowMembers),
              "成员：5/30");

    // The same family found by the search: drawn on both lists.
    screen->selectTab(familyListLayer::kSearchTab);
    auto idBox = host::ui::seekWidgetByTag<host::ui::TextField>(screen.get(), familyListLayer::kIdInput);
    ASSERT_TRUE(idBox);
    idBox->setString("31");
    screen->search();
    EXPECT_EQ(lastBody(g_C2G_REQ_SEARCH_FAMILY)["family_id"], 31);
    ASSERT_TRUE(answer(g_C2G_REQ_SEARCH_FAMILY, {{"result", 0}, {"data_list", {{31, 3, "甲", 101, 5, 0}}}}));
    // Index 0 is now the row on the main list and index 1 the row on the search tab. The tap below
    // goes to the search row, and the checks after the reply show that the main row changes with
    // it.
    ASSERT_EQ(screen->buttonsOf(31).size(), 2u);
    ASSERT_TRUE(h.tap(screen->buttonsOf(31)[1]));
    EXPECT_EQ(lastBody(g_C2G_REQ_APPLY_FAMILY)["family_id"], 31);
    ASSERT_TRUE(answer(g_C2G_REQ_APPLY_FAMILY, {{"result", 0}}));
    auto both = screen->buttonsOf(31);
    EXPECT_EQ(both[0]->getName(), "Btn_Cancel");
    EXPECT_EQ(both[1]->getName(), "Btn_SearchCancel");
    // Family 32 was already applied for in the list reply and 31 has just been added, which makes
    // two.
    EXPECT_EQ(familyMgr::getApplyFamilyCount(), 2);

    // Three out: the next application is refused here.
    ASSERT_TRUE(h.tap(screen->buttonsOf(31)[1]));
    ASSERT_TRUE(answer(g_C2G_REQ_CANCEL_APPLY_FAMILY, {{"result", 0}}));
    // Cancelling from the search row puts the main row back to the apply button, the same sharing
    // in the other direction.
    EXPECT_EQ(screen->buttonsOf(31)[0]->getName(), "Btn_Apply");

    // Text that is not a number gets its own message, distinct from the one for a valid id such as
    // 77 whose reply holds no family.
    idBox->setString("abc");
    screen->search();
    EXPECT_TRUE(toastShows("请输入数字ID"));
    idBox->setString("77");
    screen->search();
    ASSERT_TRUE(answer(g_C2G_REQ_SEARCH_FAMILY, {{"result", 0}, {"data_list", json::array()}}));
    EXPECT_TRUE(toastShows("没有此组织"));
}

TEST_F(FamilyScreens, TheListRefusesWithinTheCooldownAndOverTheLimitWithoutARequest) {
    smgr::openScreen(g_common_ui_familyList);
    auto screen = open<familyListLayer>(g_common_ui_familyList);
    ASSERT_TRUE(screen);
    // The player left exactly 43200 seconds ago, which is twelve hours. That still counts as
    // waiting: the cooldown ends when more than 43200 seconds have passed, not when the count is
    // reached.
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_LIST, listReply(std::int64_t(kNow) - 43200)));
    // The count is taken first so that the later check measures the one request sent after the
    // cooldown, and would also notice one sent during it.
    int before = sentCount(g_C2G_REQ_APPLY_FAMILY);
    screen->tapRow(31, false);
    EXPECT_TRUE(toastShows("退出工会CD时间未到"));
    // The second argument is true for a family already applied for, which makes the tap a
    // withdrawal.
    screen->tapRow(32, true);
    EXPECT_TRUE(toastShows("退出工会CD时间未到")) << "withdrawing waits too";
    screen->found();
    EXPECT_TRUE(toastShows("退出工会CD时间未到"));
    // Now 43201 seconds have passed and the same tap that was refused goes through.
    netmgr::setSystemTime(kNow + 1);
    screen->tapRow(31, false);
    EXPECT_EQ(sentCount(g_C2G_REQ_APPLY_FAMILY), before + 1);
    EXPECT_EQ(sentCount(g_C2G_REQ_CANCEL_APPLY_FAMILY), 0);
}

TEST_F(FamilyScreens, FoundingChecksItsOrderThenOpensTheNewFamily) {
    smgr::openScreen(g_common_ui_familyList);
    auto screen = open<familyListLayer>(g_common_ui_familyList);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_LIST, listReply()));
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), familyListLayer::kCreateTab)));
    EXPECT_EQ(screen->selectedTab(), familyListLayer::kCreateTab) << "a tab switches as it is touched";
    // Name and icon are missing too at this point, so the shortage pop-up shows that diamonds are
    // checked first. Each later step cures one lack and expects the next check to speak: diamonds,
    // then name, then icon.
    player::setMoney(499);
    screen->found();
    step();
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_consume_guide)) << "short of diamonds, before the name";
    smgr::removeLayerByTag(g_common_ui_consume_guide);
    // Exactly the price is enough; the check refuses 499 and lets 500 pass.
    player::setMoney(500);
    screen->found();
    EXPECT_TRUE(toastShows("组织名还没填呐。o(╯□╰)o"));
    auto name = host::ui::seekWidgetByTag<host::ui::TextField>(screen.get(), familyListLayer::kNameInput);
    ASSERT_TRUE(name);
    name->setString("守夜人");
    screen->found();
    EXPECT_TRUE(toastShows("请选择组织头像"));
    // The icon choice reaches the list screen through this event, so the test can stand in for the
    // icon picker by sending it directly.
    eventmgr::dispatchEvent(g_Event_Reset_FamilyIcon, 0, 102);
    EXPECT_EQ(screen->chosenIcon(), 102);
    // Three refused attempts have been made by now and none of them reached the server.
    EXPECT_EQ(sentCount(g_C2G_REQ_CREATE_FAMILY), 0);
    screen->found();
    EXPECT_EQ(sentBody(g_C2G_REQ_CREATE_FAMILY), json({{"icon_id", 102}, {"family_name", "守夜人"}, {"cost", 500}}));
    ASSERT_TRUE(answer(g_C2G_REQ_CREATE_FAMILY, {{"result", 0}, {"data", {{"true_money", 0}}}}));
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_familyList));
    // Founding does not open the family screen from its own reply. The list closes, the family
    // information is requested, and the new screen stands once that second reply has been handled.
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, info({member(kMe, 60, 1)})));
    step();
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_myFamily));
}

// ---- My family --------------------------------------------------------------------------------------

TEST_F(FamilyScreens, MyFamilyShowsTheInformationTheManageButtonByTitleAndTheQuestionByPrivilege) {
    // One row per title: plain member 0, vice leader 50 and leader 60. The levels vary too, so the
    // same table covers the experience label at level 1, at level 2 and at level 10, where a text
    // replaces the numbers.
    struct Case {
        int myTitle, level;
        bool manage;
        const char* question;
        const char* exp;
    };
    const Case cases[] = {{0, 2, false, "你确定退出组织吗？", "300/163800"},
                          {50, 10, true, "你确定退出组织吗？", "经验已满"},
                          {60, 1, true, "你确定解散组织吗？", "300/52200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.myTitle);
        // Closes what the previous case left standing, including its unanswered question.
        // Otherwise dialogTitle could read the old dialog and pass for the wrong reason.
        smgr::closeAllUILayer();
        smgr::removeLayerByTag(g_common_ui_dialog);
        step();
        // Member 2 takes title 60 unless the player holds it, so each case has exactly one leader.
        family({member(kMe, c.myTitle, 1), member(2, c.myTitle == 60 ? 0 : 60, 0)}, c.level);
        smgr::openScreen(g_common_ui_myFamily);
        auto screen = open<myFamilyLayer>(g_common_ui_myFamily);
        ASSERT_TRUE(screen);
        auto root = screen->shared_from_this();
        EXPECT_EQ(textOf(root, myFamilyLayer::kName), "守夜人");
        EXPECT_EQ(textOf(root, myFamilyLayer::kLevel), "Lv " + std::to_string(c.level));
        EXPECT_EQ(textOf(root, myFamilyLayer::kMemberCount), "2/30");
        EXPECT_EQ(textOf(root, myFamilyLayer::kExpLabel), c.exp);
        EXPECT_EQ(host::ui::seekWidgetByTag(root, myFamilyLayer::kManage)->isVisible(), c.manage);
        ASSERT_EQ(screen->rows().size(), 2u);
        // Quitting only asks here; the wording depends on the title. A leader is asked about
        // disbanding the family, the other two about leaving it.
        screen->quit();
        step();
        EXPECT_EQ(dialogTitle(), c.question);
    }
}

TEST_F(FamilyScreens, MyFamilyRowsOpenTheSimpleViewAndADonationRewritesOnlyTheOwnContribution) {
    // The reply order is player, leader, vice leader, while the rows are expected as leader 2,
    // vice leader 3, player. The leader comes first although offline, so title outranks being
    // online.
    family({member(kMe, 0, 1, 10), member(2, 60, 0, 500), member(3, 50, 1, 20)});
    smgr::openScreen(g_common_ui_myFamily);
    auto screen = open<myFamilyLayer>(g_common_ui_myFamily);
    ASSERT_TRUE(screen);
    // A copy of the row list is kept to compare with the screen's list after the donation.
    auto rows = screen->rows();
    ASSERT_EQ(rows.size(), 3u);
    auto name = host::ui::seekWidgetByTag(rows[1], myFamilyLayer::kRowName);
    EXPECT_EQ(kit::labelString(*name), "成员3") << "online before offline among the officers? leader first";
    EXPECT_EQ(textOf(rows[0], myFamilyLayer::kRowTitle), "首领");
    EXPECT_NE(host::ui::seekWidgetByTag(rows[0], myFamilyLayer::kRowName)->getColor(), name->getColor())
        << "online green, offline dark";

    // This is the player's own row. On the family screen it does open the card, whereas on the
    // management screen a tap on the own row opens nothing.
    ASSERT_TRUE(h.tap(rows[2]));
    step();
    auto pop = layer<familyMemberInfoLayer>(g_common_ui_family_member);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->viewKind(), g_Family_MemberInfo_Type_Simple);
    EXPECT_EQ(textOf(pop->shared_from_this(), familyMemberInfoLayer::kLastOnline), "最后上线时间：在线");
    smgr::removeLayerByTag(g_common_ui_family_member);

    // A donation: the level, experience and the player's own line change; the rows stay.
    smgr::openScreen(g_common_ui_family_contribute);
    auto donate = open<familyContributeLayer>(g_common_ui_family_contribute);
    ASSERT_TRUE(donate);
    // Exactly the price of the second tier, so the donation passes its currency check with nothing
    // to spare.
    player::setMoney(150);
    donate->donate(2);
    EXPECT_EQ(sentBody(g_C2G_REQ_FAMILY_CONTRIBUTE), json({{"level", 2}, {"cost", 150}}));
    ASSERT_TRUE(answer(
        g_C2G_REQ_FAMILY_CONTRIBUTE,
        {{"result", 0},
         {"data",
          {{"coin_list", {{8, 1500}}}, {"money", 0}, {"true_money", 0}, {"family_level", 3}, {"family_exp", 1800}}}}));
    step();
    EXPECT_TRUE(toastShows("捐献成功"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_family_contribute));
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nContributeCount, 1) << "counted once";
    auto root = screen->shared_from_this();
    EXPECT_EQ(textOf(root, myFamilyLayer::kLevel), "Lv 3");
    EXPECT_EQ(screen->rows(), rows) << "the rows are not rebuilt";
    // The player had 10 and the reply grants 1500, so the line reads 1510.
    EXPECT_EQ(textOf(rows[2], myFamilyLayer::kRowContribute), "总贡献：1510");

    // Once a day: the pop-up opened again refuses either tier without a request.
    smgr::openScreen(g_common_ui_family_contribute);
    donate = open<familyContributeLayer>(g_common_ui_family_contribute);
    ASSERT_TRUE(donate);
    // The refusal comes from the shared family state and not from the pop-up, since this is a
    // newly opened one. Both tiers share the one donation a day.
    for (int tier : {1, 2}) {
        donate->donate(tier);
        EXPECT_TRUE(toastShows("每天只能捐献一次"));
    }
    EXPECT_EQ(sentCount(g_C2G_REQ_FAMILY_CONTRIBUTE), 1);
}

TEST_F(FamilyScreens, ADonationShortOfItsCurrencyLeadsToTheExchangeOrTheShortagePopUp) {
    family({member(kMe, 0, 1)});
    smgr::openScreen(g_common_ui_family_contribute);
    auto donate = open<familyContributeLayer>(g_common_ui_family_contribute);
    ASSERT_TRUE(donate);
    auto root = donate->shared_from_this();
    EXPECT_EQ(textOf(root, 10), "+150");
    EXPECT_EQ(textOf(root, 21), "+1500");
    // Each currency is one short of its price: tier 1 costs 50000 coins and tier 2 costs 150
    // diamonds. One setup therefore covers the refusal of both tiers.
    player::setCoin(49999);
    player::setMoney(149);
    donate->donate(1);
    step();
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_exchange) || toastShows("钞票不足"));
    donate->donate(2);
    step();
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_consume_guide));
    EXPECT_EQ(sentCount(g_C2G_REQ_FAMILY_CONTRIBUTE), 0);
    player::setCoin(50000);
    donate->donate(1);
    EXPECT_EQ(sentBody(g_C2G_REQ_FAMILY_CONTRIBUTE), json({{"level", 1}, {"cost", 50000}}));
    // A nonzero result must leave the day's donation unused, so the pop-up stays open and the
    // count stays at 0.
    ASSERT_TRUE(answer(g_C2G_REQ_FAMILY_CONTRIBUTE, {{"result", 514}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_family_contribute)) << "a refusal leaves it open";
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nContributeCount, 0);

    // A tap on the dimmed area outside the panel closes it without donating; so it does the member card.
    h.tapAt({8, 8});
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_family_contribute));
    smgr::openScreen(g_common_ui_family_member, g_Family_MemberInfo_Type_Simple, 1);
    step();
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_family_member));
    h.tapAt({8, 8});
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_family_member));
    // The single request is the refused tier 1 donation; the taps outside the panel added none.
    EXPECT_EQ(sentCount(g_C2G_REQ_FAMILY_CONTRIBUTE), 1);
}

TEST_F(FamilyScreens, TheWelfareShowsTheLevelsEntriesAndIsClaimedOnceADay) {
    family({member(kMe, 0, 1)}, 10);
    // The reminder count is set to 1 by hand so that the check for 0 after the claim shows a real
    // change.
    mainLayerMgr::setTipsCountByType(g_MODULE_FAMILY_REWARD, 1);
    smgr::openScreen(g_common_ui_myFamily);
    auto home = open<myFamilyLayer>(g_common_ui_myFamily);
    ASSERT_TRUE(home);
    smgr::openScreen(g_common_ui_family_reward);
    auto welfare = open<familyRewardLayer>(g_common_ui_family_reward);
    ASSERT_TRUE(welfare);
    auto root = welfare->shared_from_this();
    EXPECT_EQ(textOf(root, familyRewardLayer::countTag(1)), "+100");
    EXPECT_EQ(textOf(root, familyRewardLayer::countTag(2)), "+55");
    EXPECT_FALSE(textOf(root, familyRewardLayer::nameTag(1)).empty());
    welfare->claim();
    // The inner lists begin with numbers, so they become an array of [type, amount] pairs and not
    // a JSON object.
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_REWARD, {{"result", 0}, {"coin_list", {{1, 100}, {3, 55}}}}));
    step();
    EXPECT_TRUE(toastShows("福利领取成功"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_family_reward));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FAMILY_REWARD), 0);
    // Opening the pop-up anew shows that the claim is remembered beyond the layer that made it:
    // the second attempt ends in a message and the request count stays at 1.
    smgr::openScreen(g_common_ui_family_reward);
    welfare = open<familyRewardLayer>(g_common_ui_family_reward);
    ASSERT_TRUE(welfare);
    welfare->claim();
    EXPECT_TRUE(toastShows("当日福利已领取"));
    EXPECT_EQ(sentCount(g_C2G_REQ_GET_FAMILY_REWARD), 1);
}

TEST_F(FamilyScreens, QuittingLandsOnTheMainSceneWithNoFamilyLeft) {
    family({member(kMe, 0, 1), member(2, 60)});
    // Leaving must also clear the welfare reminder, as there is no family left to claim from.
    // Setting it to 1 first makes the later check for 0 meaningful.
    mainLayerMgr::setTipsCountByType(g_MODULE_FAMILY_REWARD, 1);
    smgr::openScreen(g_common_ui_myFamily);
    auto screen = open<myFamilyLayer>(g_common_ui_myFamily);
    ASSERT_TRUE(screen);
    screen->quit();
    step();
    confirmDialog();
    ASSERT_TRUE(answer(g_C2G_REQ_EXIT_FAMILY, {{"result", 0}}));
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_myFamily));
    EXPECT_EQ(familyMgr::GetMyFamilyInfo(), nullptr);
    EXPECT_EQ(familyMgr::GetApplyCount(), 0);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FAMILY_REWARD), 0);
}

// ---- Management and the member pop-up ----------------------------------------------------------------

json appliers(const std::vector<std::int64_t>& ids) {
    // Starting from an explicit array keeps the member list an array even when no ids are given; a
    // default JSON value would stay null.
    json rows = json::array();
    for (auto id : ids) rows.push_back({id, "申请" + std::to_string(id), 12, 101});
    return {{"result", 0}, {"data", {{"member_list", rows}}}};
}

TEST_F(FamilyScreens, ManagementAsksForApplicantsOnceAndAcceptingMovesTheRowsAndAppendsTheMember) {
    family({member(kMe, 60, 1), member(2, 0, 1)});
    mainLayerMgr::setTipsCountByType(g_MODULE_APPLY_FAMILY, 1);
    smgr::openScreen(g_common_ui_family_manage);
    auto screen = open<familyManageLayer>(g_common_ui_family_manage);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->memberRows().size(), 2u);
    // The applicant tab is entered twice before any reply has come. One request in total means the
    // screen remembers having asked and does not wait for the answer to do so.
    screen->selectTab(familyManageLayer::kApplicantsTab);
    screen->selectTab(familyManageLayer::kMembersTab);
    screen->selectTab(familyManageLayer::kApplicantsTab);
    EXPECT_EQ(sentCount(g_C2G_REQ_GET_FAMILY_APPLIER_LIST), 1);
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_APPLIER_LIST, appliers({71, 72, 73})));
    ASSERT_EQ(screen->applicantRows().size(), 3u);
    // The last row is kept by pointer so that the test can prove later that this same widget moved
    // up and was not replaced by a new one.
    auto third = screen->applicantRows()[2];
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByName(screen->applicantRows()[1], "Apply_Confirm")));
    EXPECT_EQ(sentBody(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER), json({{"member_id", 72}, {"agree_flag", 1}}));
    ASSERT_TRUE(
        answer(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER,
               {{"result", 0},
                {"data", {{"total_contribution", 0}, {"family_exp", 300}, {"login_time", 1}, {"is_online", 1}}}}));
    ASSERT_EQ(screen->applicantRows().size(), 2u);
    EXPECT_EQ(screen->applicantRows()[1], third);
    // Row tags are 10000 plus the position, counted from 1. When row 2 goes, the row tagged 10003
    // becomes 10002, and its buttons must follow because a tap has to lead to the applicant now at
    // that position.
    EXPECT_EQ(third->getTag(), 10002) << "the third moved up to position 2";
    EXPECT_EQ(host::ui::seekWidgetByName(third, "Apply_Refuse")->getTag(), 10002);
    ASSERT_EQ(screen->memberRows().size(), 3u);
    // The accepted member goes to the end without sorting, so the rows already drawn keep their
    // places while the screen is open. Sorting waits until it closes.
    EXPECT_EQ(textOf(screen->memberRows()[2], familyManageLayer::kRowName), "申请72");
    EXPECT_TRUE(screen->membersChanged());

    // Refusing the two left empties the list and clears the dot.
    for (int i = 0; i < 2; ++i) {
        // Index 0 is used both times because the list shrinks after each refusal and the next
        // applicant moves to the front.
        ASSERT_TRUE(h.tap(host::ui::seekWidgetByName(screen->applicantRows()[0], "Apply_Refuse")));
        ASSERT_TRUE(answer(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER, {{"result", 0}}));
    }
    EXPECT_TRUE(screen->applicantRows().empty());
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_APPLY_FAMILY), 0);

    // Closing sorts the members and tells the family screen.
    int told = 0;
    eventmgr::registerEvent(g_Event_Refresh_MyFamily_Member, this, [&](const EventArgs&) { ++told; });
    smgr::closeAllUILayer();
    step();
    // The handler writes to a local variable, so it must be unregistered before the test returns;
    // a later event would otherwise write to a dead reference.
    eventmgr::unregisterEvent(g_Event_Refresh_MyFamily_Member, this);
    EXPECT_EQ(told, 1);
    // Members 2 and 72 are equal in title, online state and contribution. Member 2 logged in an
    // hour ago and 72 has login time 1, so 2 takes the place right after the leader.
    EXPECT_EQ(familyMgr::GetMemberInfoByIndex(2)->nCId, 2) << "online, later login first";
}

TEST_F(FamilyScreens, AKickMovesTheRowsUpAndATapStillFindsItsOwnMember) {
    // Falling contributions fix the order of the rows as player, 2, 3, 4, 5, so positions and ids
    // can be told apart after the kick.
    family({member(kMe, 60, 1), member(2, 0, 1, 50), member(3, 0, 1, 40), member(4, 0, 1, 30), member(5, 0, 1, 20)});
    smgr::openScreen(g_common_ui_family_manage);
    auto screen = open<familyManageLayer>(g_common_ui_family_manage);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->memberRows().size(), 5u);
    ASSERT_TRUE(h.tap(screen->memberRows()[0]));
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_family_member)) << "the player's own row";
    ASSERT_TRUE(h.tap(screen->memberRows()[1]));
    step();
    auto pop = layer<familyMemberInfoLayer>(g_common_ui_family_member);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->viewKind(), g_Family_MemberInfo_Type_Detail);
    pop->act(familyView::Action::Expel);
    step();
    EXPECT_EQ(dialogTitle(), "是否将成员2踢出组织");
    confirmDialog();
    EXPECT_EQ(sentBody(g_C2G_REQ_KICKOFF_FAMILY_MEMBER), json({{"member_id", 2}}));
    ASSERT_TRUE(answer(g_C2G_REQ_KICKOFF_FAMILY_MEMBER, {{"result", 0}, {"data", {{"family_exp", 300}}}}));
    step();
    EXPECT_TRUE(toastShows("踢出成功"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_family_member));
    ASSERT_EQ(screen->memberRows().size(), 4u);
    std::vector<std::string> names;
    for (const auto& r : screen->memberRows()) names.push_back(textOf(r, familyManageLayer::kRowName));
    EXPECT_EQ(names, (std::vector<std::string>{"成员10001", "成员3", "成员4", "成员5"}));
    // Member 3 moved from position 3 to position 2. If its row had kept the tag 10003, a tap would
    // point at position 3, which now belongs to member 4.
    EXPECT_EQ(screen->memberRows()[1]->getTag(), 10002);
    ASSERT_TRUE(h.tap(screen->memberRows()[1]));
    step();
    pop = layer<familyMemberInfoLayer>(g_common_ui_family_member);
    ASSERT_TRUE(pop);
    pop->act(familyView::Action::Expel);
    step();
    EXPECT_EQ(dialogTitle(), "是否将成员3踢出组织");
}

TEST_F(FamilyScreens, TheOfficerViewFollowsThePrivilegesAndTheCurrentViceLeaders) {
    // Three members hold title 50, which is the limit, so promoting a fourth must fail until one
    // of them is demoted.
    family({member(kMe, 60, 1), member(2, 50, 1), member(3, 50, 1), member(4, 50, 1), member(5, 0, 1)});
    // Clears any dialog and card left by the previous action, then opens a fresh detail card for a
    // position counted from 1. Without this, a later check could read the title of an old dialog.
    auto act = [&](int position, familyView::Action action) {
        smgr::removeLayerByTag(g_common_ui_dialog);
        smgr::removeLayerByTag(g_common_ui_family_member);
        smgr::openScreen(g_common_ui_family_member, g_Family_MemberInfo_Type_Detail, position);
        auto pop = open<familyMemberInfoLayer>(g_common_ui_family_member);
        if (pop) pop->act(action);
        step();
    };
    act(5, familyView::Action::Title);
    EXPECT_TRUE(toastShows("组织最多只能存在3名干部"));
    // The same action works both ways depending on the member's current title: for a vice leader
    // it asks about taking the title away, for a plain member about giving it.
    act(2, familyView::Action::Title);
    EXPECT_EQ(dialogTitle(), "是否取消成员2的干部头衔");
    confirmDialog();
    ASSERT_TRUE(answer(g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE, {{"result", 0}}));
    step();
    EXPECT_TRUE(toastShows("取消干部成功"));
    act(5, familyView::Action::Title);
    EXPECT_EQ(dialogTitle(), "是否将成员5提升为干部") << "the limit follows the current member list";
    smgr::removeLayerByTag(g_common_ui_dialog);

    // The leadership handed over: the player is a plain member at once and may do nothing more.
    act(5, familyView::Action::Handover);
    confirmDialog();
    EXPECT_EQ(sentBody(g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE), json({{"member_id", 5}, {"title_id", 60}}));
    ASSERT_TRUE(answer(g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE, {{"result", 0}}));
    step();
    EXPECT_TRUE(toastShows("组织首领转让成功"));
    // The handover reply carries no new title for the player, so the manager has to lower it
    // itself. The refusals below depend on this value.
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nTitleId, 0);
    // The total of sent requests is compared and not one code, so a request of any kind caused by
    // the three refused actions would show. pumpAll runs first to let anything still queued go
    // out.
    int sent = int(net.sent.size());
    for (auto action : {familyView::Action::Handover, familyView::Action::Title, familyView::Action::Expel}) {
        act(3, action);
        EXPECT_TRUE(toastShows("权限不足"));
    }
    pumpAll();
    EXPECT_EQ(int(net.sent.size()), sent);
}

TEST_F(FamilyScreens, TheNoticeAndTheNameAreSavedAndCheckedBeforeSending) {
    family({member(kMe, 60, 1)});
    smgr::openScreen(g_common_ui_myFamily);
    auto home = open<myFamilyLayer>(g_common_ui_myFamily);
    smgr::openScreen(g_common_ui_family_manage);
    auto screen = open<familyManageLayer>(g_common_ui_family_manage);
    ASSERT_TRUE(home && screen);
    auto notice = host::ui::seekWidgetByTag<host::ui::TextField>(screen.get(), familyManageLayer::kNoticeInput);
    auto name = host::ui::seekWidgetByTag<host::ui::TextField>(screen.get(), familyManageLayer::kNameInput);
    ASSERT_TRUE(notice && name);
    EXPECT_EQ(notice->getString(), "公告");
    // The spaces at both ends must be gone from the sent text and from the notice shown on the
    // family screen.
    notice->setString("  周六晚八点集合  ");
    screen->saveNotice();
    EXPECT_EQ(sentBody(g_C2G_REQ_RESET_FAMILY_NOTICE), json({{"broadcast", "周六晚八点集合"}}));
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_FAMILY_NOTICE, {{"result", 0}}));
    EXPECT_TRUE(toastShows("修改公告成功"));
    // The family screen stands beneath the management screen all along. Reading its labels here
    // shows that it updates without being reopened.
    auto root = home->shared_from_this();
    EXPECT_EQ(textOf(root, myFamilyLayer::kNotice), "周六晚八点集合");

    // The price is checked before the name and before the question, so with 499 the shortage
    // pop-up appears and no dialog does. With 500 and an empty name the message about the name
    // comes next.
    player::setMoney(499);
    screen->rename();
    step();
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_consume_guide));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dialog));
    smgr::removeLayerByTag(g_common_ui_consume_guide);
    player::setMoney(500);
    screen->rename();
    EXPECT_TRUE(toastShows("组织名还没填呐。o(╯□╰)o"));
    name->setString("长夜守望");
    screen->rename();
    step();
    EXPECT_EQ(dialogTitle(), "是否花费500钻石修改组织名称");
    confirmDialog();
    ASSERT_TRUE(answer(g_C2G_REQ_RESET_FAMILY_NAME, {{"result", 0}, {"data", {{"true_money", 0}}}}));
    EXPECT_TRUE(toastShows("修改组织名称成功"));
    EXPECT_EQ(textOf(root, myFamilyLayer::kName), "长夜守望");
    // The balance is taken from true_money in the reply, which here equals 500 minus the price of
    // 500.
    EXPECT_EQ(player::getMoney(), 0);
}

}  // namespace
