// Summons, shops, exchanges and a recharge over loopback HTTP against the stand-in: a new character
// draws a free and a paid summon, buys a goods and a money exchange, and opens an order that the
// stand-in's control pays; the recharge-done push brings the VIP level and the diamonds the stand-in
// holds. Crafted requests (a free draw twice, a cost the server does not ask, a purchase sent again
// under its request id) are refused or answered once, and a new run of the stand-in serves all of it.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/gameRequest.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/shopManager.h"
#include "game/mgr/vipManager.h"

namespace {

using nlohmann::json;

class CommerceRoad : public ClientE2E {
protected:
    // Runs a request and process pair to its end: what the process function said, the reply kept.
    bool settle(const std::function<void(HttpCallback)>& send, const std::function<bool(const std::string&)>& take) {
        std::optional<bool> ok;
        send([&](const std::string& r) {
            last = r;
            ok = take(r);
        });
        EXPECT_TRUE(runUntil([&] { return ok.has_value() && !smgr::checkLayerExist(g_common_waiting); }));
        return ok.value_or(false);
    }
    int lastResult() const { return json::parse(last, nullptr, false).value("result", -1); }
    // The base information as the stand-in holds it.
    json serverBase() {
        std::string reply = await([](netmgr::Callback cb) { player::requestCharacterBaseInfo(std::move(cb)); });
        smgr::removeWaitingLayer();
        return json::parse(reply)["data"];
    }
    bool draw(int type, int count, std::int64_t cost) {
        return settle([&](HttpCallback cb) { activityMgr::requestDoSummon(std::move(cb), type, count, cost); },
                      activityMgr::processDoSummon);
    }
    bool summonInfo() { return settle(activityMgr::requestSummonInfo, activityMgr::processSummonInfo); }
    bool shopInfo() {
        return settle([](HttpCallback cb) { shopMgr::requestShopInfo(std::move(cb), g_ShopType_Normal); },
                      shopMgr::processShopInfo);
    }
    // The first goods not bought that is paid in diamonds, with its charged price.
    static std::pair<std::int64_t, std::int64_t> diamondGoods() {
        for (const auto& g : shopMgr::getShopItemList()) {
            auto row = shopMgr::getGoodsInfoInShop(g_ShopType_Normal, g.goods_id);
            if (g.has_buy == 1 || !row || (*row)[DB_shop::col::price_type].integer() != g_Virtual_Item_Money) continue;
            return {g.goods_id, shopMgr::getDiscountedPrice((*row)[DB_shop::col::price].integer(),
                                                            shopMgr::getGoodsDiscountByType(g_ShopType_Normal))};
        }
        return {0, 0};
    }
    std::string last;
};

TEST_F(CommerceRoad, DrawsPurchasesAnExchangeAndAPaidOrderAreTheServersAndSurviveARestart) {
    switchTo("commerce01", true);
    ASSERT_EQ(control("grant", {{"character_id", character}, {"char_exp", 200}}).value("ok", false), true);
    ASSERT_EQ(control("coin", {{"character_id", character}, {"money", 200000}}).value("ok", false), true);
    ASSERT_EQ(control("diamonds", {{"character_id", character}, {"diamonds", 5000}}).value("ok", false), true);
    gmgr::restartAccountManagers();
    loadCharacter();
    ASSERT_TRUE(runUntil([] { return player::getLevel() >= 7; }));

    // A free normal draw, then a paid one; the free one cannot be taken twice.
    ASSERT_TRUE(summonInfo());
    ASSERT_EQ(activityMgr::getSummonPrice(1, 1), 0);
    ASSERT_TRUE(draw(1, 1, 0));
    activityMgr::applySummonDone(1, 1, 0);
    EXPECT_EQ(activityMgr::getSummonResult().size(), 1u);
    std::int64_t coin = player::getCoin();
    EXPECT_FALSE(draw(1, 1, 0));
    EXPECT_EQ(lastResult(), 321);
    EXPECT_FALSE(draw(1, 1, 9999));
    EXPECT_EQ(lastResult(), 201);
    ASSERT_EQ(activityMgr::getSummonPrice(1, 1), 10000);
    ASSERT_TRUE(draw(1, 1, 10000));
    activityMgr::applySummonDone(1, 1, 10000);
    EXPECT_EQ(player::getCoin(), coin - 10000);
    EXPECT_EQ(serverBase()["money"], player::getCoin());

    // A goods at the server's price; a cost it does not ask is refused and changes nothing.
    ASSERT_TRUE(shopInfo());
    auto [goods, price] = diamondGoods();
    ASSERT_NE(goods, 0);
    std::int64_t diamonds = player::getMoney();
    shopMgr::setSelectedGoodsID(goods);
    EXPECT_FALSE(settle([&, goods = goods](HttpCallback cb) { shopMgr::requestShopping(std::move(cb), 1, goods, 1); },
                        shopMgr::processShopping));
    EXPECT_EQ(lastResult(), 202);
    EXPECT_EQ(serverBase()["true_money"], diamonds);
    ASSERT_TRUE(settle([&, goods = goods,
                        price = price](HttpCallback cb) { shopMgr::requestShopping(std::move(cb), 1, goods, price); },
                       shopMgr::processShopping));
    player::modifyMoney(-price);  // as the shop screen does once the purchase is accepted
    EXPECT_EQ(serverBase()["true_money"], player::getMoney());

    // The same purchase sent twice under one request id is applied once.
    auto [second, secondPrice] = diamondGoods();
    ASSERT_NE(second, 0);
    json body = gameRequest::withUserId(
        {{"shop_type", 1}, {"buy_id", second}, {"cost", secondPrice}, {"request_id", "commerce-road-1"}});
    std::string first = await([&](netmgr::Callback cb) { gameRequest::post(std::move(cb), g_C2G_REQ_SHOPPING, body); });
    std::string again = await([&](netmgr::Callback cb) { gameRequest::post(std::move(cb), g_C2G_REQ_SHOPPING, body); });
    EXPECT_TRUE(accepted(first)) << first;
    EXPECT_EQ(again, first);
    EXPECT_EQ(serverBase()["true_money"], player::getMoney() - secondPrice) << "paid once";
    player::modifyMoney(-secondPrice);

    // A money exchange at the table's price.
    ASSERT_TRUE(settle(shopMgr::requestExchageInfo, shopMgr::processExchangeInfo));
    auto [gain, cost] = shopMgr::getExchangeResultAndCost(g_Virtual_Item_Coin, 1);
    diamonds = player::getMoney();
    coin = player::getCoin();
    ASSERT_TRUE(settle([&, cost = cost](HttpCallback cb) { shopMgr::requestExchageCash(std::move(cb), cost); },
                       shopMgr::processExchangeCash));
    player::modifyMoney(-cost);  // as the exchange pop-up does
    EXPECT_EQ(player::getCoin(), coin + gain);
    json base = serverBase();
    EXPECT_EQ(base["money"], player::getCoin());
    EXPECT_EQ(base["true_money"], diamonds - cost);

    // An order, paid by the stand-in's control: the push brings the VIP level and the diamonds.
    vipMgr::chargeTier(2);
    ASSERT_TRUE(runUntil([] { return !smgr::checkLayerExist(g_common_waiting); }));
    EXPECT_NE(control("pay", {{"character_id", "nobody"}}).value("ok", false), true);
    ASSERT_EQ(control("pay", {{"character_id", character}}).value("ok", false), true);
    EXPECT_NE(control("pay", {{"character_id", character}}).value("ok", false), true) << "paid once";
    ASSERT_TRUE(runUntil([] { return player::getVipLvl() == 3; }, 60 * 5));
    ASSERT_TRUE(runUntil([] { return vipMgr::getChargeCount(2) == 1 && !smgr::checkLayerExist(g_common_waiting); }));
    EXPECT_EQ(vipMgr::getCurVipExp(), 300);
    EXPECT_EQ(player::getMoney(), diamonds - cost + 600);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FIRST_RECHARGE), 1);
    EXPECT_EQ(serverBase()["true_money"], player::getMoney());

    // A new run of the stand-in holds all of it.
    std::int64_t boughtCoin = player::getCoin();
    restartServicesAndEnter("commerce01");
    loadCharacter();
    EXPECT_EQ(player::getVipLvl(), 3);
    EXPECT_EQ(player::getMoney(), diamonds - cost + 600);
    EXPECT_EQ(player::getCoin(), boughtCoin);
    ASSERT_TRUE(summonInfo());
    EXPECT_EQ(activityMgr::getSummonInfo().freeSummonCount, 1);
    ASSERT_TRUE(shopInfo());
    int sold = 0;
    for (const auto& g : shopMgr::getShopItemList()) sold += (g.goods_id == goods || g.goods_id == second) && g.has_buy;
    EXPECT_EQ(sold, 2);
    ASSERT_TRUE(settle(shopMgr::requestExchageInfo, shopMgr::processExchangeInfo));
    EXPECT_EQ(shopMgr::getCurExchangeTimesByType(g_Virtual_Item_Coin), 1);
    ASSERT_TRUE(settle(vipMgr::requestVipInfo, vipMgr::processVipInfo));
    EXPECT_EQ(vipMgr::getChargeCount(2), 1);

    // The first recharge the order made claimable is claimed once; what it credits is the stand-in's.
    ASSERT_TRUE(settle(activityMgr::requestGetFirstRechargeReward, activityMgr::processGetFirstRechargeReward)) << last;
    EXPECT_FALSE(settle(activityMgr::requestGetFirstRechargeReward, activityMgr::processGetFirstRechargeReward))
        << "claimed twice: " << last;
    EXPECT_NE(lastResult(), 0);
    base = serverBase();
    EXPECT_EQ(base["true_money"], player::getMoney());
    EXPECT_EQ(base["money"], player::getCoin());
}

}  // namespace
