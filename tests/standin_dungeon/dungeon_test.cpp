// The stand-in game server's campaign: progress kept per character in the store, rewards and costs
// from the tables, every result, sweep, chest and purchase checked against the state; a refusal
// changes nothing.
#include <gtest/gtest.h>

#include <ctime>

#include "standin/dungeon/dungeon.h"
#include "standin/heroes/heroes.h"
#include "standin/heroes/tables.h"
#include "standin_heroes/character_fixture.h"

namespace {

using nlohmann::json;

// The base fixture supplies the store, the character and the clock. Tests act through the campaign
// handler and read the effects through the heroes handler, which shares the store, so a reward
// counts once it shows in the account, the bag or the hero list.
class StandinDungeon : public StandinCharacterTest {
protected:
    void SetUp() override {
        StandinCharacterTest::SetUp();
        call(110002);  // the character's account
    }
    // The first two digits of a code pick the module: 130002 / 10000 is 13 and goes to the
    // campaign, 290001 gives 29 and goes there too, while 110002 gives 11 and falls through to the
    // heroes.
    json call(int code, const json& body = json::object()) {
        auto lock = store->lock();
        if (code / 10000 == 13 || code / 10000 == 29) return standin::dungeon::handle(code, *store, ch, body, now);
        return standin::heroes::handle(code, *store, ch, body, now);
    }
    json fight(int type, int section, int win, int stars, const char* team = "102,105") {
        return call(130002, {{"type", type},
                             {"dungeon_id", section},
                             {"career_list", team},
                             {"iswin", win},
                             {"battle_star", stars},
                             {"battle_list", "x"}});
    }
    // Writes state that would take long to reach by playing, such as 999 attempts or a VIP level.
    // It takes the same lock as call. The statement has no bound values, so they stand in its
    // text, and an UPDATE without a WHERE touches every row of its table.
    void sql(const std::string& statement) {
        auto lock = store->lock();
        store->exec(statement, {});
    }
    // Everything a refused request must leave as it was.
    json snapshot() {
        // The values are read back through the handlers, as a client would see them, apart from
        // strength, which is held in ch. The positions have no meaning beyond comparing two
        // snapshots for equality.
        json base = call(110002)["data"];
        return {call(130001)["dungeon_list"], base["money"],
                base["true_money"],           base["char_exp"],
                base["dungeon_stars"],        call(110003)["item_list"],
                call(120002)["career_list"],  ch.energy};
    }
    std::int64_t count(std::int64_t itemId) {
        // The list is copied into a variable first, since looping over a part of the temporary
        // reply would leave the reference dangling. The first row with the item decides, so the
        // count is that of one stack, and 0 means the bag has none.
        json bag = call(110003)["item_list"];
        for (const auto& r : bag)
            if (r[1] == itemId) return r[2].get<std::int64_t>();
        return 0;
    }
};

// In the reply, data_list holds the strength left, the coin, the character's experience, the
// experience per hero and the drops, in that order. The character starts with 60 strength, so one
// win at 6 leaves 54.
TEST_F(StandinDungeon, AWinCostsTheStagesStrengthAndPaysItsRewardsAndFirstClearDrops) {
    EXPECT_EQ(call(130001), json::parse(R"({"result":0,"dungeon_list":[[0,0,[],[]],[1,0,[],[]]]})"));
    json base = call(110002)["data"];
    auto won = fight(0, 101, 1, 3);
    ASSERT_EQ(won["result"], 0) << won;
    // Stage 101: 6 strength, 100 coin, 6 experience, 20 for each hero; its drops on the first clear.
    EXPECT_EQ(won["data_list"][0], 54);
    EXPECT_EQ(won["data_list"][1], 100);
    EXPECT_EQ(won["data_list"][2], 6);
    EXPECT_EQ(won["data_list"][3], 20);
    EXPECT_FALSE(won["data_list"][4].empty()) << "the first clear grants the stage's drops";
    EXPECT_EQ(ch.energy, 54);
    json after = call(110002)["data"];
    EXPECT_EQ(after["money"], base["money"].get<std::int64_t>() + 100);
    EXPECT_EQ(after["char_exp"], 6);
    EXPECT_EQ(after["dungeon_stars"], 3);
    EXPECT_EQ(after["dungeon_list"], json::parse("[[0,101]]"));
    json heroes = call(120002)["career_list"];
    // Heroes 102 and 105 fought and stop at 10, though the stage pays 20; hero 108 stayed out and
    // keeps 0.
    for (const auto& hero : heroes)
        EXPECT_EQ(hero[2], hero[0] == 108 ? 0 : 10) << "20 for each who fought, up to what level 1 holds";

    // A replay with fewer stars keeps the best and pays no stars; a loss costs and pays nothing.
    ASSERT_EQ(fight(0, 101, 1, 2)["result"], 0);
    EXPECT_EQ(call(110002)["data"]["dungeon_stars"], 3);
    // Strength is 48 because the replay took another 6 from 54, and the loss took none.
    auto lost = fight(0, 102, 0, 0);
    EXPECT_EQ(lost["data_list"], json::parse("[48,0,0,0,[]]"));
    // The stage row reads stage, best stars, attempts today and resets today: two wins make two
    // attempts, and the best stays 3. Stage 102 has no row, as its loss left no trace.
    EXPECT_EQ(call(130001)["dungeon_list"][0], json::parse("[0,101,[[101,3,2,0]],[]]"));
}

TEST_F(StandinDungeon, ForgedOrUnallowedRequestsAreRefusedAndChangeNothing) {
    // Two stars on stage 101 set the scene: stage 102 is open, so its cases fail for the team or
    // the outcome, while the sweep and the first chest of 101 fall short at 280.
    ASSERT_EQ(fight(0, 101, 1, 2)["result"], 0);
    struct Case {
        const char* name;
        int code;
        json body;
        int result;
    };
    // The outcome and the stars are json values so that a case can send a word where a number
    // belongs.
    auto result = [](int type, int section, const char* team, json win, json stars) {
        return json{{"type", type}, {"dungeon_id", section}, {"career_list", team},
                    {"iswin", win}, {"battle_star", stars},  {"battle_list", "x"}};
    };
    const Case cases[] = {
        {"a stage not open yet", 130002, result(0, 103, "102", 1, 3), 106},
        {"a hard stage before its normal chapter", 130002, result(1, 101, "102", 1, 3), 106},
        {"no such stage", 130002, result(0, 199, "102", 1, 3), 106},
        {"a hero not owned", 130002, result(0, 102, "102,999", 1, 3), 400},
        {"a hero twice", 130002, result(0, 102, "102,102", 1, 3), 400},
        {"more heroes than a team holds", 130002, result(0, 102, "102,105,108,102,105,108,102", 1, 3), 400},
        {"no hero", 130002, result(0, 102, "", 1, 3), 400},
        {"four stars", 130002, result(0, 102, "102", 1, 4), 102},
        {"an outcome that is no flag", 130002, result(0, 102, "102", 2, 3), 102},
        {"stars as words", 130002, result(0, 102, "102", 1, "three"), 102},
        {"a sweep below three stars",
         130003,
         {{"type", 0}, {"dungeon_id", 101}, {"count", 1}, {"item_pos", 1}, {"item_id", 1009}},
         280},
        {"a sweep of a stage not cleared",
         130003,
         {{"type", 0}, {"dungeon_id", 102}, {"count", 1}, {"item_pos", 1}, {"item_id", 1009}},
         106},
        {"a sweep of eleven",
         130003,
         {{"type", 0}, {"dungeon_id", 101}, {"count", 11}, {"item_pos", 1}, {"item_id", 1009}},
         102},
        {"a chest not reached", 130004, {{"type", 0}, {"id", 101}, {"num", 1}}, 280},
        {"a chest out of order", 130004, {{"type", 0}, {"id", 101}, {"num", 2}}, 402},
        {"a win without a star", 130002, result(0, 102, "102", 1, 0), 102},
        {"a reset while attempts remain", 130005, {{"type", 0}, {"dungeon_id", 101}, {"cost", 20}}, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json before = snapshot();
        EXPECT_EQ(call(c.code, c.body)["result"], c.result);
        EXPECT_EQ(snapshot(), before);
    }

    // One strength short of the stage's 6, with the request otherwise valid, so 183 can come from
    // nothing else.
    ch.energy = 5;
    json before = snapshot();
    EXPECT_EQ(fight(0, 102, 1, 3)["result"], 183);
    EXPECT_EQ(snapshot(), before);

    ch.energy = 60;
    // With attempts remaining a reset is answered 106, so the day's attempts are marked as used up
    // to let the request reach the VIP check. The snapshot is taken again after each direct write,
    // which changes it by itself.
    sql("UPDATE dungeon_stages SET challenge_times = 999 WHERE section_id = 101");
    before = snapshot();
    EXPECT_EQ(call(130005, {{"type", 0}, {"dungeon_id", 101}, {"cost", 20}})["result"], 185)
        << "beyond the VIP allowance";
    // Ten diamonds tell the two refusals apart: an offer of 1 could be paid and still fails as a
    // wrong price, while the right price of 20 fails for lack of diamonds.
    sql("UPDATE hero_accounts SET vip_level = 1, true_money = 10");
    before = snapshot();
    EXPECT_EQ(call(130005, {{"type", 0}, {"dungeon_id", 101}, {"cost", 1}})["result"], 202)
        << "the price is the table's";
    EXPECT_EQ(call(130005, {{"type", 0}, {"dungeon_id", 101}, {"cost", 20}})["result"], 182);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(StandinDungeon, SweepsPurchasesAndChestsFollowTheStoredState) {
    ASSERT_EQ(fight(0, 101, 1, 3)["result"], 0);
    // The three cards lie at position 90, so the two refusals that follow differ in one thing
    // each: too many cards, then the wrong position.
    sql("INSERT INTO hero_items (character_id, pos, item_id, count) VALUES ('10001', 90, 1009, 3)");
    json before = snapshot();
    EXPECT_EQ(
        call(130003, {{"type", 0}, {"dungeon_id", 101}, {"count", 4}, {"item_pos", 90}, {"item_id", 1009}})["result"],
        200)
        << "four cards asked, three held";
    EXPECT_EQ(
        call(130003, {{"type", 0}, {"dungeon_id", 101}, {"count", 1}, {"item_pos", 91}, {"item_id", 1009}})["result"],
        200)
        << "not where the card lies";
    EXPECT_EQ(snapshot(), before);

    // The books are counted beforehand because the first clear may already have put some in the
    // bag.
    std::int64_t books = count(1001);
    auto swept = call(130003, {{"type", 0}, {"dungeon_id", 101}, {"count", 2}, {"item_pos", 90}, {"item_id", 1009}});
    ASSERT_EQ(swept["result"], 0) << swept;
    // Two sweeps cost 2 x 6 strength, from 54 to 42, and pay twice the stage's 100 coin and 6
    // experience, with one list of drops for each sweep. They count as attempts too: one fight and
    // two sweeps make the 3 in the stage row.
    EXPECT_EQ(swept["data"][0], 42);
    EXPECT_EQ(swept["data"][1], 200);
    EXPECT_EQ(swept["data"][2], 12);
    ASSERT_EQ(swept["data"][3].size(), 2u);
    EXPECT_GE(count(1001), books + 2) << "each time swept brings the stage's sweep drop";
    EXPECT_EQ(count(1009), 1);
    EXPECT_EQ(call(130001)["dungeon_list"][0][2], json::parse("[[101,3,3,0]]"));

    // A bought reset: the table's price in diamonds, the day's attempts back once they are used up.
    sql("UPDATE hero_accounts SET vip_level = 2");
    sql("UPDATE dungeon_stages SET challenge_times = 999 WHERE section_id = 101");
    std::int64_t diamonds = call(110002)["data"]["true_money"];
    ASSERT_EQ(call(130005, {{"type", 0}, {"dungeon_id", 101}, {"cost", 20}})["result"], 0);
    EXPECT_EQ(call(110002)["data"]["true_money"], diamonds - 20);
    // The reset puts the attempts to 0 and counts itself in the last place; the three stars stay.
    EXPECT_EQ(call(130001)["dungeon_list"][0][2], json::parse("[[101,3,0,1]]"));
    // The attempts have to be used up again, or the second reset would be refused with 106 before
    // its price is looked at.
    sql("UPDATE dungeon_stages SET challenge_times = 999 WHERE section_id = 101");
    EXPECT_EQ(call(130005, {{"type", 0}, {"dungeon_id", 101}, {"cost", 20}})["result"], 202) << "the second costs 30";

    // Chapter 1's first chest at 3 stars: 5 experience books and hero 107.
    auto chest = call(130004, {{"type", 0}, {"id", 101}, {"num", 1}});
    ASSERT_EQ(chest["result"], 0) << chest;
    EXPECT_EQ(chest["data"]["item_list"][0][1], 1001);
    EXPECT_EQ(chest["data"]["item_list"][0][2], 5);
    ASSERT_EQ(chest["data"]["career_list"].size(), 1u);
    EXPECT_EQ(chest["data"]["career_list"][0][0], 107);
    EXPECT_EQ(call(130001)["dungeon_list"][0][3], json::parse("[[101,1]]"));
    EXPECT_EQ(call(130004, {{"type", 0}, {"id", 101}, {"num", 1}})["result"], 402) << "taken already";
}

TEST_F(StandinDungeon, AHardStageTakesExactlyItsDailyAttemptsAndIsResetOnlyOnceTheyAreUsed) {
    // Strength is raised so that the five normal wins and the hard fights are not stopped by it.
    // The normal stages are won in order, as each opens the next, and the whole chapter opens hard
    // stage 101.
    ch.energy = 120;
    for (int section = 101; section <= 105; ++section) ASSERT_EQ(fight(0, section, 1, 3)["result"], 0) << section;
    sql("UPDATE hero_accounts SET vip_level = 1, true_money = 100");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // A reset is tried before each attempt, with 0, 1 and 2 attempts used, so it is refused
        // right up to the last one left.
        EXPECT_EQ(call(130005, {{"type", 1}, {"dungeon_id", 101}, {"cost", 20}})["result"], 106) << "attempts remain";
        ASSERT_EQ(fight(1, 101, 1, 2)["result"], 0);
    }
    json before = snapshot();
    EXPECT_EQ(fight(1, 101, 1, 3)["result"], 281) << "the day's three attempts are used";
    EXPECT_EQ(snapshot(), before);

    ASSERT_EQ(call(130005, {{"type", 1}, {"dungeon_id", 101}, {"cost", 20}})["result"], 0);
    // Index 1 is the hard list. The best stays at 2 stars, since the refused fight with 3 was not
    // recorded.
    EXPECT_EQ(call(130001)["dungeon_list"][1][2], json::parse("[[101,2,0,1]]"));
    EXPECT_EQ(fight(1, 101, 1, 3)["result"], 0);
}

TEST_F(StandinDungeon, SpecialDungeonsFollowTheWeekdayScheduleAndItsWins) {
    // The month counts from 0, so 11 is December, and the -1 lets mktime work out daylight saving.
    // Noon keeps the date well away from the turn of the day.
    std::tm monday{};
    monday.tm_year = 2026 - 1900;
    monday.tm_mon = 11;
    monday.tm_mday = 28;  // a Monday
    monday.tm_hour = 12;
    monday.tm_isdst = -1;
    now = std::int64_t(std::mktime(&monday));
    ch.level = 30;
    auto special = [&](int stage, int win, const char* team = "102") {
        return call(
            130007,
            {{"dungeon_id", stage}, {"career_list", team}, {"iswin", win}, {"battle_star", 3}, {"battle_list", "x"}});
    };
    EXPECT_EQ(call(130006), json::parse(R"({"result":0,"week_day":1,"dungeon_list":[]})"));
    // Stage 301 (chapter 103, any hero): 6 strength, its drops; a loss costs and counts nothing.
    ASSERT_EQ(special(301, 0)["result"], 0);
    EXPECT_EQ(ch.energy, 60);
    auto won = special(301, 1);
    ASSERT_EQ(won["result"], 0) << won;
    EXPECT_EQ(ch.energy, 54);
    EXPECT_EQ(won["data_list"][4].size(),
              standin::heroes::table("DB_dungeon_drop_special").where("raid_id", 301).size());
    // Stage 302 shares its chapter with 301, so one win there and two here make the three wins of
    // chapter 103.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(special(302, 1)["result"], 0);
    EXPECT_EQ(call(130006)["dungeon_list"], json::parse("[[103,3]]"));

    // Each refusal leaves everything as it was, today's wins included.
    auto state = [&] { return json{snapshot(), call(130006)}; };
    json before = state();
    struct Case {
        int stage;
        const char* team;
        int level, code;
    };
    const Case refused[] = {
        {303, "102", 30, 281},  // the day's three wins are used
        {201, "102", 30, 106},  // chapter 102 is not on Monday's schedule
        {999, "102", 30, 106},  // no such stage
        {402, "102", 12, 241},  // stage 2 of chapter 104 opens at level 30
        {101, "102", 30, 400},  // chapter 101 takes investigators only; 102 is of the monster faction
        {401, "102,999", 30, 400},
    };
    for (const auto& c : refused) {
        ch.level = c.level;
        EXPECT_EQ(special(c.stage, 1, c.team)["result"], c.code) << c.stage;
        // The level goes back to 30 before the comparison, so both states are read under the same
        // conditions.
        ch.level = 30;
        EXPECT_EQ(state(), before) << c.stage;
    }
    // Chapter 104 still pays although 103 is used up, so the wins are counted per chapter.
    ASSERT_EQ(special(401, 1)["result"], 0);

    // The next day is Tuesday: the wins start again and chapter 102 opens.
    now += 24 * 3600;
    EXPECT_EQ(call(130006), json::parse(R"({"result":0,"week_day":2,"dungeon_list":[]})"));
    EXPECT_EQ(special(201, 1)["result"], 0);
    EXPECT_EQ(special(101, 1, "123")["result"], 106) << "chapter 101 is closed on Tuesdays";
    // The new day's list starts empty, so Monday's three wins are gone, and the refused stage 101
    // adds nothing.
    EXPECT_EQ(call(130006)["dungeon_list"], json::parse("[[102,1]]"));
}

// The price follows how many cards were turned, not which index is chosen: index 3 costs 6 stars
// and 1000 coin as the first card. From 20 stars and 2500 coin that leaves 14 and 1500, too little
// for the 2000 coin of the second.
TEST_F(StandinDungeon, StarMarkCardsCostTheTracksStarsAndCoinOnceEach) {
    EXPECT_EQ(call(290001)["data"], json::parse(R"({"star_count":0,"dungeon_stars":0,"star_list":[]})"));
    json before = snapshot();
    EXPECT_EQ(call(290002, {{"index", 3}})["result"], 280) << "the first card costs 6 stars";
    EXPECT_EQ(call(290002, {{"index", 8}})["result"], 102);
    EXPECT_EQ(snapshot(), before);

    sql("UPDATE hero_accounts SET dungeon_stars = 20, money = 2500");
    auto bought = call(290002, {{"index", 3}});
    ASSERT_EQ(bought["result"], 0) << bought;
    EXPECT_EQ(bought["data"], json::parse(R"({"star_count":1,"dungeon_stars":14,"star_list":[3],"money":1500})"));
    EXPECT_EQ(call(290002, {{"index", 3}})["result"], 480) << "a card turns once";
    EXPECT_EQ(call(290002, {{"index", 1}})["result"], 181) << "the second costs 2000 coin";
    EXPECT_EQ(call(290001)["data"]["star_list"], json::parse("[3]"));
    EXPECT_EQ(call(110002)["data"]["star_count"], 1);
}

}  // namespace
