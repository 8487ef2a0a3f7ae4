// The VIP manager: allowances by VIP level, the VIP information and recharge result read whole at the
// boundary, the payment road by build, and what a confirmed recharge leads to.
#include <gtest/gtest.h>

#include "game/base/player.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/vipManager.h"
#include "game/platform.h"
#include "native/CAppSdkManager.h"
#include "social/fixture.h"

namespace {

using nlohmann::json;

// Fixture for the VIP tests. It clears the start-up traffic out of the way, and build lets one
// test act as several platforms by changing the shared conf, which TearDown has to put back.
class VipManager : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        vipMgr::init();
        player::setVipLvl(0);
        player::setMoney(100);
        // The clock runs: the first strength resume and push poll are answered.
        netmgr::setSystemTime(1'798'761'600);
        // The first two updates send the strength resume and then the push poll, in that order.
        // Left unanswered, they would mix with the requests a test looks at through lastCode and
        // answer.
        netmgr::update(0);
        answer(ok());
        netmgr::update(0);
        answer(json{{"result", 0}, {"data_list", json::array()}});
    }
    // Whether the push poll comes within a second and a half of the clock; its reply is answered.
    bool pollsSoon() {
        // Three steps of half a second make up the second and a half. The loop runs on after a
        // hit, so the clock advances by the same amount whatever the result.
        bool polled = false;
        for (int i = 0; i < 3; ++i) {
            // Without the count, a poll sent earlier would still be the last code and pass for a
            // new one.
            std::size_t before = net.sent.size();
            netmgr::update(0.5f);
            pump();
            if (net.sent.size() > before && lastCode() == "250001") {
                polled = true;
                answer(json{{"result", 0}, {"data_list", json::array()}});
            }
        }
        return polled;
    }
    void TearDown() override {
        // The double and conf outlive the test, so both are restored here. platform::Init comes
        // after the two conf fields because it has to see their restored values.
        CAppSdkManager::getInstance().useTestDouble(nullptr);
        conf.gameId = 1;
        conf.targetPlatform = "desktop";
        platform::Init();
        SocialTest::TearDown();
    }
    // Acts as the build of that platform and game id, with an SDK double that records the payments.
    std::shared_ptr<SdkTestDouble> build(const char* target, int gameId) {
        // The double is shared between the SDK manager and the caller, who reads the recorded
        // payments after the order is answered.
        auto sdk = std::make_shared<SdkTestDouble>();
        CAppSdkManager::getInstance().useTestDouble(sdk);
        conf.targetPlatform = target;
        conf.gameId = gameId;
        platform::Init();
        return sdk;
    }
    // Answers the last request of that code sent.
    void answerTo(const std::string& code, const json& reply) {
        pump();
        // Walks from the newest request back; testing before the decrement keeps the unsigned
        // index from wrapping, even with nothing sent. The code is the last six characters of the
        // URL, and the length check keeps substr from starting out of range.
        for (std::size_t i = net.sent.size(); i-- > 0;)
            if (net.sent[i].url.size() >= 6 && net.sent[i].url.substr(net.sent[i].url.size() - 6) == code) {
                net.reply(i, reply.dump());
                pump();
                return;
            }
        ADD_FAILURE() << "no request " << code;
    }
    void loadVip(const json& data) {
        vipMgr::requestVipInfo([](const std::string& r) { vipMgr::processVipInfo(r); });
        answer(okData(data));
    }
};

// The table's rows end at level 15: friend_times is 60 there and 0 at level 16, so a level without
// a row grants nothing. getMyPrivilegeCount takes the level from the player, getPriviligeCount
// from its argument, and both must agree.
TEST_F(VipManager, AllowancesAreTheVipRowsCells) {
    struct Case {
        int level;
        const DB_vip::Column& key;
        int count;
    } cases[] = {
        {0, DB_vip::col::friend_times, 20},  {15, DB_vip::col::friend_times, 60}, {16, DB_vip::col::friend_times, 0},
        {0, DB_vip::col::arena_times, 5},    {0, DB_vip::col::dungeon_times, 0},  {10, DB_vip::col::vip_draw, 1},
        {15, DB_vip::col::money_times, 150}, {15, DB_vip::col::energy_times, 18},
    };
    for (const auto& c : cases) {
        player::setVipLvl(c.level);
        EXPECT_EQ(vipMgr::getMyPrivilegeCount(c.key), c.count) << c.level << " " << c.key.name;
        EXPECT_EQ(vipMgr::getPriviligeCount(c.key, c.level), c.count);
    }
    EXPECT_EQ(vipMgr::getDBRechargeLength(), 8);
    EXPECT_EQ(vipMgr::getPriviligeItemCount(), 11);
}

TEST_F(VipManager, TheVipInformationIsTakenWholeOrNotAtAll) {
    // Before the first reply the experience has no value at all, which differs from the 0 read
    // when a reply leaves it out.
    EXPECT_FALSE(vipMgr::getCurVipExp());
    loadVip({{"vip_level", 3}, {"charge_list", {{2, 1}, {7, 3}}}});
    EXPECT_EQ(vipMgr::getCurVipExp(), 0) << "absent experience reads 0";
    EXPECT_EQ(player::getVipLvl(), 3);
    EXPECT_EQ(vipMgr::getChargeCount(2), 1);
    EXPECT_EQ(vipMgr::getChargeCount(7), 3);
    EXPECT_EQ(vipMgr::getChargeCount(1), 0);

    // The cases lack the level, give a list that is no array, and give experience as text or
    // negative. Their 300 and 4 differ from the stored 0 and 3, so a partial write would show.
    for (const json& bad : {json{{"vip_exp", 300}, {"charge_list", json::array()}},
                            json{{"vip_exp", 300}, {"vip_level", 4}, {"charge_list", 5}},
                            json{{"vip_exp", "x"}, {"vip_level", 4}, {"charge_list", json::array()}},
                            json{{"vip_exp", -1}, {"vip_level", 4}, {"charge_list", json::array()}}}) {
        // Starts as true so that a callback that never runs fails the check too.
        bool taken = true;
        vipMgr::requestVipInfo([&](const std::string& r) { taken = vipMgr::processVipInfo(r); });
        answer(okData(bad));
        EXPECT_FALSE(taken) << bad.dump();
        EXPECT_EQ(player::getVipLvl(), 3) << bad.dump();
        EXPECT_EQ(vipMgr::getCurVipExp(), 0);
        EXPECT_EQ(vipMgr::getChargeCount(7), 3);
    }
    bool taken = true;
    vipMgr::requestVipInfo([&](const std::string& r) { taken = vipMgr::processVipInfo(r); });
    answer(json{{"result", 182}});
    EXPECT_FALSE(taken);
    EXPECT_EQ(vipMgr::getChargeCount(7), 3);
}

TEST_F(VipManager, ARechargeResultTakesTheServersTotalsAndThePushChainsTheVipInformationAndTheTasks) {
    loadVip({{"vip_exp", 100}, {"vip_level", 2}, {"charge_list", json::array()}});
    std::size_t before = net.sent.size();
    for (const json& bad : {json{{"vip_exp", 400}, {"vip_level", 3}}, json{{"vip_exp", 400}, {"true_money", 460}},
                            json{{"vip_exp", 400}, {"vip_level", 3}, {"true_money", -5}}}) {
        vipMgr::requestGetRechargeResult([](const std::string& r) { EXPECT_FALSE(vipMgr::processRechargeResult(r)); });
        answer(okData(bad));
        EXPECT_EQ(player::getMoney(), 100) << bad.dump();
        EXPECT_EQ(player::getVipLvl(), 2);
    }
    // The three are the result requests themselves, one for each bad reply.
    EXPECT_EQ(net.sent.size(), before + 3) << "a malformed result starts no chain";

    // The recharge-done push fetches the result, then the VIP information and the tasks.
    ASSERT_TRUE(mainLayerMgr::processPushInfo(json{{"result", 0}, {"data_list", {{3, 1}}}}.dump()));
    EXPECT_EQ(lastCode(), "190004");
    answer(okData({{"vip_exp", 400}, {"vip_level", 3}, {"true_money", 460}}));
    // The reply's total replaces the old one: adding 460 to the 100 held before would give 560.
    EXPECT_EQ(player::getMoney(), 460);
    EXPECT_EQ(player::getVipLvl(), 3);
    EXPECT_EQ(vipMgr::getCurVipExp(), 400);
    EXPECT_EQ(lastCode(), "190001");
    answer(okData({{"vip_exp", 400}, {"vip_level", 3}, {"charge_list", {{2, 1}}}}));
    EXPECT_EQ(vipMgr::getChargeCount(2), 1);
    EXPECT_EQ(lastCode(), "140001");
    answer(ok());
    EXPECT_FALSE(smgr::getUILayerByLayerId(g_common_waiting)) << "the chain's spinner has gone";
}

TEST_F(VipManager, AnOrderGoesToTheChannelByBuildAndAnOrderWithoutAnIdGoesNowhere) {
    // The server id becomes the second field of the Android payment text, as the 5 in
    // A1|5|2|30|300.
    netmgr::getSelectServerInfo().select_ServerId = 5;
    struct Case {
        const char* target;
        int gameId;
        std::vector<std::string> payments;
        bool fastPoll;
    } cases[] = {
        {"android", 1, {"A1|5|2|30|300|300钻石"}, false}, {"android", 2, {}, false},    {"iphone", 0, {}, false},
        {"iphone", 1, {"A1|5|2|30|300|300钻石"}, true},   {"ipad", 2, {"A1|2"}, false}, {"desktop", 1, {}, true},
    };
    for (const auto& c : cases) {
        auto sdk = build(c.target, c.gameId);
        // Puts the poll back to a slow 30 seconds, so a poll seen by pollsSoon can only come from
        // this order and not from the case before.
        netmgr::setPushTime(30);
        vipMgr::chargeTier(2);
        EXPECT_EQ(lastBody()["charge_level"], 2);
        EXPECT_EQ(lastBody()["game_id"], c.gameId);
        answer(okData({{"order_id", "A1"}}));
        EXPECT_EQ(sdk->payments, c.payments) << c.target << " " << c.gameId;
        EXPECT_EQ(pollsSoon(), c.fastPoll) << c.target << " " << c.gameId;
    }
    auto sdk = build("android", 1);
    // The order id is absent, empty, or holds the separator, or the server refuses the order. The
    // last order id would shift every later field of the payment text.
    for (const json& reply :
         {okData(json::object()), okData({{"order_id", ""}}), okData({{"order_id", "A|1"}}), json{{"result", 150}}}) {
        vipMgr::chargeTier(2);
        answer(reply);
        EXPECT_TRUE(sdk->payments.empty()) << reply.dump();
    }
    std::size_t sent = net.sent.size();
    vipMgr::chargeTier(9);
    EXPECT_EQ(net.sent.size(), sent) << "a tier without a row requests nothing";
}

// The fields are order id, server, tier, price, diamonds and product name. In both rows the
// diamonds are ten times the price: 6 gives 60 and 68 gives 680. An order id with a separator or a
// tier without a row gives no text.
TEST_F(VipManager, ThePaymentTextWritesThePriceInYuanAndRefusesTheSeparator) {
    EXPECT_EQ(vipMgr::channelPayText("9", 1, 1), "9|1|1|6|60|60钻石");
    EXPECT_EQ(vipMgr::channelPayText("9", 1, 8), "9|1|8|68|680|680钻石月卡");
    EXPECT_FALSE(vipMgr::channelPayText("9|9", 1, 1));
    EXPECT_FALSE(vipMgr::channelPayText("9", 1, 0));
}

TEST_F(VipManager, AnAppStorePurchaseFetchesTheResultAndAClaimedFirstRechargeStaysClaimed) {
    struct Case {
        int firstRecharge;  // -1: the tips reply had no entry for the module
        int after;
    } cases[] = {{0, 1}, {-1, 1}, {2, 2}};
    // The module's count goes to 1 from 0 or from no entry, while 2 stands for already claimed and
    // must not fall back to 1.
    for (const auto& c : cases) {
        mainLayerMgr::init();
        if (c.firstRecharge >= 0) {
            mainLayerMgr::requestGetTipsInfo([](const std::string& r) { mainLayerMgr::processTipsInfoData(r); });
            answer(json{{"result", 0}, {"data_list", {{g_MODULE_FIRST_RECHARGE, c.firstRecharge}}}});
        }
        auto sdk = build("iphone", 2);
        sdk->appStoreCodes = {0};
        vipMgr::chargeTier(1);
        EXPECT_EQ(lastCode(), "190003");
        answer(okData({{"order_id", "A2"}}));
        EXPECT_EQ(sdk->payments, std::vector<std::string>{"A2|1"});
        // The purchase result waits in the SDK manager until this pump; only then is the recharge
        // result requested.
        CAppSdkManager::getInstance().pump();
        EXPECT_EQ(lastCode(), "190004");
        answer(okData({{"vip_exp", 60}, {"vip_level", 1}, {"true_money", 160}}));
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FIRST_RECHARGE), c.after) << c.firstRecharge;
        // Several requests are open at this point, so each is answered by its code. Answering them
        // all keeps them out of the next case.
        answerTo("190001", okData({{"vip_exp", 60}, {"vip_level", 1}, {"charge_list", {{1, 1}}}}));  // the chain
        answerTo("270004", okData({{"charge_rmb", 60}}));
        answerTo("140001", ok());
    }
    auto sdk = build("iphone", 2);
    // Code 0 above was a completed purchase; any result request after this 3 would replace 190003
    // as the last code.
    sdk->appStoreCodes = {3};
    vipMgr::chargeTier(1);
    answer(okData({{"order_id", "A3"}}));
    CAppSdkManager::getInstance().pump();
    EXPECT_EQ(lastCode(), "190003") << "a failed purchase requests nothing";
}

}  // namespace
