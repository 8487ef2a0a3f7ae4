// The push poll: its rows, the recharge-done road and the silence of background failures.
#include "game/mgr/friendManager.h"
#include "game/mgr/mailManager.h"
#include "home/fixture.h"

namespace {

using nlohmann::json;

// Feeds push replies to the main layer manager and checks what each row sets off: dots, counts,
// stale marks on the mail and friend lists, and follow-up requests. Where a test needs a starting
// table, it loads a tips reply first and then clears the recorded signals, so that only the push
// is judged. The number in a push row is not a tips module: push row 5 counts a family
// application, while tips row 5 holds the first recharge state. The last test lets the network
// manager send the poll itself.
class Push : public HomeTest {
protected:
    static std::string rows(const char* list) { return tips(json::parse(list)); }
};

TEST_F(Push, RowsWithFlagOneLightTheirDotsAndMarkTheirListsStale) {
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::parse("[[98,0],[1,0],[3,0]]"))));
    // Both flags start as true because the push is expected to reset them; starting from false,
    // the later checks would pass without any push.
    mailMgr::setHasSendMailRequest(true);
    friendMgr::setIsFriendInfoReq(true);
    player::setLevel(30);
    signals.clear();
    // Only a flag of exactly 1 counts, so 0 and 2 do nothing. Row 9 carries a 1 and still raises
    // no signal.
    ASSERT_TRUE(mainLayerMgr::processPushInfo(rows("[[1,0],[4,2],[5,0],[9,1]]")));
    EXPECT_TRUE(signals.empty()) << "rows without flag 1 change nothing";
    EXPECT_TRUE(mailMgr::getHasSendMailRequest());

    // The friend row gives its flag as the text "1", which must work like the number.
    ASSERT_TRUE(mainLayerMgr::processPushInfo(rows("[[1,1],[4,\"1\"],[5,1]]")));
    EXPECT_TRUE(raised(btn(g_EMAIL_TAG, 1)));
    EXPECT_TRUE(raised(btn(g_FRIEND_TAG, 1)));
    EXPECT_FALSE(mailMgr::getHasSendMailRequest());
    EXPECT_FALSE(friendMgr::getIsFriendInfoReq());
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_MAIL), 0) << "the mail count is not changed";
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_APPLY_FAMILY), 1);
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_FAMILY_TAG), 1);

    // The application count is still 1 from the push above, so the same row must now be silent.
    // Its earlier signals have to go first.
    signals.clear();
    ASSERT_TRUE(mainLayerMgr::processPushInfo(rows("[[5,1]]")));
    EXPECT_TRUE(signals.empty()) << "an application already counted does nothing";
}

TEST_F(Push, AFamilyNoticeWithoutItsEntryMakesItsEntry) {
    // No tips reply is loaded here, so the count can only come from an entry the push itself adds.
    ASSERT_TRUE(mainLayerMgr::processPushInfo(rows("[[5,1]]")));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_APPLY_FAMILY), 1);
}

TEST_F(Push, TwoMarqueeNoticesFetchTwiceAndTheLaterScheduleWins) {
    // Each row asks for the schedule, but the second request waits until the first is answered.
    // The second answer replaces the first: row [200,1,0,"b"] is kept as {200, "b"}, its first and
    // last columns.
    ASSERT_TRUE(mainLayerMgr::processPushInfo(rows("[[2,1],[2,1]]")));
    EXPECT_EQ(sentCount(g_C2G_REQ_SCROLL_TEXT_INFO), 1) << "one request at a time";
    ASSERT_TRUE(answer(g_C2G_REQ_SCROLL_TEXT_INFO, {{"result", 0}, {"data_list", json::parse(R"([[100,1,0,"a"]])")}}));
    ASSERT_TRUE(answer(g_C2G_REQ_SCROLL_TEXT_INFO, {{"result", 0}, {"data_list", json::parse(R"([[200,1,0,"b"]])")}}));
    EXPECT_EQ(sentCount(g_C2G_REQ_SCROLL_TEXT_INFO), 2);
    EXPECT_EQ(mainLayerMgr::getScrollTextList(), (std::vector<MarqueeShowing>{{200, "b"}}));
}

TEST_F(Push, ARechargeNoticeFetchesTheResultAndSetsTheRechargeDots) {
    int activityNotices = 0;
    eventmgr::registerEvent(g_Event_Activity_Notify, &activityNotices, [&](const EventArgs& a) {
        EXPECT_EQ(eventArg<int>(a, 0), g_ACTIVITY_ID_RECHARGE_TOTAL);
        ++activityNotices;
    });
    int levelRedraws = 0;
    eventmgr::registerEvent(g_Event_MainMenu_PlayerLvl, &levelRedraws, [&](const EventArgs&) { ++levelRedraws; });
    struct Case {
        int firstRecharge;
        bool buttonTouched;
    };
    // State 0 turns into 1 and lights the button; state 2 stays 2 and the button gets no signal of
    // 1.
    for (Case c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.firstRecharge);
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(
            tips(json::array({json::array({5, c.firstRecharge}), json::array({107, 1})}))));
        // Loading state 0 already lights the first recharge dot with 1, so without this clear the
        // check on the button would pass even if the push did nothing.
        signals.clear();
        ASSERT_TRUE(mainLayerMgr::processPushInfo(rows("[[3,1]]")));
        // The toast is looked for before the result is answered, so it hangs on the notice and not
        // on the fetched data.
        EXPECT_TRUE(toastShows("充值成功"));
        ASSERT_TRUE(answer(g_C2G_REQ_GET_RECHARGE_RESULT,
                           {{"result", 0}, {"data", {{"vip_exp", 60}, {"vip_level", 1}, {"true_money", 160}}}}));
        EXPECT_EQ(raised(btn(g_FIRST_RECHARGE_TAG, 1)), c.buttonTouched);
        EXPECT_EQ(raised(shown(g_FIRST_RECHARGE_TAG, 1)), c.buttonTouched);
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FIRST_RECHARGE), c.buttonTouched ? 1 : 2);
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_CHARGE_TOTAL), 1) << "every tier lies above a total of 0";
    }
    EXPECT_EQ(activityNotices, 2);
    EXPECT_EQ(levelRedraws, 2);
}

TEST_F(Push, ARechargeNoticeOnTheAppStoreChannelIsLeftToThePurchaseCallback) {
    conf.partnerId = g_PartnerId_IOS;
    // The row is still accepted and the call returns true; only the toast and the result request
    // are left out on this channel.
    ASSERT_TRUE(mainLayerMgr::processPushInfo(rows("[[3,1]]")));
    EXPECT_FALSE(toastShows("充值成功"));
    EXPECT_EQ(sentCount(g_C2G_REQ_GET_RECHARGE_RESULT), 0);
    conf.partnerId = 1;
}

TEST_F(Push, BackgroundFailuresStaySilentExceptALostSessionOrConnection) {
    // A refusal by code, a failed transport and a body that is not JSON all return false without a
    // popup. The tips reply differs: there, code 102 shows a toast.
    for (const char* reply : {R"({"result":102})", R"({"result":-1,"transport":"refused"})", "not json"}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(mainLayerMgr::processPushInfo(reply));
        EXPECT_EQ(smgr::getUILayerByLayerId(g_common_ui_popbar), nullptr);
    }
    EXPECT_FALSE(mainLayerMgr::processPushInfo(R"({"result":104})"));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_reconnect));
}

TEST_F(Push, TheNetworkManagersPollSendsThePushRequest) {
    double now = 1'800'000'000;
    netmgr::setSystemTime(now);
    netmgr::update(1);
    // The first update sends a resume request. Requests go out one at a time, so this one has to
    // be answered before the poll can leave.
    ASSERT_TRUE(answer(g_C2G_REQ_RESUME_STRENGTH,
                       {{"result", 0}, {"data", {{"time", now}, {"sys_time", now}, {"energy", 50}}}}));
    for (int i = 0; i < 31; ++i) netmgr::update(1);
    ASSERT_EQ(sentCount(g_C2G_REQ_GET_PUSH_INFO), 1);
    player::setLevel(30);
    // The test never calls processPushInfo here, so the friend dot shows that the network manager
    // hands the poll's reply on to the row handling.
    ASSERT_TRUE(answer(g_C2G_REQ_GET_PUSH_INFO, {{"result", 0}, {"data_list", json::parse("[[4,1]]")}}));
    EXPECT_TRUE(raised(btn(g_FRIEND_TAG, 1)));
}

}  // namespace
