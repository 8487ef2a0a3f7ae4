// The stand-in game server's commerce: draws, orders and payments, shops and exchanges at the server's
// own prices, from the state in the store; every refusal changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "standin/activities/activities.h"
#include "standin/arena/arena.h"
#include "standin/commerce/commerce.h"
#include "standin/dungeon/dungeon.h"
#include "standin/family/family.h"
#include "standin/fields.h"
#include "standin/friends/friends.h"
#include "standin/heroes/heroes.h"
#include "standin/heroes/tables.h"
#include "standin/home/home.h"
#include "standin/mail/mail.h"
#include "standin/tasks/tasks.h"

namespace {

using nlohmann::json;
namespace commerce = standin::commerce;

// The fixture runs the commerce handlers on an in-memory store with one character, and the time is
// the member now, so a test moves the clock by assigning to it. call and account take the store's
// lock for the one call and release it on return, so requests can follow each other without the
// test holding a lock.
class StandinCommerce : public ::testing::Test {
protected:
    // The zone becomes UTC in the C library and in the server's own offset before a handler runs,
    // so the hours passed to at() are the hours the server counts its day in.
    void SetUp() override {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        standin::fields::setZoneOffset(0);
        std::string error;
        store = standin::Store::openMemory(error);
        ASSERT_TRUE(store) << error;
        // One store holds the tables of all ten modules, as commerce pays into the same account
        // that the heroes and home calls read. A failed migration ends the set-up, and gtest then
        // skips the test body.
        for (auto migrate :
             {standin::heroes::migrate, standin::dungeon::migrate, standin::arena::migrate, standin::home::migrate,
              standin::friends::migrate, standin::mail::migrate, standin::family::migrate, standin::tasks::migrate,
              standin::activities::migrate, commerce::migrate})
            ASSERT_TRUE(migrate(*store, error)) << error;
        ch.id = "10001";
        ch.name = "玩家";
        ch.level = 30;
        account();  // the new character's account
    }
    void TearDown() override {
        // The offset belongs to the process, not to the fixture; left at zero it would carry over
        // into the next test of the same program.
        standin::fields::setZoneOffset(8 * 3600);
        ::unsetenv("TZ");
        ::tzset();
    }
    json call(int code, const json& body = json::object()) {
        auto lock = store->lock();
        return commerce::handle(code, *store, ch, body, now);
    }
    standin::heroes::AccountView account() {
        auto lock = store->lock();
        return standin::heroes::account(*store, ch, now);
    }
    void diamonds(std::int64_t n) { ASSERT_TRUE(standin::heroes::grantDiamonds(*store, ch.id, n)); }
    // What a refused request must leave alone.
    std::string snapshot() {
        // Strength is taken from ch, which lives outside the store, while the other five values
        // come from the account row and its lists.
        auto a = account();
        json s{a.coin, a.diamonds, a.vipLevel, a.ownedHeroes, a.bag, ch.energy};
        // Each cell goes in as text, so a changed counter, an added row and a lost one all alter
        // the string. A further commerce table has to be named here, or a refusal that writes to
        // it goes unnoticed.
        for (const char* t : {"commerce_summons", "commerce_goods", "commerce_exchanges", "commerce_orders"})
            for (const auto& r : store->query(std::string("SELECT * FROM ") + t))
                for (std::size_t i = 0; i < r.cells.size(); ++i) s.push_back(r.text(i));
        return s.dump();
    }
    // Days count from 1: at(1, 0) is the base itself and at(1, 12) adds 43200 seconds, giving
    // 1798804800.
    static std::int64_t at(int day, int hour, int minute = 0) {
        return 1'798'761'600 + (day - 1) * 86400 + hour * 3600 + minute * 60;
    }  // 2027-01-dd, a Friday

    std::unique_ptr<standin::Store> store;
    standin::heroes::Character ch;
    std::int64_t now = at(1, 12);
};

// The cost is the client's claim, which the handler compares with its own price; a cost of 0 asks
// for the free draw.
json draw(int type, int count, std::int64_t cost) {
    return {{"call_type", type}, {"call_count", count}, {"cost", cost}};
}

// The rows run in order on one account and lean on each other: the free draw in the first makes
// the second a refusal, and the 10000 coin paid in the third leaves too little for the 90000 asked
// in the fifth. Moving a row changes the results after it. A wrong coin price gives 201, a wrong
// diamond price 202, and a free draw asked for too early 321.
TEST_F(StandinCommerce, DrawPricesAndFreeDrawsComeFromTheServersOwnTimesAndCounts) {
    diamonds(10000);
    struct Case {
        const char* what;
        std::int64_t at;
        json body;
        int result;
        std::int64_t coinPaid, diamondsPaid;
    } cases[] = {
        {"the first normal draw is free", at(1, 12), draw(1, 1, 0), 0, 0, 0},
        {"the same free draw again is refused", at(1, 12), draw(1, 1, 0), 321, 0, 0},
        {"a paid one costs the single price", at(1, 12), draw(1, 1, 10000), 0, 10000, 0},
        {"a price the server does not ask", at(1, 12), draw(1, 1, 9000), 201, 0, 0},
        {"ten normal draws at price x 9, short of coin", at(1, 12), draw(1, 10, 90000), 181, 0, 0},
        {"ten normal draws at the price x 10", at(1, 12), draw(1, 10, 100000), 201, 0, 0},
        {"ten premium draws at 298 x 9", at(1, 12), draw(2, 10, 2682), 0, 0, 2682},
        {"the premium draw is free once a day", at(1, 12), draw(2, 1, 0), 0, 0, 0},
        {"and not twice", at(1, 13), draw(2, 1, 0), 321, 0, 0},
        {"a paid premium single", at(1, 13), draw(2, 1, 298), 0, 0, 298},
        {"ten draws are never free", at(1, 13), draw(2, 10, 0), 202, 0, 0},
        {"the VIP draw needs its VIP level", at(1, 13), draw(3, 1, 398), 222, 0, 0},
        {"the normal cooldown has run", at(1, 12, 10), draw(1, 1, 0), 0, 0, 0},
        {"a draw count of 5", at(1, 14), draw(1, 5, 50000), 102, 0, 0},
        {"a kind of 4", at(1, 14), draw(4, 1, 0), 102, 0, 0},
    };
    for (const auto& c : cases) {
        // The clock is set before the first snapshot, so both are taken at the same moment and a
        // difference can come from the request alone.
        now = c.at;
        auto before = account();
        std::string state = snapshot();
        json reply = call(150002, c.body);
        EXPECT_EQ(reply["result"], c.result) << c.what;
        if (c.result != 0) {
            EXPECT_EQ(snapshot(), state) << c.what << ": a refusal changes nothing";
            continue;
        }
        // The reply carries the balance left, so subtracting it from the earlier balance gives the
        // amount charged.
        EXPECT_EQ(before.coin - reply["money"].get<std::int64_t>(), c.coinPaid) << c.what;
        // The diamonds also pay nothing back: drawn items are never currencies.
        EXPECT_EQ(before.diamonds - reply["true_money"].get<std::int64_t>(), c.diamondsPaid) << c.what;
        EXPECT_EQ(reply["get_list"].size(), c.body["call_count"].get<std::size_t>()) << c.what;
        EXPECT_EQ(reply["sys_time"], now);
    }
    auto info = call(150001)["data"];
    // The last free normal draw was at 12:10 and the one before it at 12:00, hence a count of two.
    // The premium time stays at 12:00 because the paid single at 13:00 does not move it.
    EXPECT_EQ(info["money_call_time"], at(1, 12, 10));
    EXPECT_EQ(info["money_free_num"], 2);
    EXPECT_EQ(info["true_money_time"], at(1, 12));
    EXPECT_NE(info["vip_icon"], 0);
}

TEST_F(StandinCommerce, FiveFreeNormalDrawsADayAndTheTipsTellTheirTimes) {
    EXPECT_EQ(commerce::summonTips(*store, ch.id, now), std::make_pair(json(1), json(1)));
    for (int i = 0; i < 5; ++i) {
        // Steps of 600 seconds put the five draws at 12:00, 12:10, 12:20, 12:30 and 12:40, each at
        // the moment the cooldown has run.
        now = at(1, 12) + i * 600;
        ASSERT_EQ(call(150002, draw(1, 1, 0))["result"], 0) << i;
    }
    EXPECT_EQ(commerce::summonTips(*store, ch.id, now).first, 0) << "used up today";
    // At 12:50 the cooldown is over again, so the refusal is 320 for the day's count and not 321
    // for the wait.
    now += 600;
    EXPECT_EQ(call(150002, draw(1, 1, 0))["result"], 320);
    now = at(2, 4, 59);
    EXPECT_EQ(call(150002, draw(1, 1, 0))["result"], 320) << "the day turns at five";
    now = at(2, 5);
    // Once the allowance is back, the tip is the time of the last free draw, 12:40 on the day
    // before. It was 1 before the first draw and 0 while the day was used up.
    EXPECT_EQ(commerce::summonTips(*store, ch.id, now).first, at(1, 12) + 4 * 600);
    EXPECT_EQ(call(150002, draw(1, 1, 0))["result"], 0);
    EXPECT_EQ(call(150001)["data"]["money_free_num"], 1);
}

// Chance decides which heroes come, so the test balances the totals instead of naming heroes: the
// account must grow by exactly the rows in career_list, and a duplicate shows up in exra_item_list
// instead.
TEST_F(StandinCommerce, ADrawnHeroJoinsOnceAndAnOwnedOneGivesItsSoulStones) {
    diamonds(100000);
    ASSERT_TRUE(standin::heroes::setVipLevel(*store, ch.id, 10));
    std::size_t heroes = account().ownedHeroes.size(), joined = 0, stones = 0;
    for (int i = 0; i < 10; ++i) {
        // Ten VIP draws cost 398 x 9 = 3582 diamonds, so the ten rounds use 35820 of the 100000
        // granted.
        json reply = call(150002, draw(3, 10, 398 * 9));
        ASSERT_EQ(reply["result"], 0);
        for (const auto& g : reply["get_list"]) ASSERT_TRUE(g[0] == 0 || g[0] == 1) << g;
        joined += reply["career_list"].size();
        stones += reply["exra_item_list"].size();
        for (const auto& row : reply["career_list"]) EXPECT_EQ(row.size(), 7u);
    }
    EXPECT_EQ(account().ownedHeroes.size(), heroes + joined);
    EXPECT_GT(joined + stones, 0u) << "the VIP pool draws heroes";
    EXPECT_EQ(call(150001)["data"]["vip_times"], 100);
}

TEST_F(StandinCommerce, AnOrderPaidAddsItsDiamondsAndVipExperienceOnceAndLeavesTheNotice) {
    EXPECT_EQ(call(190003, {{"charge_level", 9}})["result"], 149);
    json order = call(190003, {{"charge_level", 2}});
    ASSERT_EQ(order["result"], 0);
    std::string id = order["data"]["order_id"];
    EXPECT_EQ(call(190003, {{"charge_level", 2}})["result"], 150) << "one open order a tier";

    auto before = account();
    // payOrder stands for the payment arriving and is called directly, not through a client
    // request. It returns false for an unknown order id and for one already paid, and neither may
    // add diamonds.
    EXPECT_FALSE(commerce::payOrder(*store, ch.id, "other", now));
    ASSERT_TRUE(commerce::payOrder(*store, ch.id, id, now));
    EXPECT_FALSE(commerce::payOrder(*store, ch.id, id, now)) << "paid once";
    EXPECT_EQ(account().diamonds, before.diamonds + 300 + 300) << "first purchase bonus";
    json result = call(190004)["data"];
    // The bonus counts as diamonds but not as VIP experience: 600 diamonds arrive, while the
    // experience rises by the 300 bought.
    EXPECT_EQ(result, (json{{"vip_exp", 300}, {"vip_level", 3}, {"true_money", before.diamonds + 600}}));
    EXPECT_EQ(call(190001)["data"]["charge_list"], json::parse("[[2,1]]"));

    // The second purchase of the tier has the smaller bonus; an order left unpaid expires.
    ASSERT_TRUE(commerce::payOrder(*store, ch.id, call(190003, {{"charge_level", 2}})["data"]["order_id"], now));
    EXPECT_EQ(account().diamonds, before.diamonds + 600 + 330);
    std::string stale = call(190003, {{"charge_level", 1}})["data"]["order_id"];
    // The clock moves by exactly the lifetime, which pins the boundary: an order is already
    // expired at that second.
    now += commerce::kOrderLifetime;
    EXPECT_FALSE(commerce::payOrder(*store, ch.id, stale, now));
    EXPECT_EQ(call(190003, {{"charge_level", 1}})["result"], 0) << "the expired order is not in the way";
    // Tier 1 is missing from the list though it was ordered twice, since the list counts paid
    // orders; tier 2 was paid twice.
    EXPECT_EQ(call(190001)["data"], (json{{"vip_exp", 600}, {"vip_level", 4}, {"charge_list", {{2, 2}}}}));

    // The home handler is called without the call helper, so the test takes the lock itself, and
    // does so last because call would ask for the same lock.
    auto lock = store->lock();
    auto push = standin::home::handle(250001, *store, ch, json::object(), now);
    EXPECT_EQ(push["data_list"], json::parse("[[3,1]]"));
    auto tips = standin::home::handle(110006, *store, ch, json::object(), now)["data_list"];
    EXPECT_NE(std::find(tips.begin(), tips.end(), json::array({5, 1})), tips.end()) << "first recharge claimable";
}

TEST_F(StandinCommerce, ShopGoodsSellAtTheServersPriceOnceAndARefreshCostsFifty) {
    json goods = call(200001, {{"shop_type", 1}})["data"]["item_list"];
    ASSERT_EQ(goods.size(), 11u) << "one goods of each group";
    EXPECT_EQ(call(200001, {{"shop_type", 1}})["data"]["item_list"], goods) << "the same all day";
    diamonds(10000);
    ASSERT_TRUE(standin::heroes::setVipLevel(*store, ch.id, 15));
    // Every normal-shop goods at the sales ratio of 80, rounded up in whole numbers.
    for (const auto& g : goods) {
        std::int64_t id = g[0];
        const json* row = nullptr;
        for (const json* r : standin::heroes::table("DB_shop").where("shop_type", 1))
            if (standin::heroes::num(r, "shop_id") == id) row = r;
        ASSERT_TRUE(row);
        // Adding 99 before dividing rounds up: a price of 99 gives (7920 + 99) / 100 = 80. The
        // refusal of the full price below needs prices of 5 or more, as 4 is still charged 4 while
        // 5 is charged 4.
        std::int64_t price = standin::heroes::num(row, "price"), charged = (price * 80 + 99) / 100;
        std::string state = snapshot();
        EXPECT_NE(call(200002, {{"shop_type", 1}, {"buy_id", id}, {"cost", price}})["result"], 0) << id;
        EXPECT_EQ(snapshot(), state);
        auto before = account();
        json reply = call(200002, {{"shop_type", 1}, {"buy_id", id}, {"cost", charged}});
        ASSERT_EQ(reply["result"], 0) << id;
        int currency = int(standin::heroes::num(row, "price_type"));
        // A price_type of 1 is paid in diamonds; the other goods here are paid in coin.
        EXPECT_EQ(currency == 1 ? before.diamonds - account().diamonds : before.coin - account().coin, charged);
        EXPECT_EQ(reply["data"]["item_list"][0][1], standin::heroes::num(row, "item_id"));
        EXPECT_EQ(call(200002, {{"shop_type", 1}, {"buy_id", id}, {"cost", charged}})["result"], 106) << "sold out";
    }
    // The reply is kept in a variable because the loop walks a reference into it, which a
    // temporary would not outlive.
    const json listed = call(200001, {{"shop_type", 1}});
    for (const auto& g : listed["data"]["item_list"]) EXPECT_EQ(g[1], 1);

    // Outside the sales windows (12:00 to 13:59 and 18:00 to 21:59) the full price is asked.
    now = at(1, 14);
    // All the goods are sold by now, so a paid refresh is needed to have something to buy at
    // 14:00, the first minute after the window.
    json later = call(200003, {{"shop_type", 1}, {"cost", 50}})["data"]["item_list"];
    ASSERT_FALSE(later.empty());
    for (const json* r : standin::heroes::table("DB_shop").where("shop_type", 1))
        if (standin::heroes::num(r, "shop_id") == later[0][0]) {
            std::int64_t price = standin::heroes::num(r, "price");
            EXPECT_EQ(
                call(200002, {{"shop_type", 1}, {"buy_id", later[0][0]}, {"cost", (price * 80 + 99) / 100}})["result"],
                standin::heroes::num(r, "price_type") == 1 ? 202 : 201);
            EXPECT_EQ(call(200002, {{"shop_type", 1}, {"buy_id", later[0][0]}, {"cost", price}})["result"], 0);
        }
    now = at(1, 12);

    auto before = account();
    EXPECT_EQ(call(200003, {{"shop_type", 1}, {"cost", 40}})["result"], 202);
    json fresh = call(200003, {{"shop_type", 1}, {"cost", 50}});
    ASSERT_EQ(fresh["result"], 0);
    EXPECT_EQ(account().diamonds, before.diamonds - 50);
    for (const auto& g : fresh["data"]["item_list"]) EXPECT_EQ(g[1], 0);
    EXPECT_EQ(call(200003, {{"shop_type", 2}, {"cost", 50}})["result"], 184) << "no arena points";
    EXPECT_EQ(call(200001, {{"shop_type", 4}})["result"], 500) << "the family shop needs a family";
    EXPECT_EQ(call(200001, {{"shop_type", 5}})["result"], 102);
    EXPECT_EQ(call(200002, {{"shop_type", 1}, {"buy_id", 999}, {"cost", 1}})["result"], 102);
}

TEST_F(StandinCommerce, AShopsGoodsAreChosenAnewWhenTheDayTurnsAtFive) {
    json goods = call(200001, {{"shop_type", 3}})["data"]["item_list"];
    bool changed = false;
    for (int day = 2; day <= 6 && !changed; ++day) {
        now = at(day, 4, 59);
        json early = call(200001, {{"shop_type", 3}})["data"]["item_list"];
        now = at(day, 5);
        json later = call(200001, {{"shop_type", 3}})["data"]["item_list"];
        changed = later != early;
    }
    EXPECT_TRUE(changed);
}

// The rows build up the day's counts, so their order matters. A coin exchange yields 30 x 625 +
// 10000 = 28750 for level 30, and the refused offer of 9 uses up none of the five.
TEST_F(StandinCommerce, ExchangesFollowTheTablesWithinTheVipAllowance) {
    diamonds(100000);
    struct Case {
        int code;
        std::int64_t cost;
        int result;
        std::int64_t gain;
    } vip0[] = {
        {230002, 10, 0, 30 * 625 + 10000},
        {230002, 9, 202, 0},
        {230002, 10, 0, 28750},
        {230002, 10, 0, 28750},
        {230002, 10, 0, 28750},
        {230002, 10, 0, 28750},
        {230002, 10, 186, 0},  // VIP 0: five a day
        {230003, 50, 0, 120},
        {230003, 50, 187, 0},  // and one strength
    };
    for (const auto& c : vip0) {
        std::string state = snapshot();
        auto before = account();
        int energy = ch.energy;
        json reply = call(c.code, {{"cost", c.cost}});
        ASSERT_EQ(reply["result"], c.result) << c.code << " " << c.cost;
        if (c.result != 0) {
            EXPECT_EQ(snapshot(), state);
            continue;
        }
        EXPECT_EQ(reply["data"][c.code == 230002 ? "money_get" : "energy_get"], c.gain);
        EXPECT_EQ(account().diamonds, before.diamonds - c.cost);
        if (c.code == 230002) {
            EXPECT_EQ(account().coin, before.coin + c.gain);
        } else {
            EXPECT_EQ(ch.energy, energy + c.gain);
        }
    }
    // Each pair is a kind and its count today: five coin exchanges under 2, one strength purchase
    // under 3.
    EXPECT_EQ(call(230001)["data_list"], json::parse("[[2,5],[3,1]]"));
    ASSERT_TRUE(standin::heroes::setVipLevel(*store, ch.id, 15));
    EXPECT_EQ(call(230002, {{"cost", 12}})["result"], 0) << "the sixth costs 12";
    EXPECT_EQ(call(230003, {{"cost", 50}})["result"], 0) << "the second strength costs 50";
    EXPECT_EQ(call(230003, {{"cost", 50}})["result"], 202) << "the third 100";
    // Five in the morning starts the new trading day, so both counts fall back to 0.
    now = at(2, 5);
    EXPECT_EQ(call(230001)["data_list"], json::parse("[[2,0],[3,0]]")) << "a new trading day";
}

TEST_F(StandinCommerce, AnExchangeBeyondTheTablesRowsIsRefused) {
    diamonds(1'000'000);
    ASSERT_TRUE(standin::heroes::setVipLevel(*store, ch.id, 15));
    for (int n = 1; n <= 18; ++n) {
        // The nth purchase of the day is priced by row n of the table, so reading the cost there
        // keeps each request valid up to row 18. The nineteenth answers 187, a matter of the
        // count, where a wrong price would give 202.
        std::int64_t cost = standin::heroes::num(standin::heroes::table("DB_buy_energy").row(n), "cost");
        ASSERT_EQ(call(230003, {{"cost", cost}})["result"], 0) << n;
    }
    EXPECT_EQ(call(230003, {{"cost", 600}})["result"], 187);
}

}  // namespace
