// The activity manager: the schedule and its open list, the reward dialog opener, the claimed-day
// states, the recharge activities and the fund, welfare and invitation states.
#include "activities/fixture.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/sceneManager.h"

namespace {
using nlohmann::json;

// Helpers that feed the manager schedule replies built around the fixture's server clock, so no
// test depends on the real time.
class Activities : public ActivityTest {
protected:
    // Wraps the rows in a successful reply and returns whether the manager took it. Tests assert
    // on the result, so a refused table stops them before they check an older one.
    static bool table(const json& rows) {
        return activityMgr::processGetActivityTime(json{{"result", 0}, {"data_list", rows}}.dump());
    }
    static double now() { return netmgr::getSystemTime(); }
    // A row is id, begin, end and daily windows. Begin and end lie an hour either side of the
    // clock at the moment of the call, so a test that moves the clock must do so before building
    // the row.
    static json running(int id, json windows = json::array()) {
        return json::array({id, now() - 3600, now() + 3600, std::move(windows)});
    }
};

// The rows go in from id 19 down to 1, and the expected list follows neither that order nor its
// reverse: the tab order is the manager's own.
TEST_F(Activities, TheOpenListFollowsTheClockAndTheTabOrder) {
    json rows = json::array();
    for (int id = 19; id >= 1; --id) rows.push_back(running(id));
    ASSERT_TRUE(table(rows));
    EXPECT_EQ(activityMgr::getActivityAvailableTable(),
              (std::vector<int>{1, 16, 17, 11, 9, 10, 18, 7, 6, 19, 15, 14, 13, 12, 5, 4, 8, 3, 2}));

    // An activity is open from begin to end inclusive: id 9, which begins and ends now, is listed,
    // while id 10, which ended a second ago, is not. The text row also shows that a row may leave
    // out its windows, and a misfit row does not spoil the rows beside it.
    struct Case {
        const char* what;
        json rows;
        std::vector<int> open;
    } cases[] = {
        {"both ends included",
         json::array({{9, now(), now(), json::array()}, {10, now() - 1, now() - 1, json::array()}}),
         {9}},
        {"hidden with 0 and 0", json::array({{1, 0, 0, json::array()}, running(2)}), {2}},
        {"an unknown id is never a tab", json::array({running(20), running(0), running(4)}), {4}},
        {"ids as text", json::array({{"16", std::to_string(int(now()) - 5), std::to_string(int(now()) + 5)}}), {16}},
        {"a row that does not fit is skipped", json::array({{"x", 0, 0}, json::array({3}), running(3)}), {3}},
    };
    // Each reply replaces the whole table; otherwise ids opened by an earlier case would show up
    // in a later list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(table(c.rows));
        EXPECT_EQ(activityMgr::getActivityAvailableTable(), c.open);
    }
    // The last case left activity 3 alone in the list, so hiding it with 0 and 0 empties the list.
    activityMgr::setActivityBeginEndTime(3, 0, 0);
    EXPECT_TRUE(activityMgr::getActivityAvailableTable().empty());
    activityMgr::setActivityBeginEndTime(8, now(), now() + 1);
    EXPECT_EQ(activityMgr::getActivityAvailableTable(), (std::vector<int>{8})) << "a record is made when none";
}

// The sales activity needs more than a running row: the minute of the day, in the server's zone,
// must also lie in one of its windows.
TEST_F(Activities, TheDiscountWindowUsesTheServersMinuteOfTheDay) {
    // Windows are pairs of minutes since midnight with both ends included. {720, 720} is open at
    // 12:00 and shut at 12:01; 20:00 is minute 1200, which misses {480, 600} but starts {1200,
    // 1260}. An empty list of windows means shut, not open all day.
    struct Case {
        const char* what;
        int zone;  // hours east of UTC
        int hour, minute;
        json windows;
        bool open;
    } cases[] = {
        {"the whole day", 8, 0, 0, json::array({{0, 23 * 60 + 59}}), true},
        {"the last minute", 8, 23, 59, json::array({{0, 23 * 60 + 59}}), true},
        {"a one-minute window", 8, 12, 0, json::array({{720, 720}}), true},
        {"a minute after it", 8, 12, 1, json::array({{720, 720}}), false},
        {"the second window", 8, 20, 0, json::array({{480, 600}, {1200, 1260}}), true},
        {"no window", 8, 12, 0, json::array(), false},
        // 12:00 in UTC+8 is 04:00 in UTC.
        {"another zone", 0, 12, 0, json::array({{720, 720}}), false},
        {"another zone's minute", 0, 12, 0, json::array({{240, 240}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clockAt(c.hour, c.minute);
        // clockAt counts in UTC+8 whatever the zone, so changing the offset keeps the instant and
        // moves only the minute read from it: 720 becomes 240 at offset 0.
        serverDay::setZoneOffset(c.zone * 3600);
        ASSERT_TRUE(table(json::array({running(g_ACTIVITY_ID_SALES, c.windows)})));
        EXPECT_EQ(activityMgr::checkActivityAvailable(g_ACTIVITY_ID_SALES), c.open);
        serverDay::setZoneOffset(serverDay::kDefaultZoneOffset);
    }
    EXPECT_FALSE(activityMgr::checkActivityAvailable(g_ACTIVITY_ID_EXP)) << "no record";
}

TEST_F(Activities, TheTimeTableSetsTheActivityDotAndABadReplyKeepsIt) {
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::parse("[[109,1],[110,0]]"))));
    ASSERT_TRUE(table(json::array({running(17), running(16)})));
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_ACTIVITY_TAG), 1);
    // The four replies fail in different ways: a server error code, a list of the wrong type,
    // empty text, and JSON that is no object. The two rows loaded before must survive each of
    // them.
    for (const char* reply : {R"({"result":311})", R"({"result":0,"data_list":{}})", "", "[]"}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(activityMgr::processGetActivityTime(reply));
        EXPECT_EQ(activityMgr::getActivityTimeTable().size(), 2u);
    }
    // An empty list is a valid reply, unlike the object above: it clears the table and puts the
    // dot out.
    ASSERT_TRUE(table(json::array()));
    EXPECT_TRUE(activityMgr::getActivityTimeTable().empty());
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_ACTIVITY_TAG), 0);
}

TEST_F(Activities, TheRewardDialogOpenerAnnouncesTheLastHero) {
    // Rewards are parted by "*" and their fields by "|". The second text holds hero 102 (kind 1)
    // and then 500000 of currency 2, so a hero is announced even when another reward follows it.
    // Empty text opens neither layer.
    struct Case {
        const char* text;
        bool dialog, hero;
    } cases[] = {{"0|1010|10", true, false}, {"1|102|1*0|2|500000", true, true}, {"", false, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.text);
        // Both layers are removed first; otherwise those opened by the second case would still be
        // there when the empty text is checked.
        smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
        smgr::removeLayerByTag(g_common_ui_addNewFellow);
        activityMgr::createConfirmItemUI(c.text);
        EXPECT_EQ(smgr::checkLayerExist(g_common_ui_confirm_item_dialog), c.dialog);
        EXPECT_EQ(smgr::checkLayerExist(g_common_ui_addNewFellow), c.hero);
    }
}

TEST_F(Activities, ClaimedDaysComeFromTheServersBitSet) {
    EXPECT_EQ(activityMgr::getLoginRewardByDay(1), 0) << "before any reply";
    // Without a loaded bit set the setter has nothing to change, so the count below stays 0.
    activityMgr::setCheckInStatus(1, 1);
    EXPECT_EQ(activityMgr::getReceviedRewardCount(), 0);

    // 31 is binary 11111, one bit for each of days 1 to 5, which leaves days 6 and 7 of the 7 so
    // far.
    ASSERT_TRUE(activityMgr::processCheckinInfo(okData({{"now_day", 7}, {"day_info", 31}}).dump()));
    EXPECT_EQ(activityMgr::getIsHaveRewardCount(), 2) << "days 1 to 5 of 7 claimed";
    // This query takes a position in the set, not a day: day n stands at 33 - n. Position 32 is
    // day 1, claimed, and position 27 is day 6, not claimed. The setter below does take the day.
    EXPECT_EQ(activityMgr::getCheckInRewardByDay(32), 1);
    EXPECT_EQ(activityMgr::getCheckInRewardByDay(27), 0);
    activityMgr::setCheckInStatus(6, 1);
    EXPECT_EQ(activityMgr::getIsHaveRewardCount(), 1);

    // The bit set may also come as text. "5" is binary 101, days 1 and 3, so 7 - 2 = 5 days are
    // left. Unlike the check-in query, the login query takes the day itself.
    ASSERT_TRUE(activityMgr::processLoginRewardInfo(okData({{"now_day", 7}, {"day_info", "5"}}).dump()));
    EXPECT_EQ(activityMgr::getLoginRewardByDay(1), 1);
    EXPECT_EQ(activityMgr::getLoginRewardByDay(2), 0);
    EXPECT_EQ(activityMgr::getLoginRewardByDay(3), 1);
    EXPECT_EQ(activityMgr::getCanGetRewardCount(), 5);
    EXPECT_TRUE(activityMgr::getLoginRewardIsReq());

    // A reply whose bit set is not unsigned 32-bit fails and changes nothing.
    for (const json& bad : {json(-1), json(4294967296LL), json("x"), json(nullptr), json(1.5)}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_FALSE(activityMgr::processLoginRewardInfo(okData({{"now_day", 8}, {"day_info", bad}}).dump()));
        // The refused reply named day 8. Index 7 and the two claimed days show that its valid
        // field was not taken over either.
        EXPECT_EQ(activityMgr::getLoginRewardTodayIdx(), 7);
        EXPECT_EQ(activityMgr::getLoginRewardGetedCount(), 2);
    }
    EXPECT_FALSE(activityMgr::processCheckinInfo(okData({{"now_day", "seven"}, {"day_info", 0}}).dump()));
    EXPECT_EQ(activityMgr::getChechInTodayIdx(), 7);
    // Today's index beyond 32 days counts the 32 flags there are.
    ASSERT_TRUE(activityMgr::processLoginRewardInfo(okData({{"now_day", 40}, {"day_info", 0}}).dump()));
    EXPECT_EQ(activityMgr::getCanGetRewardCount(), 32);

    // Every login day claimed hides the activity; the info is asked again after the daily reset.
    ASSERT_TRUE(table(json::array({running(1)})));
    // 32767 is 2^15 - 1, so days 1 to 15 are all claimed, and activity 1 leaves the list although
    // its row is still running.
    ASSERT_TRUE(activityMgr::processLoginRewardInfo(okData({{"now_day", 15}, {"day_info", 32767}}).dump()));
    EXPECT_TRUE(activityMgr::getActivityAvailableTable().empty());
    // 05:00 on the next day is the moment the game day turns, and the request mark drops with it.
    clockAt(5, 0, 1);
    EXPECT_FALSE(activityMgr::getLoginRewardIsReq());
}

TEST_F(Activities, AClaimReplyGrantsItsRewardAndAHeroOnlyWhenItNamesOne) {
    player::setMoney(0);
    // The flag is raised beforehand so that the first reward, which has no hero, can be seen to
    // clear it.
    player::setIsAddNewFellow(true);
    ASSERT_TRUE(
        activityMgr::processGetCheckInReward(okData({{"money_list", {{1, 20}}}, {"item_list", json::array()}}).dump()));
    EXPECT_EQ(player::getMoney(), 20);
    EXPECT_FALSE(player::getIsAddNewFellow());
    // A hero row starts with the hero's id. This reply grants hero 102 and raises the flag again.
    ASSERT_TRUE(activityMgr::processGetLoginReward(
        okData(
            {{"money_list", json::array()}, {"item_list", json::array()}, {"career_list", {{102, 1, 0, 1, 0, {}, {}}}}})
            .dump()));
    EXPECT_TRUE(player::getFellowByFellowId(102));
    EXPECT_TRUE(player::getIsAddNewFellow());
    // A server error, a money list of the wrong type and a reply without data all fail before
    // anything is granted, so the money stays at 20.
    for (const char* reply : {R"({"result":380})", R"({"result":0,"data":{"money_list":"20"}})", R"({"result":0})"}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(activityMgr::processGetFirstRechargeReward(reply));
        EXPECT_EQ(player::getMoney(), 20);
    }
}

TEST_F(Activities, TheCumulativeRechargeHidesOnceEveryTierIsReached) {
    ASSERT_TRUE(table(json::array({running(10)})));
    ASSERT_TRUE(activityMgr::processActivityChargeTotal(okData({{"charge_rmb", 688}}).dump()));
    // The count is of tiers still to be reached: 6 remain at 688, and none at 688 + 88888 = 89576.
    EXPECT_EQ(activityMgr::getAvaliableChargeTotalCount(), 6);
    EXPECT_EQ(activityMgr::getActivityAvailableTable(), (std::vector<int>{10}));
    activityMgr::modifyActivityRechargeTotal(88888);
    // A negative change is ignored rather than subtracted, so the total keeps the 88888 added just
    // before.
    activityMgr::modifyActivityRechargeTotal(-100000);
    EXPECT_EQ(activityMgr::getActivityRechargeTotal(), 688 + 88888) << "never a negative amount";
    EXPECT_EQ(activityMgr::getAvaliableChargeTotalCount(), 0);
    EXPECT_EQ(activityMgr::getActivityAvailableTable(), (std::vector<int>{10})) << "only a reply hides it";
    EXPECT_FALSE(activityMgr::processActivityChargeTotal(okData({{"charge_rmb", -5}}).dump()));
    // The amount is accepted as text too. This reply reaches the last tier, and it is the reply,
    // not the local total, that hides the activity.
    ASSERT_TRUE(activityMgr::processActivityChargeTotal(okData({{"charge_rmb", "88888"}}).dump()));
    EXPECT_TRUE(activityMgr::getActivityAvailableTable().empty());

    EXPECT_FALSE(activityMgr::getActivityRechargeSingle(1));
    ASSERT_TRUE(activityMgr::processActivityChargeSingle(okData({{"charge_list", {1, "3"}}}).dump()));
    EXPECT_TRUE(activityMgr::getActivityRechargeSingle(3));
    // A reply without the list is still a full answer: it replaces the earlier set, so entry 1 is
    // no longer marked.
    ASSERT_TRUE(activityMgr::processActivityChargeSingle(okData(json::object()).dump())) << "absent reads as empty";
    EXPECT_FALSE(activityMgr::getActivityRechargeSingle(1));

    // Setting a box before the first reply has no effect, as with the check-in days.
    activityMgr::setVipBoxIsAvailable(1, 1);
    EXPECT_EQ(activityMgr::getVipBoxIsAvailable(1), 0);
    // 6 is binary 110: boxes 2 and 3 are set and box 1 is not. The count below stays 15 however
    // few flags are set.
    ASSERT_TRUE(activityMgr::processVipBoxInfo(okData({{"level_info", 6}}).dump()));
    EXPECT_EQ(activityMgr::getVipBoxIsAvailable(1), 0);
    EXPECT_EQ(activityMgr::getVipBoxIsAvailable(2), 1);
    EXPECT_EQ(activityMgr::getVipBoxIsAvailable(3), 1);
    EXPECT_EQ(activityMgr::getVipBoxInfoCount(), 15);
}

TEST_F(Activities, FundWelfareAndInvitationRowsAreClaimableByTheirOwnRule) {
    player::setLevel(30);
    // Level 30 alone is not enough while no fund reply has been read.
    EXPECT_FALSE(activityMgr::CanGetServerFundReward());
    ASSERT_TRUE(activityMgr::processFundInfo(okData({{"buy_fund", 1}, {"get_info", 0}}).dump()));
    EXPECT_TRUE(activityMgr::CanGetServerFundReward()) << "rows 1 and 2 at level 30";
    activityMgr::setFundRewardStatus(1, 1);
    activityMgr::setFundRewardStatus(2, 1);
    EXPECT_FALSE(activityMgr::CanGetServerFundReward());
    // Rows 1 and 2 are marked as claimed, so the new claim can only come from a further row that
    // level 35 reaches.
    player::setLevel(35);
    EXPECT_TRUE(activityMgr::CanGetServerFundReward());
    ASSERT_TRUE(activityMgr::processFundInfo(okData({{"buy_fund", 0}, {"get_info", 0}}).dump()));
    player::setLevel(60);
    EXPECT_FALSE(activityMgr::CanGetServerFundReward()) << "without the fund nothing";

    // 3 is binary 11, which marks rows 1 and 2 as claimed.
    ASSERT_TRUE(activityMgr::processPeopleBonusInfo(okData({{"buy_num", 49}, {"get_info", 3}}).dump()));
    EXPECT_FALSE(activityMgr::CanGetPeopleBonusReward()) << "rows 1 and 2 claimed, row 3 needs 50";
    // The player's own purchase raises the buyer count locally, 49 to 50, which reaches row 3
    // without another info reply.
    ASSERT_TRUE(activityMgr::processBuyFund(ok().dump()));
    EXPECT_EQ(activityMgr::getBoughtFundPeopleCount(), 50);
    EXPECT_TRUE(activityMgr::CanGetPeopleBonusReward());

    EXPECT_EQ(activityMgr::getMaxLvls(), (std::pair<int, int>{0, 0}));
    ASSERT_TRUE(activityMgr::processFriendInfo(
        okData({{"char_level", 45}, {"vip_level", 0}, {"get_info", 0}, {"has_invited", 0}}).dump()));
    EXPECT_TRUE(activityMgr::CanGetInviteFriendReward());
    // Level 45 reaches row 1 and no other, so marking that row leaves nothing to claim.
    activityMgr::setFriendRewardStatus(1, 1);
    EXPECT_FALSE(activityMgr::CanGetInviteFriendReward()) << "only row 1 (level 40) is reached";
    EXPECT_FALSE(activityMgr::isSentFriendInviteCode());
    ASSERT_TRUE(activityMgr::processFriendSendCode(ok().dump()));
    EXPECT_TRUE(activityMgr::isSentFriendInviteCode());
    // An empty key counts as a failed reply, and the code stays unset rather than becoming an
    // empty string.
    EXPECT_FALSE(activityMgr::processFriendGetCode(okData({{"invite_key", ""}}).dump()));
    EXPECT_FALSE(activityMgr::getFriendMyInviteCode());
    ASSERT_TRUE(activityMgr::processFriendGetCode(okData({{"invite_key", "K7Q2"}}).dump()));
    EXPECT_EQ(activityMgr::getFriendMyInviteCode(), std::optional<std::string>("K7Q2"));
    // The malformed second row is dropped, so the list counts 1. Its index starts at 1, and an
    // index past the end gives nothing.
    ASSERT_TRUE(
        activityMgr::processFriendInvitedList(okData({{"invite_list", {{10002, 41, "甲", 133, 2}, {"bad"}}}}).dump()));
    ASSERT_EQ(activityMgr::getFriendInvitedListCount(), 1);
    EXPECT_EQ(activityMgr::getFriendInvitedInfoByIdx(1)->strName, "甲");
    EXPECT_FALSE(activityMgr::getFriendInvitedInfoByIdx(2));
}

}  // namespace
