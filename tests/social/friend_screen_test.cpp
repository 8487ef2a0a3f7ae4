// The friends screen and the friend detail pop-up over the friend manager: the gift button of each
// state and the VIP limit, rows past the hundredth acting on their own friend, the counts and dots,
// requests, the add panel with its search, the deletion handed over from the detail pop-up after its
// question, the detail's battle waiting for this very friend, the tutorial's step and a reply that
// arrives after the screen has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/base/player.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Friend/FriendView.h"
#include "game/ui/Friend/UIFriend.h"
#include "game/ui/Friend/UIFriendTips.h"
#include "game/ui/kit/FitLabel.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "social/fixture.h"

namespace {

using friendView::Gift;
using nlohmann::json;

// Friend n of a list made by open has the id kFirstId + n - 1, so friend 111 is 20111. Row tags
// count from 1 as well, which is why tests add 110 to the id but 111 to a tag base.
constexpr std::int64_t kFirstId = 20001;

// One row of the server's friend list, with the gift state as its last column. The remainders keep
// the numbers small and make them differ between neighbours: id 20001 gives level 11, the name
// ending in 1 and a fifth column of 1.
json friendRow(std::int64_t id, int state) {
    return {id, 10 + int(id % 50), "好友" + std::to_string(id - kFirstId + 1), 101, int(id % 16), state};
}
// One row of the add panel, a column longer than a friend's because it ends in two flags, already
// invited and invitations full. With both left at 0, only the name can stop an invitation, when it
// equals the player's own.
json candidate(std::int64_t id, const std::string& name, int invited = 0, int full = 0) {
    return {id, 20, name, 102, 1, invited, full};
}

// Drives the real screen against the fake transport. A test opens or taps something, checks the
// code and body of the request that went out, answers it by hand, then looks at the widgets, the
// toasts and the manager's lists.
class FriendScreen : public SocialTest {
protected:
    // The friend manager and the chosen add list live outside the screen, so closing a layer does
    // not clear them and each test has to start from a known state. VIP 0 fixes the daily limit at
    // 20, the number the count texts expect.
    void SetUp() override {
        SocialTest::SetUp();
        friendMgr::reload();
        friendView::setAddList(friendView::AddList::Recommended);
        player::setVipLvl(0);
        // Candidate 40004 carries this same name, which is how the add panel recognises the player
        // among the recommendations.
        netmgr::getCurUserInfo().character_Name = "我自己";
        // The main menu event names a dot first and its value second, so events for other dots are
        // ignored here.
        eventmgr::registerEvent(g_Event_MainMenu_Notify, this, [this](const EventArgs& a) {
            if (eventArg<int>(a, 0) == g_FRIEND_TAG) friendDot = eventArg<int>(a, 1, -1);
        });
    }
    // The friends: n of them, states cycling 0 to 4 unless given; the requests; today's collections.
    std::shared_ptr<friendLayer> open(int n, int requests = 2, int collected = 3, std::optional<int> state = {}) {
        // Opening the screen sends the list request by itself. The reply is handled before the
        // layer is returned, so callers get a screen whose lists are already drawn. This helper
        // uses EXPECT because a fatal ASSERT can only stand in a function that returns void.
        smgr::openScreen(g_common_ui_friend);
        EXPECT_EQ(lastCode(), "280001");
        json friends = json::array(), reqs = json::array();
        // With n = 5 and no fixed state, ids 20001 to 20005 take the states 0 to 4, so kFirstId +
        // 2 is the friend in state 2. A given state applies to all rows.
        for (int i = 0; i < n; ++i) friends.push_back(friendRow(kFirstId + i, state.value_or(i % 5)));
        for (int i = 0; i < requests; ++i) reqs.push_back({30001 + i, 5, "新人" + std::to_string(i), 102, 0});
        answer(okData({{"friend_list", friends}, {"request_list", reqs}, {"energy_count", collected}}));
        return layer<friendLayer>(g_common_ui_friend);
    }
    // A missing widget gives a readable text, so a comparison fails with a message instead of
    // dereferencing null.
    static std::string text(const host::ui::WidgetPtr& w) { return w ? kit::labelString(*w) : "<none>"; }
    // A null row gives a null result, so a lookup that found nothing can be passed straight in and
    // tested once at the end.
    static host::ui::WidgetPtr in(const host::ui::WidgetPtr& row, int tag) {
        return row ? host::ui::seekWidgetByTag(row, tag) : nullptr;
    }
    // The dot is looked up inside its own tab, since the tabs share one dot tag. A dot that does
    // not exist counts as hidden.
    static bool dotShows(friendLayer& s, int tab) {
        auto dot = in(host::ui::seekWidgetByTag(&s, friendLayer::kTabBase + tab), friendLayer::kTabDotTag);
        return dot && dot->isVisible();
    }
    // Scrolls the friend list so that the row stands in the middle of the view.
    static void showRow(friendLayer& s, const host::ui::WidgetPtr& row) {
        auto list = host::ui::seekWidgetByTag<host::ui::ScrollView>(&s, friendLayer::kListBase);
        // The distance the content can travel, which is also the divisor below, so the content
        // must be taller than the view.
        float span = list->getInnerContainerSize().height - list->getContentSize().height;
        // Positions count upwards from the bottom, so height minus y is the distance from the top,
        // and half a view less centres the row. With content 1000 high, a view of 200 and a row at
        // y 600, this gives 300 of a span of 800, or 37.5 percent. Rows near either end would fall
        // outside 0 to 100, hence the clamp.
        float fromTop = list->getInnerContainerSize().height - row->getPositionY() - list->getContentSize().height / 2;
        list->jumpToPercentVertical(std::clamp(fromTop / span * 100, 0.0f, 100.0f));
    }
    // Empty until the main menu event arrives, so comparing it with 1 also fails when no event was
    // sent.
    std::optional<int> friendDot;
};

// Checks the face, which depends on the state alone, apart from the action, which also depends on
// today's collections. State 0 only gives, so the limit does not touch it; states 2 and 3 collect
// and change from Send to Limit.
TEST_F(FriendScreen, GiftButtonsFollowTheFiveStatesAndCollectingStopsAtTheVipLimit) {
    struct Case {
        int status;
        const char* face;
        bool imageOnFace, enabled;
        Gift belowLimit, atLimit;
    };
    const Case cases[] = {
        {0, "ui_haoyou_andb01.png", true, true, Gift::Send, Gift::Send},
        {1, "ui_haoyou_wz_yzs.png", false, false, Gift::Disabled, Gift::Disabled},
        {2, "ui_haoyou_andb02.png", true, true, Gift::Send, Gift::Limit},
        {3, "ui_haoyou_andb01.png", true, true, Gift::Send, Gift::Limit},
        {4, "ui_haoyou_wz_ylq.png", false, false, Gift::Disabled, Gift::Disabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto face = friendView::giftFace(c.status);
        EXPECT_STREQ(face.face, c.face);
        EXPECT_EQ(face.onFace, c.imageOnFace);
        EXPECT_EQ(face.enabled, c.enabled);
        // The counts on both sides of the VIP 0 limit: at 19 one more collection is allowed, at 20
        // none is.
        for (int collected : {19, 20}) {
            friendMgr::reload();
            friendMgr::requestFriendInfo();
            answer(okData({{"friend_list", {friendRow(kFirstId, c.status)}},
                           {"request_list", json::array()},
                           {"energy_count", collected}}));
            ASSERT_EQ(friendMgr::getMaxCanGetPowerCount(), 20) << "VIP 0 collects 20 a day";
            EXPECT_EQ(friendView::gift(kFirstId), collected < 20 ? c.belowLimit : c.atLimit) << collected;
        }
    }
    // No loaded list holds id 99, as when a row outlives its friend.
    EXPECT_EQ(friendView::gift(99), Gift::Stale);
    // The last round of the loop left the friend in state 4 with 20 collected. Raising the limit
    // to 60 lifts the limit but not the state, so the button must stay disabled.
    player::setVipLvl(15);
    EXPECT_EQ(friendMgr::getMaxCanGetPowerCount(), 60);
    EXPECT_EQ(friendView::gift(kFirstId), Gift::Disabled) << "state 4 stays collected at any VIP level";
}

// Row tags are a base plus the position, so a long friend list runs into the numbers of the
// request rows. The test taps far down the list and checks that the request, the redrawn button
// and the detail all belong to the friend touched.
TEST_F(FriendScreen, RowsPastTheHundredthActOnTheirOwnFriend) {
    // All 120 friends are collectable, so a reply applied to the wrong row would visibly disable
    // another button.
    auto screen = open(120, 12, 3, g_Friend_Gift_Collect);
    ASSERT_TRUE(screen);
    for (std::int64_t id = kFirstId; id < kFirstId + 120; ++id) ASSERT_TRUE(screen->rowOf(friendLayer::Friends, id));
    // Friend 111 carries tag 561, as does request 11: each keeps to its own.
    auto row = screen->rowOf(friendLayer::Friends, kFirstId + 110);
    // The bases lie 100 apart: 450 + 111 and 550 + 11 are both 561. A search by tag over the whole
    // screen could therefore return either row, while rowOf is told the panel and the id.
    EXPECT_EQ(row->getTag(), friendLayer::kFriendRowBase + 111);
    ASSERT_TRUE(screen->rowOf(friendLayer::Requests, 30011));
    EXPECT_EQ(screen->rowOf(friendLayer::Requests, 30011)->getTag(), friendLayer::kRequestRowBase + 11);

    // The tap goes to a place on the screen, so the row has to be scrolled into view first.
    showRow(*screen, row);
    auto gift = std::dynamic_pointer_cast<host::ui::Button>(in(row, friendLayer::kGiftTag));
    ASSERT_TRUE(gift && gift->isTouchEnabled());
    // Emptied so that the code read next can only come from the tap.
    net.sent.clear();
    ASSERT_TRUE(h.tap(gift));
    EXPECT_EQ(lastCode(), "280002");
    EXPECT_EQ(lastBody().value("friend_id", 0), kFirstId + 110);
    // This reply names neither the friend nor a new count. The friend is the one the request was
    // made for, and the count goes up by one, from 3 to 4.
    answer(okData({{"status", g_Friend_Gift_Collected}, {"energy_get", 2}}));
    EXPECT_FALSE(gift->isTouchEnabled()) << "that friend's button shows collected";
    EXPECT_FALSE(in(row, friendLayer::kStatusImageTag)->isVisible());
    EXPECT_TRUE(std::dynamic_pointer_cast<host::ui::Button>(
                    in(screen->rowOf(friendLayer::Friends, kFirstId + 10), friendLayer::kGiftTag))
                    ->isTouchEnabled())
        << "friend 11, whose tag number is near, is untouched";
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCollectedTag)), "领取体力：4/20");

    // A touch on row 105 opens the detail of friend 105.
    showRow(*screen, screen->rowOf(friendLayer::Friends, kFirstId + 104));
    ASSERT_TRUE(h.tap(screen->rowOf(friendLayer::Friends, kFirstId + 104)));
    auto tips = layer<friendTips>(g_common_ui_friend_detail);
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->friendId(), kFirstId + 104);
}

// Follows one set of lists through a collection, the limit, a gift and an accepted request. The
// tab's dot and the main menu's dot obey different rules: the tab's goes out at the daily limit,
// the menu's stays while a gift is waiting.
TEST_F(FriendScreen, CountsDotsAndTheMainMenuDotFollowTheLists) {
    auto screen = open(5, 1, 19);  // states 0..4: two collectable, one collection left today
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCollectedTag)), "领取体力：19/20");
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCountTag)), "好友数量：5");
    EXPECT_TRUE(dotShows(*screen, friendLayer::Friends));
    EXPECT_TRUE(dotShows(*screen, friendLayer::Requests));

    screen->giveOrCollect(kFirstId + 2);  // state 2: collect and give back
    // One collection takes the count from 19 to 20, the VIP 0 limit.
    answer(okData({{"status", g_Friend_Gift_Collected}, {"energy_get", 2}}));
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCollectedTag)), "领取体力：20/20");
    EXPECT_FALSE(dotShows(*screen, friendLayer::Friends)) << "the limit is reached, though friend 4 still waits";

    // With the record emptied, lastCode gives an empty string for as long as nothing is sent.
    net.sent.clear();
    // Friend 4 is in state 3 and would be collectable below the limit. The refusal is local: a
    // toast and no request.
    screen->giveOrCollect(kFirstId + 3);
    EXPECT_TRUE(toastShows(friendView::kVipLimitToast));
    screen->collectAll();
    EXPECT_TRUE(toastShows(friendView::kVipLimitToast));
    EXPECT_EQ(lastCode(), "") << "nothing is sent at the limit";
    screen->giveOrCollect(kFirstId);  // giving is not limited
    EXPECT_EQ(lastCode(), "280002");
    // Giving without collecting leaves the count alone, so it stays at 20.
    answer(okData({{"status", g_Friend_Gift_Sent}}));
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCollectedTag)), "领取体力：20/20");

    // Agreeing to the last request: the player joins the end of the friends, giving, and the dot goes.
    screen->agree(30001);
    EXPECT_EQ(lastBody().value("friend_id", 0), 30001);
    answer(ok());
    EXPECT_FALSE(dotShows(*screen, friendLayer::Requests));
    ASSERT_EQ(friendMgr::getFriendsCount(), 6);
    // The manager's positions count from 1, so 6 is the last of six friends.
    EXPECT_EQ(friendMgr::getFriendInfoByIdx(6)->status, g_Friend_Gift_CanSend);
    EXPECT_TRUE(screen->rowOf(friendLayer::Friends, 30001));
    EXPECT_FALSE(screen->rowOf(friendLayer::Requests, 30001));
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCountTag)), "好友数量：6");

    smgr::closeAllUILayer();
    EXPECT_EQ(friendDot, 1) << "friend 4's waiting gift still counts on the main menu";
}

// Covers both outcomes of collecting from everybody: nothing waiting, which shows a toast and
// sends no request, and three gifts waiting, which are taken in a single request.
TEST_F(FriendScreen, CollectAllSaysWhyItSendsNothingAndRedrawsEveryButton) {
    auto screen = open(3, 0, 0, g_Friend_Gift_Sent);
    net.sent.clear();
    screen->collectAll();
    EXPECT_TRUE(toastShows(friendView::kNothingToCollectToast));
    EXPECT_EQ(lastCode(), "");

    // The first screen is closed so that the second open builds a new one and asks for the list
    // again.
    smgr::closeAllUILayer();
    screen = open(3, 0, 0, g_Friend_Gift_Collect);
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCollectAllTag)));
    EXPECT_EQ(lastCode(), "280004");
    // Rows of this reply are pairs of id and new state. It has no count of its own, so the three
    // friends now collected give 3 of 20; energy_get is stamina and plays no part in that text.
    answer(okData({{"friend_list", {{kFirstId, 4}, {kFirstId + 1, 4}, {kFirstId + 2, 4}}}, {"energy_get", 6}}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(in(screen->rowOf(friendLayer::Friends, kFirstId + i), friendLayer::kGiftTag)->isTouchEnabled());
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCollectedTag)), "领取体力：3/20");
}

// Follows the one Add panel through its two sources, the recommendations and the search results.
// An invitation sent from one list must be marked in the other as well, or the same player could
// be invited again from there.
TEST_F(FriendScreen, TheAddPanelShowsRecommendationsAndSearchResultsAndInvitesOnce) {
    auto screen = open(1, 0);
    net.sent.clear();
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), friendLayer::kTabBase + friendLayer::Add)));
    EXPECT_EQ(screen->panel(), friendLayer::Add);
    EXPECT_EQ(lastCode(), "280008");
    // These lists stand beside the result rather than inside a data object, so the reply is built
    // with ok and not okData. Despite its name, 40002 carries no invited flag; it is there to
    // vanish once the search results take the panel.
    answer(ok({{"data_list",
                {candidate(40001, "路人"), candidate(40002, "已邀"), candidate(40003, "满员", 0, 1),
                 candidate(40004, "我自己")}}}));
    struct Case {
        std::int64_t id;
        const char* face;
        bool image, enabled, bright;
        friendView::Add tap;
    };
    const Case cases[] = {
        {40001, "ui_haoyou_andb01.png", true, true, true, friendView::Add::Send},
        {40003, "ui_haoyou_andb01.png", true, false, false, friendView::Add::Full},
        {40004, "ui_haoyou_andb01.png", true, false, false, friendView::Add::Yourself},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto button = in(screen->rowOf(friendLayer::Add, c.id), friendLayer::kAddTag);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isTouchEnabled(), c.enabled);
        EXPECT_EQ(button->isBright(), c.bright);
        EXPECT_EQ(in(button, friendLayer::kAddImageTag)->isVisible(), c.image);
        // The decision is given the player's own name, so it can be checked without the button.
        EXPECT_EQ(friendView::add(friendView::AddList::Recommended, c.id, "我自己"), c.tap);
    }
    // Called directly, because the buttons of these two rows are disabled and a tap would not
    // reach the check.
    screen->invite(40004);
    EXPECT_TRUE(toastShows(friendView::kNotYourselfToast));
    screen->invite(40003);
    EXPECT_TRUE(toastShows(friendView::kInviteFullToast));
    EXPECT_EQ(lastCode(), "280008") << "neither is sent";

    // A search by name: the results take the panel, and an invitation marks both lists.
    screen->searchBox()->setString("");
    // An empty box stops at the toast, so the code of the search request is first seen after the
    // next one.
    screen->search();
    EXPECT_TRUE(toastShows(friendView::kEmptySearchToast));
    screen->searchBox()->setString("路人");
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), friendLayer::kSearchTag)));
    EXPECT_EQ(lastCode(), "280010");
    EXPECT_EQ(lastBody().value("find_name", ""), "路人");
    answer(ok({{"data_list", {candidate(40001, "路人")}}}));
    EXPECT_EQ(friendView::addList(), friendView::AddList::Found);
    auto found = screen->rowOf(friendLayer::Add, 40001);
    ASSERT_TRUE(found);
    // Found rows have a tag base of their own, so the first result does not share a number with
    // the first recommendation.
    EXPECT_EQ(found->getTag(), friendLayer::kFoundRowBase + 1);
    // rowOf looks in the list on show, so a recommendation missing from the results is no longer
    // found.
    EXPECT_FALSE(screen->rowOf(friendLayer::Add, 40002));
    smgr::removeLayerByTag(g_common_ui_popbar);  // the toasts above stand over the list
    ASSERT_TRUE(h.tap(in(found, friendLayer::kAddTag)));
    EXPECT_EQ(lastCode(), "280009");
    EXPECT_EQ(lastBody().value("friend_id", 0), 40001);
    answer(ok());
    EXPECT_FALSE(in(found, friendLayer::kAddTag)->isTouchEnabled());
    EXPECT_FALSE(in(in(found, friendLayer::kAddTag), friendLayer::kAddImageTag)->isVisible());
    // The same player stands first in the recommendations, and this vector is read directly, so
    // its index is 0 and not 1.
    EXPECT_EQ(friendMgr::getFriendRecommendList()[0].hasInvited, 1);

    // A touch on a candidate row opens nothing; leaving brings the recommendations back next time.
    h.tapAt(found->getWorldCenter() - host::Vec2{300, 0});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_friend_detail));
    smgr::closeAllUILayer();
    EXPECT_EQ(friendView::addList(), friendView::AddList::Recommended);
}

// The pop-up does not delete by itself. Its button opens a question, confirming closes the pop-up
// and sends the deletion, and the friends screen below drops the row once the server accepts.
TEST_F(FriendScreen, DeletingFromTheDetailAsksThenTheScreenDeletesTheRow) {
    auto screen = open(3, 0);
    screen->openDetail(kFirstId + 1);
    EXPECT_EQ(lastCode(), "280011");
    EXPECT_EQ(lastBody().value("friend_id", 0), kFirstId + 1);
    auto tips = layer<friendTips>(g_common_ui_friend_detail);
    ASSERT_TRUE(tips);
    auto del = host::ui::seekWidgetByTag(tips.get(), friendTips::kDeleteTag);
    EXPECT_FALSE(del->isTouchEnabled()) << "nothing to delete before the detail";
    json heroes = json::array();
    // Six heroes with the ids 101 to 106, so the order of the tiles can be compared with that of
    // the reply.
    for (int i = 0; i < 6; ++i) heroes.push_back({101 + i, 2, 0, 20 + i, 2, json::array(), json::array(), 3});
    answer(okData({{"char_id", kFirstId + 1},
                   {"char_level", 30},
                   {"icon_id", 101},
                   {"char_name", "好友2"},
                   {"career_list", heroes},
                   {"partner_list", json::array()},
                   {"fight_values", 12345},
                   {"rank", 7}}));
    auto area = host::ui::seekWidgetByTag(tips.get(), friendTips::kHeroAreaTag);
    ASSERT_EQ(area->getChildrenCount(), 6u) << "six tiles, in the reply's order";
    EXPECT_LT(area->getChildren()[0]->getPositionX(), area->getChildren()[5]->getPositionX());
    ASSERT_TRUE(del->isTouchEnabled());

    // Emptied so that a request sent before the answer to the question would show.
    net.sent.clear();
    ASSERT_TRUE(h.tap(del));
    auto question = layer<commonDialog>(g_common_ui_dialog);
    ASSERT_TRUE(question) << "a mis-tap does not lose a friend";
    EXPECT_EQ(lastCode(), "");
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(question.get(), commonDialog::kConfirmTag)));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_friend_detail));
    EXPECT_EQ(lastCode(), "280007");
    EXPECT_EQ(lastBody().value("friend_id", 0), kFirstId + 1);
    answer(ok());
    EXPECT_FALSE(screen->rowOf(friendLayer::Friends, kFirstId + 1));
    EXPECT_EQ(text(host::ui::seekWidgetByTag(screen.get(), friendLayer::kCountTag)), "好友数量：2");
}

// The manager keeps a single current detail, so the one loaded for the last friend is still there
// when the next pop-up opens. The battle button must wait for the reply about its own friend, or
// the fight would be set up with the wrong team.
TEST_F(FriendScreen, TheDetailAsksAtEveryOpeningAndItsBattleWaitsForThisFriend) {
    auto detail = [](std::int64_t id) {
        return okData({{"char_id", id},
                       {"char_level", 30},
                       {"icon_id", 101},
                       {"char_name", "好友"},
                       {"career_list", {{101, 2, 0, 20, 2, json::array(), json::array(), 3}}},
                       {"partner_list", json::array()}});
    };
    // The second round is the telling one: friend 1's detail is already loaded when friend 2's
    // pop-up opens.
    for (std::int64_t id : {kFirstId, kFirstId + 1}) {
        SCOPED_TRACE(id);
        smgr::openScreen(g_common_ui_friend_detail, id);
        EXPECT_EQ(lastCode(), "280011");
        auto tips = layer<friendTips>(g_common_ui_friend_detail);
        auto battle = host::ui::seekWidgetByTag(tips.get(), friendTips::kBattleTag);
        EXPECT_FALSE(battle->isTouchEnabled()) << "the previous friend's detail does not count";
        answer(detail(id));
        EXPECT_TRUE(battle->isTouchEnabled());
        smgr::closeUILayerByLayerId(g_common_ui_friend_detail);
    }
    smgr::openScreen(g_common_ui_friend_detail, kFirstId);
    // A refused detail leaves the pop-up open but unloaded, though both earlier openings
    // succeeded.
    answer(json{{"result", 5}});
    auto tips = layer<friendTips>(g_common_ui_friend_detail);
    EXPECT_FALSE(tips->loaded());
    EXPECT_FALSE(host::ui::seekWidgetByTag(tips.get(), friendTips::kBattleTag)->isTouchEnabled());
}

TEST_F(FriendScreen, TheTutorialStepLeadsToTheAddPanel) {
    // Set before the screen opens, so that the overlay is already up once the list reply has been
    // handled.
    guideMgr::setCurGuideId(121);
    smgr::openScreen(g_common_ui_friend);
    answer(okData({{"friend_list", json::array()}, {"request_list", json::array()}}));
    auto screen = layer<friendLayer>(g_common_ui_friend);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_guide)) << "the overlay stands over the add tab";
    // One callback moves the step from 121 to 122, switches to the add panel, which asks for its
    // recommendations, and takes the overlay away.
    screen->guideCallback();
    EXPECT_EQ(guideMgr::getCurGuideId(), 122);
    EXPECT_EQ(screen->panel(), friendLayer::Add);
    EXPECT_EQ(lastCode(), "280008");
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_guide));
}

// The request belongs to the manager and outlives the screen. Its late reply must still fill the
// cache, while the closed screen must not build rows from it.
TEST_F(FriendScreen, AReplyAfterTheScreenHasGoneDrawsNothing) {
    smgr::openScreen(g_common_ui_friend);
    EXPECT_EQ(lastCode(), "280001");
    // The shared pointer keeps the closed screen alive, so it can still be asked for a row after
    // the reply.
    auto screen = layer<friendLayer>(g_common_ui_friend);
    smgr::closeAllUILayer();
    answer(okData({{"friend_list", {friendRow(kFirstId, 0)}}, {"request_list", json::array()}}));
    EXPECT_EQ(friendMgr::getFriendsCount(), 1) << "the manager keeps what the server said";
    EXPECT_FALSE(screen->rowOf(friendLayer::Friends, kFirstId));
}

}  // namespace
