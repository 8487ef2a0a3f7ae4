// The shop manager: the price rules in whole numbers, the exchange table's gain and cost, the day's
// counts renewed at the daily reset, and the replies read whole at the boundary.
#include <gtest/gtest.h>

#include "game/base/item.h"
#include "game/base/player.h"
#include "game/common/serverDay.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/bagDefine.h"
#include "game/define/taskTypes.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/shopManager.h"
#include "game/mgr/taskManager.h"
#include "game/mgr/vipManager.h"
#include "social/fixture.h"

namespace {

using nlohmann::json;

// Drives the shop manager through simulated server traffic: a request hands over a callback,
// answer() delivers a reply, and the callback passes its text to the matching process function,
// whose effects are then read back from the manager, player, bag and task state. That state is
// reached through free functions and is not held by the fixture, so SetUp puts it at a known start
// before each test. Later expectations build on that start: 1000 coins, VIP 0, an empty bag and a
// clock at noon. Within a test the order of steps matters, because counts and lists carry over
// from one reply to the next.
class ShopManager : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        shopMgr::init();
        vipMgr::init();
        taskMgr::reload();
        // VIP 0 fixes the daily limits the exchange test runs into: five for coins and one for
        // strength.
        player::setVipLvl(0);
        player::setCoin(1000);
        // With a zero offset kNoon is also noon on the server's clock, so the hours added to it
        // later can be read directly as times of day.
        serverDay::setZoneOffset(0);
        netmgr::setSystemTime(kNoon);
        bagMgr::processBagInfo(R"({"result":0,"item_list":[]})");
    }
    void TearDown() override {
        // The offset is set outside the fixture object and would carry over into later tests if it
        // were not put back.
        serverDay::setZoneOffset(serverDay::kDefaultZoneOffset);
        SocialTest::TearDown();
    }
    // 2027-01-01 12:00 UTC.
    static constexpr double kNoon = 1'798'761'600 + 12 * 3600;
    std::vector<std::pair<std::int64_t, int>> goods() {
        std::vector<std::pair<std::int64_t, int>> out;
        for (const auto& g : shopMgr::getShopItemList()) out.emplace_back(g.goods_id, g.has_buy);
        return out;
    }
    // Replaces the shop's list by a full request and reply. The result of processShopInfo is
    // dropped here, so callers check the outcome through goods().
    void loadGoods(const json& list) {
        shopMgr::requestShopInfo([](const std::string& r) { shopMgr::processShopInfo(r); }, g_ShopType_Normal);
        answer(okData({{"item_list", list}}));
    }
};

// Exact results must stay as they are while any fraction goes up: 35 at 80 percent is 28, 63 gives
// 50.4 and is charged 51, and 1 gives 0.8 and is charged 1. A price of 0 stays 0.
TEST_F(ShopManager, DiscountedPricesAreWholeNumbersRoundedUp) {
    struct Case {
        std::int64_t price;
        int percent;
        std::int64_t charged;
    } cases[] = {{225, 80, 180}, {63, 80, 51}, {35, 80, 28}, {45, 80, 36},    {55, 80, 44},
                 {65, 80, 52},   {75, 80, 60}, {1, 80, 1},   {200, 100, 200}, {0, 80, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(shopMgr::getDiscountedPrice(c.price, c.percent), c.charged) << c.price << " at " << c.percent;
    for (int type : {g_ShopType_Arena, g_ShopType_Detention, g_ShopType_Family, 7})
        EXPECT_EQ(shopMgr::getGoodsDiscountByType(type), 100) << type;
    for (int type : {1, 2, 3, 4, 99}) EXPECT_EQ(shopMgr::getRefreshShopCost(type), 50);
    EXPECT_EQ((*shopMgr::getGoodsInfoInShop(g_ShopType_Normal, 8))[DB_shop::col::price].integer(), 225);
    EXPECT_FALSE(shopMgr::getGoodsInfoInShop(g_ShopType_Normal, 999));
}

TEST_F(ShopManager, TheNthExchangeOfTheDayHasItsTablesGainAndCost) {
    player::setLevel(30);
    struct Case {
        int type, n;
        std::int64_t gain, cost;
    } cases[] = {
        {g_Virtual_Item_Coin, 1, 30 * 625 + 10000, 10},
        {g_Virtual_Item_Coin, 6, 28750, 12},
        {g_Virtual_Item_Coin, 21, 28750, 46},
        {g_Virtual_Item_Coin, 26, 28750, 76},
        {g_Virtual_Item_Coin, 150, 28750, 564},
        {g_Virtual_Item_Coin, 151, 0, 0},
        {g_Virtual_Item_Strength, 1, 120, 50},
        {g_Virtual_Item_Strength, 3, 120, 100},
        {g_Virtual_Item_Strength, 18, 120, 600},
        {g_Virtual_Item_Strength, 19, 0, 0},
        {g_Virtual_Item_Money, 1, 0, 0},
        {g_Virtual_Item_Coin, 0, 0, 0},
    };
    // At level 30 a coin exchange yields 30 * 625 + 10000 = 28750 whatever its number, while the
    // cost climbs. Numbers outside the table, such as 0, 151 for coins or 19 for strength, give a
    // gain and cost of zero.
    for (const auto& c : cases)
        EXPECT_EQ(shopMgr::getExchangeResultAndCost(c.type, c.n), std::make_pair(c.gain, c.cost))
            << c.type << " #" << c.n;
    struct Limit {
        int vip, type, limit;
    } limits[] = {{0, g_Virtual_Item_Coin, 5},
                  {0, g_Virtual_Item_Strength, 1},
                  {15, g_Virtual_Item_Coin, 150},
                  {15, g_Virtual_Item_Strength, 18},
                  {15, g_Virtual_Item_Money, 0}};
    for (const auto& l : limits) {
        // The limit is looked up from the player's current VIP level, so it has to be set before
        // each row. The VIP 15 limits, 150 and 18, match the last exchange numbers that still have
        // a gain above.
        player::setVipLvl(l.vip);
        EXPECT_EQ(shopMgr::getCurExchangeMaxTimes(l.type), l.limit) << l.vip << " " << l.type;
    }
}

TEST_F(ShopManager, RepliesWithoutTheirShapeChangeNothing) {
    loadGoods({{8, 0}, {"9", 1}});
    ASSERT_EQ(goods(), (std::vector<std::pair<std::int64_t, int>>{{8, 0}, {9, 1}}));
    for (const json& bad : {okData({{"item_list", 3}}), json{{"result", 102}}, okData({{"item_list", "x"}})}) {
        // Starts as true so that a callback that never runs fails the check below instead of
        // passing it.
        bool taken = true;
        shopMgr::requestShopInfo([&](const std::string& r) { taken = shopMgr::processShopInfo(r); }, 1);
        answer(bad);
        EXPECT_FALSE(taken) << bad.dump();
        EXPECT_EQ(goods().size(), 2u) << bad.dump();
    }
    loadGoods(json::array());
    EXPECT_TRUE(goods().empty()) << "an empty list is an empty shop";
    // "x" is not a number and {10} lacks the bought count, so only goods 8 survives. A bad row
    // costs only itself, whereas a bad item_list rejects the whole reply.
    loadGoods({{8, 0}, {"x", 0}, {10}});
    EXPECT_EQ(goods(), (std::vector<std::pair<std::int64_t, int>>{{8, 0}})) << "rows that do not fit are skipped";

    // A purchase marks its goods and fills the bag; one whose items do not read changes neither.
    shopMgr::setSelectedGoodsID(8);
    shopMgr::requestShopping([](const std::string& r) { EXPECT_FALSE(shopMgr::processShopping(r)); }, 1, 8, 180);
    answer(okData({{"item_list", "x"}}));
    EXPECT_EQ(goods().front().second, 0);
    // The same purchase again, now with a readable reply. The 180 sent as cost is the price of 225
    // for goods 8 at 80 percent.
    shopMgr::requestShopping([](const std::string& r) { EXPECT_TRUE(shopMgr::processShopping(r)); }, 1, 8, 180);
    EXPECT_EQ(lastBody()["cost"], 180);
    EXPECT_EQ(lastBody()["buy_id"], 8);
    answer(okData({{"item_list", {{40, 104, 5}}}}));
    EXPECT_EQ(goods().front().second, 1);
    auto bought = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 104);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->getItemBaseInfo().itemCount, 5);

    // Text that is no number, a missing gain and a negative gain are each rejected before coins or
    // the day's count move.
    for (const json& bad : {okData({{"money_get", "lots"}}), okData(json::object()), okData({{"money_get", -5}})}) {
        shopMgr::requestExchageCash([](const std::string& r) { EXPECT_FALSE(shopMgr::processExchangeCash(r)); }, 10);
        answer(bad);
        EXPECT_EQ(player::getCoin(), 1000) << bad.dump();
        EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Coin), 0);
    }
    EXPECT_TRUE(taskMgr::dailyTaskReports().empty());
}

TEST_F(ShopManager, AnExchangeAddsTheServersGainCountsAndReportsTheDailyTask) {
    shopMgr::requestExchageInfo([](const std::string& r) { shopMgr::processExchangeInfo(r); });
    answer(json{{"result", 0}, {"data_list", {{g_Virtual_Item_Coin, 3}}}});
    EXPECT_TRUE(shopMgr::getIsExchangeInfoReq());
    EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Coin), 3);
    // A type the reply does not list counts as zero exchanges.
    EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Strength), 0);

    ASSERT_TRUE(shopMgr::requestExchageCash([](const std::string& r) { shopMgr::processExchangeCash(r); }, 10));
    answer(okData({{"money_get", "28750"}}));
    EXPECT_EQ(player::getCoin(), 1000 + 28750) << "numeric text is a number";
    // The exchange adds to the count the server reported, 3 + 1, rather than starting from zero.
    EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Coin), 4);
    EXPECT_EQ(taskMgr::dailyTaskReports(), (std::vector<std::pair<int, int>>{{g_DailyTask_Type_ByCoin, 1}}));

    player::setStrength(10);
    ASSERT_TRUE(shopMgr::requestExchagePower([](const std::string& r) { shopMgr::processExchangePower(r); }, 50));
    answer(okData({{"energy_get", 120}}));
    EXPECT_EQ(player::getStrength(), 130);
    EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Strength), 1);
    EXPECT_EQ(taskMgr::dailyTaskReports().size(), 1u) << "strength reports no task";

    // VIP 0 allows one strength exchange a day and five money exchanges: the next is not sent.
    std::size_t sent = net.sent.size();
    // The single strength exchange of VIP 0 is used up, so the request returns false. Coins stand
    // at 4 of 5, which leaves room for exactly one more below.
    EXPECT_FALSE(shopMgr::requestExchagePower([](const std::string&) {}, 50));
    ASSERT_TRUE(shopMgr::requestExchageCash([](const std::string& r) { shopMgr::processExchangeCash(r); }, 10));
    answer(okData({{"money_get", 1}}));
    EXPECT_FALSE(shopMgr::requestExchageCash([](const std::string&) {}, 10));
    // Only the fifth coin exchange went out; both refused requests left the sent list untouched.
    EXPECT_EQ(net.sent.size(), sent + 1);

    // The counts belong to the server's day, which turns at five.
    netmgr::setSystemTime(kNoon + 16 * 3600 + 59 * 60);  // 04:59 the next day
    EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Coin), 5);
    // Noon plus 17 hours is 05:00, one minute after the check above that still saw 5. Reading the
    // count is enough to see the new day, with no new reply from the server.
    netmgr::setSystemTime(kNoon + 17 * 3600);
    EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Coin), 0);
    EXPECT_FALSE(shopMgr::getIsExchangeInfoReq()) << "asked for again";
}

}  // namespace
