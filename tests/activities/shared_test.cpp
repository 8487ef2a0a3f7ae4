// The pieces every activity and commerce manager shares: the 32-flag set, the server's calendar, the
// reward rows and the reward reply.
#include <gtest/gtest.h>

#include "game/base/serverRows.h"
#include "game/common/flagSet32.h"
#include "game/common/serverDay.h"
#include "game/mgr/rewardReply.h"
#include "heroes/fixture.h"

namespace {
using nlohmann::json;

// Numbers and their plain decimal text are both accepted, up to 2^32 - 1. Text must be in its
// shortest form, so "05" fails. A float passes when it is whole: 7.0 gives 7 and 2.5 is refused. A
// boolean is not read as 1.
TEST(FlagSet32, ParsesOnlyUnsigned32BitValues) {
    struct Case {
        json value;
        std::optional<std::uint32_t> bits;
    } cases[] = {
        {5, 5u},
        {"5", 5u},
        {0, 0u},
        {4294967295LL, 4294967295u},
        {"4294967295", 4294967295u},
        {4294967296LL, std::nullopt},
        {-1, std::nullopt},
        {"-1", std::nullopt},
        {"05", std::nullopt},
        {"5x", std::nullopt},
        {"", std::nullopt},
        {2.5, std::nullopt},
        {7.0, 7u},
        {nullptr, std::nullopt},
        {json::array({1}), std::nullopt},
        {true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        auto f = FlagSet32::parse(c.value);
        ASSERT_EQ(f.has_value(), c.bits.has_value());
        if (f) {
            EXPECT_EQ(f->bits(), *c.bits);
        }
    }
}

// Entry n is bit n - 1 counted from the lowest, and the same flag is at position 33 - n counted
// from the highest. With 5 (binary 101), entries 1 and 3 are at positions 32 and 30.
TEST(FlagSet32, EntryNStandsAtPosition33MinusN) {
    auto f = *FlagSet32::parse(5);  // entries 1 and 3
    // Entries outside 1 to 32 read as 0 instead of failing.
    struct Case {
        int entry, flag;
    } cases[] = {{1, 1}, {2, 0}, {3, 1}, {4, 0}, {32, 0}, {0, 0}, {33, 0}, {-4, 0}};
    for (auto c : cases) EXPECT_EQ(f.entry(c.entry), c.flag) << "entry " << c.entry;
    EXPECT_EQ(f.at(32), 1);
    EXPECT_EQ(f.at(30), 1);
    EXPECT_EQ(f.at(31), 0);
    EXPECT_EQ(f.count(), 2);
    // Two flags are set, so 7 - 2 = 5 are open; for 40 the range stops at 32 and 32 - 2 = 30
    // remain.
    EXPECT_EQ(f.unclaimedUpTo(7), 5);
    EXPECT_EQ(f.unclaimedUpTo(40), 30) << "entries beyond 32 are capped";

    // The highest bit is the other end of the mapping: entry 32, position 1.
    auto top = FlagSet32::of(0x80000000u);
    EXPECT_EQ(top.entry(32), 1);
    EXPECT_EQ(top.at(1), 1);

    // Setting entry 2 turns 101 into 111, which is 7. Clearing entry 1 further down leaves 110,
    // which is 6.
    f.setEntry(2, 1);
    f.setEntry(33, 1);  // no flag: nothing changes
    f.set(0, 1);
    EXPECT_EQ(f.bits(), 7u);
    f.setEntry(1, 0);
    EXPECT_EQ(f.bits(), 6u);
}

// A set that was never loaded differs from a loaded 0: both read as zero, but only the loaded one
// takes changes.
TEST(FlagSet32, BeforeLoadingEveryQueryReadsZeroAndSettersDoNothing) {
    FlagSet32 f;
    EXPECT_FALSE(f.loaded());
    f.setEntry(1, 1);
    f.set(5, 1);
    EXPECT_EQ(f.entry(1), 0);
    EXPECT_EQ(f.count(), 0);
    EXPECT_EQ(f.bits(), 0u);
}

// 2026-12-30 00:00:00 UTC.
constexpr double kMidnightUtc = 1798588800;

// The calendar date turns at midnight and the game day at 05:00, both in the server's zone. At
// 04:59 on the 30th the date is already the 30th while the game day is still that of the 29th,
// hence a shift of -1.
TEST(ServerDay, TheDayTurnsAtTheResetHourOfTheServersZone) {
    struct Case {
        const char* what;
        double time;
        int zone;
        std::int64_t dayShift;  // the game day against that of 2026-12-30
        serverDay::Date date;
        int minute;
    } cases[] = {
        {"UTC+8 13:00 (05:00 UTC)", kMidnightUtc + 5 * 3600, 8 * 3600, 0, {2026, 12, 30}, 13 * 60},
        {"UTC+8 04:59 is still the day before",
         kMidnightUtc - 8 * 3600 + 4 * 3600 + 59 * 60,
         8 * 3600,
         -1,
         {2026, 12, 30},
         4 * 60 + 59},
        {"UTC+8 05:00 starts the day", kMidnightUtc - 8 * 3600 + 5 * 3600, 8 * 3600, 0, {2026, 12, 30}, 300},
        {"UTC 04:59", kMidnightUtc + 4 * 3600 + 59 * 60, 0, -1, {2026, 12, 30}, 299},
        {"UTC 05:00", kMidnightUtc + 5 * 3600, 0, 0, {2026, 12, 30}, 300},
        {"UTC-5 23:30 on the 29th", kMidnightUtc + 4 * 3600 + 30 * 60, -5 * 3600, -1, {2026, 12, 29}, 23 * 60 + 30},
        {"UTC+8 the new year", kMidnightUtc + 2 * 86400 - 8 * 3600 + 6 * 3600, 8 * 3600, 2, {2027, 1, 1}, 360},
        {"before 1970", -3600, 0, -20818, {1969, 12, 31}, 23 * 60},
    };
    // The reference is noon UTC on 2026-12-30 with the zone passed in, so it does not depend on
    // the global offset. The 1969 case checks rounding: -3600 less five hours is -21600 seconds,
    // which must round down to day -1. Against day 20817 that gives -20818; cutting towards zero
    // would give -20817.
    auto base = serverDay::gameDay(kMidnightUtc + 12 * 3600, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serverDay::setZoneOffset(c.zone);
        EXPECT_EQ(serverDay::gameDay(c.time) - base, c.dayShift);
        EXPECT_EQ(serverDay::dateAt(c.time), c.date);
        EXPECT_EQ(serverDay::minuteOfDay(c.time), c.minute);
        EXPECT_EQ(serverDay::hourOf(c.time), c.minute / 60);
    }
    // The offset is global and no fixture restores it here, so it is put back for the tests that
    // follow.
    serverDay::setZoneOffset(serverDay::kDefaultZoneOffset);
}

TEST(ServerDay, TheDailyMarkComparesWholeDatesNotTheDayOfTheMonth) {
    serverDay::setZoneOffset(0);
    serverDay::DailyMark mark;
    double t = kMidnightUtc + 6 * 3600;  // the 30th, 06:00
    EXPECT_TRUE(mark.due(t)) << "never renewed";
    // The mark is renewed at 06:00 on the 30th, so it stays valid until 05:00 on the 31st.
    mark.renewed(t);
    EXPECT_FALSE(mark.due(t + 3600));
    EXPECT_FALSE(mark.due(kMidnightUtc + 86400 + 4 * 3600)) << "the 31st before 05:00 is the same game day";
    EXPECT_TRUE(mark.due(kMidnightUtc + 86400 + 5 * 3600));
    // The 30th of the next month has the same day of the month.
    EXPECT_TRUE(mark.due(kMidnightUtc + 31 * 86400 + 6 * 3600));
    // Asks the same question of two times directly, without a mark: 05:00 on the 31st counts as a
    // reset, 04:00 does not.
    EXPECT_TRUE(serverDay::resetBetween(t, kMidnightUtc + 86400 + 5 * 3600));
    EXPECT_FALSE(serverDay::resetBetween(t, kMidnightUtc + 86400 + 4 * 3600));
    serverDay::setZoneOffset(serverDay::kDefaultZoneOffset);
}

// Kind 0 is an item and kind 1 a hero. Kind 2, the row of two fields and the bare text are skipped
// one by one without failing the list, and "102" is read as a number.
TEST(ServerRows, RewardRowsKeepItemsAndHeroesAndSkipOtherKinds) {
    auto rows =
        serverRows::rewardRows(json::parse(R"([[0, 1010, 10], [1, "102", 1], [2, 5, 1], [0, 3], "x"])"), "get_list");
    EXPECT_EQ(rows, (std::vector<RewardEntry>{{0, 1010, 10}, {1, 102, 1}}));
}

using Reward = HeroTest;

TEST_F(Reward, AReplyOfTheWrongShapeGrantsNothing) {
    // A missing or null part reads as empty, but a part of the wrong type refuses the whole reply.
    // The two cases with career_list 3 differ only in the last argument: with Heroes::none that
    // list is not looked at, so its type does not matter.
    struct Case {
        const char* what;
        json data;
        const char* moneyKey;
        rewardReply::Heroes grants;
        bool reads;
    } cases[] = {
        {"everything absent reads empty", json::object(), rewardReply::kMoneyList, rewardReply::Heroes::granted, true},
        {"null data reads empty", nullptr, rewardReply::kCoinList, rewardReply::Heroes::none, true},
        {"a money object", {{"money_list", json::object()}}, rewardReply::kMoneyList, rewardReply::Heroes::none, false},
        {"an item text", {{"item_list", "1"}}, rewardReply::kCoinList, rewardReply::Heroes::none, false},
        {"a hero number", {{"career_list", 3}}, rewardReply::kMoneyList, rewardReply::Heroes::granted, false},
        {"heroes not read", {{"career_list", 3}}, rewardReply::kMoneyList, rewardReply::Heroes::none, true},
        {"data a list", json::array(), rewardReply::kMoneyList, rewardReply::Heroes::none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RewardReply::read(c.data, c.moneyKey, c.grants).has_value(), c.reads);
    }
}

TEST_F(Reward, TheRewardGoesToTheCurrenciesTheBagAndNewHeroes) {
    bagOf(json::array());
    player::setMoney(10);
    player::setCoin(100);
    // Hero 101 is owned beforehand, so the reward below brings one known and one new hero.
    own(hero(101));
    player::setIsAddNewFellow(true);
    auto r = RewardReply::read(json::parse(R"({"money_list": [[1, 50], [2, "200"], [7, 9], ["x"]],
        "item_list": [[3, 1010, 4]], "career_list": [[102, 1, 0, 1, 0, [], []], [101, 1, 0, 1, 0, [], []]]})"));
    ASSERT_TRUE(r);
    // The entries come as currencies, items, heroes, the first two both as kind 0. The unreadable
    // ["x"] is dropped, and the leading 3 of the item row is not carried over.
    EXPECT_EQ(r->entries(),
              (std::vector<RewardEntry>{{0, 1, 50}, {0, 2, 200}, {0, 7, 9}, {0, 1010, 4}, {1, 102, 1}, {1, 101, 1}}));
    rewardReply::apply(*r);
    // Currency 1 adds to money, 10 + 50 = 60, and currency 2 to coins, 100 + 200 = 300.
    EXPECT_EQ(player::getMoney(), 60);
    EXPECT_EQ(player::getCoin(), 300);
    ASSERT_TRUE(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010));
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010)->getItemBaseInfo().itemCount, 4);
    EXPECT_TRUE(player::getFellowByFellowId(102));
    EXPECT_EQ(player::getAddedFellowIds(), (std::set<std::int64_t>{102})) << "an owned hero is not new";

    // A reward that may grant heroes and grants none clears the new-hero flag; one that cannot leaves it.
    rewardReply::apply(*RewardReply::read(json::object()));
    EXPECT_FALSE(player::getIsAddNewFellow());
    // The flag is raised again, since the call before cleared it and a flag already down could not
    // show that this one leaves it alone.
    player::setIsAddNewFellow(true);
    rewardReply::apply(*RewardReply::read(json::object(), rewardReply::kCoinList, rewardReply::Heroes::none));
    EXPECT_TRUE(player::getIsAddNewFellow());
}

}  // namespace
