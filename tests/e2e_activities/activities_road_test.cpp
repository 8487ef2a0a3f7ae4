// Tasks and activities over loopback HTTP against the stand-in: a new character finishes and claims a
// main task and a daily task, checks in, claims a login reward, a lost check-in reply is sent again
// and applied once, crafted claims (not earned, twice, a wrong price, its own invitation code) are
// refused and change nothing, and a new run of the stand-in serves all of it again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/taskManager.h"
#include "game/ui/UIReconnect.h"
#include "support/ScreensE2E.h"

namespace {

using nlohmann::json;

// 2026-12-30 12:30 in the server's zone (UTC+8).
constexpr std::int64_t kNoon = 1798588800 - 8 * 3600 + 12 * 3600 + 30 * 60;

class ActivitiesRoad : public ScreensE2E {
protected:
    // A request function with its callback first, and the process function of its reply.
    bool ask(const std::function<void(netmgr::Callback)>& send, bool (*process)(const std::string&)) {
        bool ok = process(await(send));
        smgr::removeWaitingLayer();
        return ok;
    }
    void setClock() { ASSERT_EQ(control("clock", {{"now", kNoon}}).value("ok", false), true); }
    json serverBase() {
        auto r = json::parse(await([](netmgr::Callback cb) { player::requestCharacterBaseInfo(std::move(cb)); }));
        smgr::removeWaitingLayer();
        return r["data"];
    }
    bool loadTasks() { return ask(taskMgr::requestGetTaskInfo, taskMgr::processTaskInfoData); }
};

TEST_F(ActivitiesRoad, ClaimsAreEarnedOnTheServerAppliedOnceAndKeptOverARestart) {
    setClock();
    enterLevelled("act01", 200);
    // Two heroes of two stars complete the first hero chain task on the server and on the client.
    for (int hero : {102, 105})
        ASSERT_EQ(control("hero", {{"character_id", character}, {"career_id", hero}, {"star", 2}}).value("ok", false),
                  true);
    gmgr::restartAccountManagers();
    loadIntoTheHomeScene();
    ASSERT_TRUE(loadTasks());
    ASSERT_TRUE(taskMgr::getTaskInfoFlag());
    ASSERT_TRUE(ask(activityMgr::requestGetActivityTime, activityMgr::processGetActivityTime));
    EXPECT_EQ(activityMgr::getActivityTimeTable().size(), 19u);

    // A main task: claimed once it is complete, the next of its chain listed.
    const TaskRecord* stars = taskMgr::getMainTaskInfoByTaskType(g_MainTask_Type_Fellow_RisingStar);
    ASSERT_TRUE(stars);
    ASSERT_TRUE(stars->bCmp);
    std::int64_t diamonds = player::getMoney();
    ASSERT_TRUE(ask([](netmgr::Callback cb) { taskMgr::requestFinishMainTask(std::move(cb), 2, 1); },
                    taskMgr::processFinishTaskInfoData));
    EXPECT_EQ(player::getMoney(), diamonds + 25);
    EXPECT_EQ(taskMgr::getMainTaskInfoByTaskType(2)->id, 2);
    // One not earned is refused: nothing is paid.
    EXPECT_FALSE(ask([](netmgr::Callback cb) { taskMgr::requestFinishMainTask(std::move(cb), 3, 1); },
                     taskMgr::processFinishTaskInfoData));
    EXPECT_EQ(serverBase()["true_money"], diamonds + 25);

    // A daily task: the VIP's sweep cards, once a day.
    std::int64_t cards = bagCount(g_Item_Sweep_Card);
    ASSERT_TRUE(ask([](netmgr::Callback cb) { taskMgr::requestGetDailyTaskReward(std::move(cb), 13); },
                    taskMgr::processDailyTaskReward));
    EXPECT_GT(bagCount(g_Item_Sweep_Card), cards);
    cards = bagCount(g_Item_Sweep_Card);
    EXPECT_FALSE(ask([](netmgr::Callback cb) { taskMgr::requestGetDailyTaskReward(std::move(cb), 13); },
                     taskMgr::processDailyTaskReward));
    EXPECT_EQ(bagCount(g_Item_Sweep_Card), cards);

    // The check-in: today is the 30th; day 1 once.
    ASSERT_TRUE(ask(activityMgr::requestCheckinInfo, activityMgr::processCheckinInfo));
    EXPECT_EQ(activityMgr::getChechInTodayIdx(), 30);
    diamonds = player::getMoney();
    ASSERT_TRUE(ask([](netmgr::Callback cb) { activityMgr::requestGetCheckInReward(std::move(cb), 1); },
                    activityMgr::processGetCheckInReward));
    EXPECT_EQ(player::getMoney(), diamonds + 40);
    EXPECT_FALSE(ask([](netmgr::Callback cb) { activityMgr::requestGetCheckInReward(std::move(cb), 1); },
                     activityMgr::processGetCheckInReward));
    EXPECT_FALSE(ask([](netmgr::Callback cb) { activityMgr::requestGetCheckInReward(std::move(cb), 31); },
                     activityMgr::processGetCheckInReward))
        << "no reward for a day still to come";

    // Day 2's reply is lost after the stand-in applied it: the retry keeps its request id and is
    // answered with the first reply, so the reward comes once.
    std::int64_t stones = bagCount(1030);
    ASSERT_EQ(
        control("fault", {{"code", 220002}, {"afterHandler", true}, {"drop", true}, {"times", 1}}).value("ok", false),
        true);
    bool claimed = false;
    activityMgr::requestGetCheckInReward(
        [&](const std::string& reply) { claimed = activityMgr::processGetCheckInReward(reply); }, 2);
    ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_common_reconnect); })) << "no retry offered";
    tapOn(g_common_reconnect, UIReconnectLayer::kButtonTag);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(claimed);
    EXPECT_EQ(bagCount(1030), stones + 2) << "day 2 pays two of item 1030 below VIP 1";
    EXPECT_EQ(serverCount(1030), stones + 2) << "applied once on the server too";

    // The login reward: day 1 of the first login day, once.
    ASSERT_TRUE(ask(activityMgr::requestLoginRewardInfo, activityMgr::processLoginRewardInfo));
    EXPECT_EQ(activityMgr::getLoginRewardTodayIdx(), 1);
    std::int64_t coin = player::getCoin();
    ASSERT_TRUE(ask([](netmgr::Callback cb) { activityMgr::requestGetLoginReward(std::move(cb), 1); },
                    activityMgr::processGetLoginReward));
    EXPECT_EQ(player::getCoin(), coin + 10000);
    EXPECT_FALSE(ask([](netmgr::Callback cb) { activityMgr::requestGetLoginReward(std::move(cb), 2); },
                     activityMgr::processGetLoginReward));

    // A box at a price of its own making, and the player's own invitation code, are refused.
    diamonds = player::getMoney();
    EXPECT_FALSE(ask([](netmgr::Callback cb) { activityMgr::requestBuyVipBox(std::move(cb), 1, 1); },
                     activityMgr::processBuyVipBox));
    ASSERT_TRUE(ask(activityMgr::requestFriendGetCode, activityMgr::processFriendGetCode));
    std::string own = activityMgr::getFriendMyInviteCode().value_or("");
    EXPECT_FALSE(ask([&](netmgr::Callback cb) { activityMgr::requestFriendSendCode(std::move(cb), own); },
                     activityMgr::processFriendSendCode));
    EXPECT_FALSE(activityMgr::isSentFriendInviteCode());
    EXPECT_EQ(serverBase()["true_money"], diamonds);

    // A new run of the stand-in: the claims are there.
    restartServicesAndEnter("act01");
    setClock();
    gmgr::restartAccountManagers();
    loadIntoTheHomeScene();
    ASSERT_TRUE(ask(activityMgr::requestCheckinInfo, activityMgr::processCheckinInfo));
    EXPECT_EQ(activityMgr::getReceviedRewardCount(), 2);
    ASSERT_TRUE(ask(activityMgr::requestLoginRewardInfo, activityMgr::processLoginRewardInfo));
    EXPECT_EQ(activityMgr::getLoginRewardByDay(1), 1);
    ASSERT_TRUE(loadTasks());
    EXPECT_EQ(taskMgr::getMainTaskInfoByTaskType(2)->id, 2);
    EXPECT_FALSE(taskMgr::getDailyTaskInfoByTaskId(13)) << "claimed today";
}

}  // namespace
