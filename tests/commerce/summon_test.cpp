// The summon side of the activity manager: cooldowns from the server clock, the draw prices and free
// draws, the watch, and the replies read whole at the boundary.
#include <gtest/gtest.h>

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/taskTypes.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/taskManager.h"
#include "social/fixture.h"

namespace {

using nlohmann::json;

// Each test starts with reloaded managers and the clock at kNow, so cooldowns follow the numbers a
// test sets and not real time.
class Summons : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        activityMgr::reload();
        mainLayerMgr::reload();
        taskMgr::reload();
        netmgr::setSystemTime(kNow);
    }
    static constexpr double kNow = 1'798'761'600;  // 2027-01-01
    // Takes the JSON by value, so adding sys_time leaves the caller's case untouched. The request
    // must go out before answer, since its callback is what hands the reply to processSummonInfo.
    void loadInfo(json data) {
        data["sys_time"] = kNow;
        activityMgr::requestSummonInfo([](const std::string& r) { activityMgr::processSummonInfo(r); });
        answer(okData(data));
    }
    static json info(std::int64_t normalAt, int used, std::int64_t niceAt) {
        return {{"money_call_time", normalAt},
                {"money_free_num", used},
                {"true_money_time", niceAt},
                {"vip_times", 0},
                {"vip_icon", 107}};
    }
};

// Time left is the stored time plus the cooldown minus now, never below 0, with 600 seconds for
// the normal draw and 86400 for the nice one. So 500 + 600 - 1000 leaves 100, 300 gives -100 and
// reads 0, and 900 + 86400 - 1000 leaves 86300.
TEST_F(Summons, CooldownsComeFromTheServerClockAndTheStoredTimes) {
    struct Case {
        double normalAt, niceAt, now;
        double normalLeft, niceLeft;
    } cases[] = {{500, 0, 1000, 100, 85400}, {300, 0, 1000, 0, 85400}, {0, 900, 1000, 0, 86300},
                 {0, 0, 1000, 0, 85400},     {0, 0, kNow, 0, 0},       {kNow - 10, kNow - 86000, kNow, 590, 400}};
    for (const auto& c : cases) {
        netmgr::setSystemTime(c.now);
        activityMgr::setSummonNormalTime(c.normalAt);
        activityMgr::setSummonNiceTime(c.niceAt);
        EXPECT_EQ(activityMgr::getSummonCD(), std::make_pair(c.normalLeft, c.niceLeft)) << c.normalAt << " " << c.now;
    }
}

// Type 1 is the normal draw, 2 the premium and 3 the VIP one. Ten draws cost nine single ones: 9 *
// 10000 = 90000 and 9 * 298 = 2682. They are charged even where a single draw would be free, and
// an unknown type or count has no price rather than 0.
TEST_F(Summons, DrawPricesAndFreeDraws) {
    struct Case {
        const char* what;
        json info;  // null: no summon information yet
        int type, count;
        std::optional<std::int64_t> price;
    } cases[] = {
        {"before the information nothing is free", nullptr, 1, 1, 10000},
        {"a free normal draw", info(0, 0, 0), 1, 1, 0},
        {"five used: the normal draw costs", info(0, 5, 0), 1, 1, 10000},
        {"the normal cooldown runs", info(kNow - 100, 1, 0), 1, 1, 10000},
        {"a free premium draw", info(0, 5, 0), 2, 1, 0},
        {"the premium cooldown runs", info(0, 0, kNow - 900), 2, 1, 298},
        {"ten normal draws", info(0, 0, 0), 1, 10, 90000},
        {"ten premium draws", info(0, 0, 0), 2, 10, 2682},
        {"the VIP draw is never free", info(0, 0, 0), 3, 1, 398},
        {"no kind 4", info(0, 0, 0), 4, 1, std::nullopt},
        {"no count 5", info(0, 0, 0), 1, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        // Drops the previous case's information, so the null case really runs with none loaded.
        activityMgr::reload();
        if (!c.info.is_null()) loadInfo(c.info);
        EXPECT_EQ(activityMgr::getSummonPrice(c.type, c.count), c.price) << c.what;
    }
}

TEST_F(Summons, AFreeDrawStartsItsWatchWhichRelightsTheModuleWhenTheCooldownEnds) {
    loadInfo(info(0, 3, 0));
    mainLayerMgr::setTipsCountByType(g_MODULE_NORMAL_SUMMON, 1);
    // The last argument is the price, 0 for a free draw. The call stamps the clock's time, raises
    // the used count from 3 to 4 and puts the module's light out.
    activityMgr::applySummonDone(1, 1, 0);
    EXPECT_EQ(activityMgr::getSummonInfo().summonNormalTime, kNow);
    EXPECT_EQ(activityMgr::getSummonInfo().freeSummonCount, 4);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_NORMAL_SUMMON), 0);
    // One second short of the 600. Both updates pass only 0.1 seconds, so the server clock ends
    // the cooldown, not summed frame time.
    netmgr::setSystemTime(kNow + 599);
    activityMgr::update(0.1f);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_NORMAL_SUMMON), 0);
    netmgr::setSystemTime(kNow + 600);
    activityMgr::update(0.1f);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_NORMAL_SUMMON), 1);

    // The fifth free draw of the day ends the watch: nothing relights the module.
    activityMgr::applySummonDone(1, 1, 0);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_NORMAL_SUMMON), 0);
    // This draw's cooldown would end at kNow + 1200, so by now only the limit of five keeps the
    // module dark.
    netmgr::setSystemTime(kNow + 5000);
    activityMgr::update(0.1f);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_NORMAL_SUMMON), 0);

    // A watch armed over a time of 0 never fires.
    activityMgr::setNiceNeedUpdate(true);
    activityMgr::update(0.1f);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MOUDLE_SUMMON), 0);

    // Each free draw reported a count of 1; the ten premium draws below go out as one entry of 10.
    EXPECT_EQ(taskMgr::dailyTaskReports(), (std::vector<std::pair<int, int>>{{g_DailyTask_Type_ChouJiang_ByCoin, 1},
                                                                             {g_DailyTask_Type_ChouJiang_ByCoin, 1}}));
    activityMgr::applySummonDone(2, 10, 2682);
    EXPECT_EQ(taskMgr::dailyTaskReports().back(), (std::pair<int, int>{g_DailyTask_Type_ChouJiang_ByMoney, 10}));
}

TEST_F(Summons, ADrawReplyIsTakenWholeOrNotAtAll) {
    player::setCoin(20000);
    player::setMoney(200);
    json good = {{"result", 0},
                 {"money", 10000},
                 {"true_money", 200},
                 {"sys_time", kNow + 2000},
                 {"item_list", {{1, 1001, 2}}},
                 {"exra_item_list", json::array()},
                 {"get_list", {{0, 1001, 2}, {1, 107, 1}, {7, 1, 1}}},
                 {"career_list", {{107, 1, 0, 1, 1, json::array(), json::array()}}}};
    // Each pass spoils one field and leaves the others good. Coins still at 20000 when only
    // get_list is bad show that the checks come before the first write.
    for (const char* key : {"money", "true_money", "sys_time", "item_list", "get_list"}) {
        json bad = good;
        bad[key] = "x";
        activityMgr::requestDoSummon([](const std::string& r) { EXPECT_FALSE(activityMgr::processDoSummon(r)); }, 1, 1,
                                     10000);
        answer(bad);
        EXPECT_EQ(player::getCoin(), 20000) << key;
        EXPECT_TRUE(activityMgr::getSummonResult().empty()) << key;
        EXPECT_FALSE(player::CheckFellowIsExist(107)) << key;
    }
    activityMgr::requestDoSummon([](const std::string& r) { EXPECT_TRUE(activityMgr::processDoSummon(r)); }, 1, 1,
                                 10000);
    EXPECT_EQ(lastBody()["call_type"], 1);
    EXPECT_EQ(lastBody()["cost"], 10000);
    answer(good);
    EXPECT_EQ(player::getCoin(), 10000);
    EXPECT_EQ(netmgr::getSystemTime(), kNow + 2000);
    EXPECT_EQ(activityMgr::getSummonResult(), (std::vector<RewardEntry>{{0, 1001, 2}, {1, 107, 1}}))
        << "a kind other than item or hero is skipped";
    EXPECT_TRUE(player::CheckFellowIsExist(107));
    EXPECT_TRUE(player::getIsAddNewFellow());
}

}  // namespace
