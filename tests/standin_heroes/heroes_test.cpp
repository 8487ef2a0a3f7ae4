// The stand-in game server's heroes and items: state per character in the store, every request
// checked against that state and the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "standin/dungeon/dungeon.h"
#include "standin/heroes/heroes.h"
#include "standin_heroes/character_fixture.h"

namespace {

using nlohmann::json;

// One character on an in-memory store. The handler gets the character by name and may write to it,
// as the rename and the head icon show; the tests steer the checks by changing its level, id or
// channel and the clock between requests.
class StandinHeroes : public StandinCharacterTest {
protected:
    // Takes the lock for one request and lets it go on return, so the helpers below can each ask
    // on their own.
    json call(int code, const json& body = json::object()) {
        auto lock = store->lock();
        return standin::heroes::handle(code, *store, ch, body, now);
    }
    // Asks anew each time, so a bag read after a request shows what was stored.
    json bag() { return call(110003)["item_list"]; }
    // [pos, count] of an item, or [0, 0].
    std::pair<std::int64_t, std::int64_t> entry(std::int64_t itemId) {
        // Bag rows are [position, item id, count]. An entry used up is found as missing, so its
        // count reads 0 without a special case.
        for (const auto& r : bag())
            if (r[1] == itemId) return {r[0].get<std::int64_t>(), r[2].get<std::int64_t>()};
        return {0, 0};
    }
    // Finds a hero's row by id, or null if it is not owned. In the row, 1 is the star, 2 the
    // experience, 3 the level, 5 the skills as [position, level] and 6 the equipment as [slot,
    // enhancement level, grade].
    json heroRow(std::int64_t careerId) {
        // Copied into a variable first: the subscript gives a reference into the temporary reply,
        // which would be gone before the loop body runs.
        json list = call(120002)["career_list"];
        for (const auto& r : list)
            if (r[0] == careerId) return r;
        return nullptr;
    }
    std::int64_t coin() { return call(110002)["data"]["money"]; }
};

TEST_F(StandinHeroes, ANewCharacterStartsWithTheOpeningHeroesBagAndCurrencies) {
    auto base = call(110002);
    ASSERT_EQ(base["result"], 0);
    EXPECT_EQ(base["data"]["money"], 20000);
    EXPECT_EQ(base["data"]["true_money"], 200);
    EXPECT_EQ(base["data"]["char_level"], 1);
    EXPECT_EQ(base["data"]["team_list"], json::parse("[102,105]"));
    EXPECT_EQ(base["data"]["char_id"], "10001");
    auto heroes = call(120002)["career_list"];
    ASSERT_EQ(heroes.size(), 3u);
    // A new hero has star 1, no experience and level 1, two skills open, and six slots at
    // enhancement 0 and grade 1.
    EXPECT_EQ(heroes[0], json::parse("[102,1,0,1,1,[[1,1],[2,1]],[[1,0,1],[2,0,1],[3,0,1],[4,0,1],[5,0,1],[6,0,1]]]"));
    EXPECT_EQ(entry(1001).second, 20);
    EXPECT_EQ(entry(5001).second, 2);
    // Asking again must not hand out the opening items and currencies a second time.
    EXPECT_EQ(call(110002), base) << "state is made once";
}

TEST_F(StandinHeroes, DevelopmentIsCheckedAgainstTheStoredState) {
    call(110002);
    auto [expPos, expCount] = entry(1001);
    // Level-up with experience items is capped at the account level (1): a hero at that level fills its
    // bar (the rest of the book is lost), then takes no more.
    EXPECT_EQ(call(120003, {{"career_id", 102}, {"item_pos", expPos}, {"item_id", 1001}, {"use_num", 1}})["result"], 0);
    // Not the book's full worth: the bar of level 1 stops at 10.
    EXPECT_EQ(heroRow(102)[2], 10);
    EXPECT_EQ(heroRow(102)[3], 1);
    EXPECT_EQ(call(120003, {{"career_id", 102}, {"item_pos", expPos}, {"item_id", 1001}, {"use_num", 1}})["result"],
              240);
    // Raising the account level lifts the cap, so the same hero can use books again.
    ch.level = 10;
    EXPECT_EQ(call(120003, {{"career_id", 102}, {"item_pos", expPos}, {"item_id", 1001}, {"use_num", 3}})["result"], 0);
    // Each book gives 100 here: 10 + 3 x 100 = 310.
    EXPECT_EQ(heroRow(102)[2], 310);
    EXPECT_EQ(heroRow(102)[3], 10) << "310 experience lies within level 10 (268 to 322)";
    // One book went at level 1 and three at level 10. The refused attempt between them took none,
    // or the difference would be 5.
    EXPECT_EQ(entry(1001).second, expCount - 4);

    // Star-up: 20 soul stones of 102 for star 2; the count must be the table's.
    auto [stonePos, stones] = entry(102);
    // A count that differs from the table's is refused although enough stones are held, so the
    // client cannot choose the price.
    EXPECT_EQ(call(120004, {{"career_id", 102}, {"item_pos", stonePos}, {"item_id", 102}, {"use_num", 19}})["result"],
              205);
    EXPECT_EQ(call(120004, {{"career_id", 102}, {"item_pos", stonePos}, {"item_id", 102}, {"use_num", 20}})["result"],
              0);
    EXPECT_EQ(heroRow(102)[1], 2);
    EXPECT_EQ(entry(102).second, stones - 20);
    EXPECT_EQ(call(120004, {{"career_id", 102}, {"item_pos", stonePos}, {"item_id", 102}, {"use_num", 50}})["result"],
              200)
        << "10 stones left";

    // Enhancement: the cost must be the table's and the level stays below the account level.
    std::int64_t before = coin();
    EXPECT_EQ(call(120007, {{"career_id", 102}, {"equip_type", 1}, {"money", 1}})["result"], 201);
    EXPECT_EQ(call(120007, {{"career_id", 102}, {"equip_type", 1}, {"money", 5}})["result"], 0);
    EXPECT_EQ(coin(), before - 5);
    // Slot 1 went from enhancement 0 to 1, and its grade is untouched.
    EXPECT_EQ(heroRow(102)[6][0], json::parse("[1,1,1]"));
    auto autoUp = call(120008, {{"career_id", 102}});
    ASSERT_EQ(autoUp["result"], 0);
    // The balance in the reply must equal a fresh read of the stored one.
    EXPECT_EQ(autoUp["data"]["money_left"], coin());
    // Kept for the refusals below, which must leave the same rows.
    json pieces = heroRow(102)[6];
    for (const auto& piece : pieces) EXPECT_EQ(piece[1], 10) << "every slot up to the account level";
    // At the account level neither way raises a piece further, and the refusal spends nothing.
    before = coin();
    EXPECT_EQ(call(120007, {{"career_id", 102}, {"equip_type", 1}, {"money", 86}})["result"], 241);
    EXPECT_EQ(call(120008, {{"career_id", 102}})["result"], 241);
    EXPECT_EQ(heroRow(102)[6], pieces);
    EXPECT_EQ(coin(), before);

    // Skill: position 1 from 1 to 3 costs 10 + 15; not above the hero's level.
    auto skill = call(120006, {{"career_id", 102}, {"skill_id", 1}, {"level_count", 2}, {"money", 25}});
    ASSERT_EQ(skill["result"], 0);
    EXPECT_EQ(skill["data"]["skill_level"], 3);
    // The hero opened with skills 1 and 2, so position 3 cannot be raised yet.
    EXPECT_EQ(call(120006, {{"career_id", 102}, {"skill_id", 3}, {"level_count", 1}, {"money", 20}})["result"], 144);
    // The skill is at 3, and 3 + 10 = 13 passes the hero's level 10. The price of 0 is wrong as
    // well, but the level is what gets reported.
    EXPECT_EQ(call(120006, {{"career_id", 102}, {"skill_id", 1}, {"level_count", 10}, {"money", 0}})["result"], 240);

    // Equipment evolution of slot 1 to grade 2 spends 2001..2004, one each; the text must name them.
    auto p = [&](int id) { return std::to_string(entry(id).first); };
    // Each material is written as position, item id and count with commas between them, and the
    // materials are joined by a bar.
    std::string use = p(2001) + ",2001,1|" + p(2002) + ",2002,1|" + p(2003) + ",2003,1|" + p(2004) + ",2004,1";
    // Naming one of the four materials is not enough, and the attempt takes nothing.
    EXPECT_EQ(call(120009, {{"career_id", 102}, {"equip_type", 1}, {"item_use", p(2001) + ",2001,1"}})["result"], 205);
    EXPECT_EQ(call(120009, {{"career_id", 102}, {"equip_type", 1}, {"item_use", use}})["result"], 0);
    EXPECT_EQ(heroRow(102)[6][0][2], 2);
    // One is left of two, so the refused attempt did not spend its 2001.
    EXPECT_EQ(entry(2001).second, 1);
}

TEST_F(StandinHeroes, SaleGiftSummonAndARefusalThatChangesNothing) {
    call(110002);
    auto [pos, count] = entry(1010);
    std::int64_t before = coin();
    auto sold = call(110004, {{"flag", 1}, {"item_pos", pos}, {"item_id", 1010}, {"item_num", 2}});
    // Two pieces at 200 each.
    EXPECT_EQ(sold["get_money"], 400);
    EXPECT_EQ(coin(), before + 400);
    EXPECT_EQ(entry(1010).second, count - 2);
    EXPECT_EQ(call(110004, {{"flag", 1}, {"item_pos", pos + 1}, {"item_id", 1010}, {"item_num", 1}})["result"], 200)
        << "the position must be the entry's";

    auto [giftPos, gifts] = entry(5001);
    auto gift = call(210001, {{"item_pos", giftPos}, {"item_id", 5001}, {"use_num", 1}});
    ASSERT_EQ(gift["result"], 0);
    // The pair is a currency number and an amount; number 2 is the banknotes, as the balance below
    // confirms.
    EXPECT_EQ(gift["data"]["money_list"], json::parse("[[2,100000]]"));
    EXPECT_EQ(gift["data"]["item_list"].size(), 3u) << "1010 x 5, 1001 x 2, 101 x 5";
    EXPECT_EQ(coin(), before + 400 + 100000);
    EXPECT_EQ(entry(5001).second, gifts - 1);
    // Item 1001 is an experience book and not a gift, so being held at the right position does not
    // make it open.
    EXPECT_EQ(call(210001, {{"item_pos", entry(1001).first}, {"item_id", 1001}, {"use_num", 1}})["result"], 146);

    auto [stonePos, stones] = entry(111);
    EXPECT_EQ(stones, 10);
    // Spends all ten stones of hero 111 to call that hero, which empties the entry.
    auto called = call(110009, {{"item_pos", stonePos}, {"item_id", 111}, {"use_num", 10}});
    ASSERT_EQ(called["result"], 0);
    EXPECT_EQ(called["data"][0], 111);
    EXPECT_EQ(entry(111).second, 0);
    // The position is the one the used-up stones had, so it does not fit item 102.
    EXPECT_EQ(call(110009, {{"item_pos", stonePos}, {"item_id", 102}, {"use_num", 30}})["result"], 200);

    // The normal team: only owned heroes, within the open seats (one at level 1).
    EXPECT_EQ(call(170002, {{"team_flag", 1}, {"team_list", "102,105"}, {"partner_list", ""}})["result"], 400);
    // Level 2 opens the second seat. The next refusal is therefore about hero 150, which is not
    // owned, and not about the number of seats.
    ch.level = 2;
    EXPECT_EQ(call(170002, {{"team_flag", 1}, {"team_list", "102,150"}, {"partner_list", ""}})["result"], 400);
    EXPECT_EQ(call(170002, {{"team_flag", 1}, {"team_list", "105,102"}, {"partner_list", ""}})["result"], 0);
    // The team is stored in the order it was sent, not sorted.
    EXPECT_EQ(call(110002)["data"]["team_list"], json::parse("[105,102]"));
}

TEST_F(StandinHeroes, AccountLevelUpAndRenameFollowTheStoredValues) {
    call(110002);
    EXPECT_EQ(call(120001, {{"up_level", 2}})["result"], 241) << "no experience for level 2";
    EXPECT_EQ(call(110008, {{"character_name", "新名字"}, {"cost", 998}})["result"], 204) << "the first rename is free";
    EXPECT_EQ(call(110008, {{"character_name", "新名字"}, {"cost", 0}})["result"], 0);
    EXPECT_EQ(ch.name, "新名字");
    // A second rename has to wait, and this is reported although the 200 diamonds would not pay
    // for it either.
    EXPECT_EQ(call(110008, {{"character_name", "再改"}, {"cost", 998}})["result"], 322);
    // 7 x 86400 = 604800 seconds. Reaching the wait is enough here: the requests below are no
    // longer refused with 322.
    now += 604800;
    // Set only now, so the earlier renames ran without a lookup of taken names.
    ch.nameTaken = [](const std::string& n) { return n == "已有"; };
    // A taken name is reported ahead of the missing diamonds.
    EXPECT_EQ(call(110008, {{"character_name", "已有"}, {"cost", 998}})["result"], 121);
    EXPECT_EQ(call(110008, {{"character_name", "再改"}, {"cost", 998}})["result"], 182) << "200 diamonds only";
    EXPECT_EQ(call(110002)["data"]["true_money"], 200);
    EXPECT_EQ(ch.name, "新名字") << "a refusal keeps the name";
}

TEST_F(StandinHeroes, ANewCharactersHeadIsOneItMayChoose) {
    auto icon = call(110002)["data"]["icon_id"];
    EXPECT_EQ(icon, standin::heroes::kStartingHead);
    EXPECT_EQ(call(110007, {{"icon_id", icon}})["result"], 0) << "the starting head passes the head check";
    EXPECT_EQ(ch.icon, standin::heroes::kStartingHead) << "the character list shows it";
    // Shows that the head check does refuse, so the starting head passing it means something.
    EXPECT_EQ(call(110007, {{"icon_id", 102}})["result"], 189) << "hero 102 is at star 1, head 102 wants 4";
}

TEST_F(StandinHeroes, GiftCodesAreRefusedAsTheCodeTableSays) {
    call(110002);
    // The channel the codes are checked against; it is changed further down to let the same code
    // through.
    ch.partnerId = 1;
    // The order matters: 0001 has to be redeemed before its second use and before 0002, whose
    // refusal rests on the kind of pack already taken.
    const std::pair<const char*, int> cases[] = {
        {"QXGIFT0001", 0},   {"QXGIFT0001", 421},  // used
        {"QXGIFT0002", 424},                       // the same kind of pack as 0001
        {"QXGIFT0006", 423},                       // for channel 2
        {"QXGIFT0007", 422},                       // expired
        {"QXGIFT9999", 420}, {"QXGIFT0003", 0},
    };
    for (auto [code, result] : cases) EXPECT_EQ(call(270001, {{"cdkey", code}})["result"], result) << code;
    ch.partnerId = 2;
    // The refusal above did not use the code up, so it still works once the channel fits.
    EXPECT_EQ(call(270001, {{"cdkey", "QXGIFT0006"}})["result"], 0) << "its own channel redeems it";
    // Another character may still redeem the other code of a kind this one has used.
    ch.id = "10002";
    EXPECT_EQ(call(270001, {{"cdkey", "QXGIFT0002"}})["result"], 0);
}

TEST_F(StandinHeroes, CountsBeyondTheRangeAreRefusedBeforeAnyArithmetic) {
    call(110002);
    // Raises the account level, so that it is not what limits the skill.
    ch.level = 10;
    // Takes JSON values, so that a count can be sent as a number or as text.
    auto skill = [&](const json& count, const json& money) {
        return call(120006, {{"career_id", 102}, {"skill_id", 1}, {"level_count", count}, {"money", money}})["result"];
    };
    // Adding INT64_MAX to the skill level 1 would overflow a signed 64-bit number, so the range
    // must be checked before the sum. The text form must not get round the check, and 2^40 shows
    // that a count can be too large well before it overflows.
    for (const json& count :
         {json(INT64_MAX), json(INT64_MAX - 1), json("9223372036854775807"), json(-1), json(std::int64_t(1) << 40)})
        EXPECT_EQ(skill(count, 0), 102) << count;
    EXPECT_EQ(heroRow(102)[5][0], json::parse("[1,1]")) << "the skill kept its level";
    auto [pos, count] = entry(1010);
    // The same rule for a sale, where the count would be multiplied by the price.
    EXPECT_EQ(call(110004, {{"flag", 1}, {"item_pos", pos}, {"item_id", 1010}, {"item_num", INT64_MAX}})["result"],
              102);
    EXPECT_EQ(entry(1010).second, count);
    // The hero is still at level 1, so raising the skill from 1 to 2 would pass it.
    EXPECT_EQ(skill(1, 10), 240) << "a count in range goes on to the checks of the state (hero level 1)";
}

TEST_F(StandinHeroes, RefusedSalesAndEnhancementsChangeNothing) {
    call(110002);
    ch.level = 10;
    auto [pos, count] = entry(1010);
    auto [giftPos, gifts] = entry(5001);
    // Reads banknotes, bag and hero 102 through requests. Each takes the lock itself, so the block
    // that sets the coin below must be closed first.
    auto state = [&] { return json{coin(), bag(), heroRow(102)}; };
    // The coin is set for each case on its own: 4 against a price of 5 makes the purse the reason,
    // while 20000 leaves the reason to the body of the request.
    const struct {
        const char* what;
        std::int64_t coin;  // banknotes the character holds
        int code;
        json body;
        int result;
    } cases[] = {
        {"selling more than held",
         20000,
         110004,
         {{"flag", 1}, {"item_pos", pos}, {"item_id", 1010}, {"item_num", count + 1}},
         205},
        {"selling none", 20000, 110004, {{"flag", 1}, {"item_pos", pos}, {"item_id", 1010}, {"item_num", 0}}, 102},
        {"selling an item not held",
         20000,
         110004,
         {{"flag", 1}, {"item_pos", pos}, {"item_id", 1011}, {"item_num", 1}},
         200},
        {"a gift not held", 20000, 210001, {{"item_pos", giftPos}, {"item_id", 5002}, {"use_num", 1}}, 200},
        {"enhancing without the coin", 4, 120007, {{"career_id", 102}, {"equip_type", 1}, {"money", 5}}, 181},
        {"enhancing for a price of one's own",
         20000,
         120007,
         {{"career_id", 102}, {"equip_type", 1}, {"money", 0}},
         201},
        {"enhancing a slot that holds nothing",
         20000,
         120007,
         {{"career_id", 102}, {"equip_type", 7}, {"money", 5}},
         145},
        {"enhancing a hero not owned", 20000, 120007, {{"career_id", 111}, {"equip_type", 1}, {"money", 5}}, 143},
        {"auto-enhancing without the coin", 4, 120008, {{"career_id", 102}}, 181},
        {"evolving without the materials' text",
         20000,
         120009,
         {{"career_id", 102}, {"equip_type", 2}, {"item_use", ""}},
         205},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto lock = store->lock();
            ASSERT_TRUE(standin::heroes::setCoin(*store, ch.id, c.coin));
        }
        // Taken after the coin is set, or the setup itself would count as a change.
        json before = state();
        EXPECT_EQ(call(c.code, c.body)["result"], c.result);
        EXPECT_EQ(state(), before);
    }
    EXPECT_EQ(gifts, 2);
}

TEST_F(StandinHeroes, TheTutorialStepIsKeptAndGivenBackInTheBaseInformation) {
    auto guide = [this] { return call(110002)["data"]["guide_id"]; };
    EXPECT_EQ(call(240001, {{"guide_id", 40}})["result"], 0);
    EXPECT_EQ(guide(), 40);
    EXPECT_EQ(call(240001, {{"guide_id", "80"}})["result"], 0) << "decimal text reads as the number";
    // Step 41 lies between two accepted steps, 40 and 80, so being in range is not enough. A value
    // of the wrong kind gets the same code as a wrong number.
    EXPECT_EQ(guide(), 80);
    // Only a step the tutorial records is taken; a refusal keeps the step.
    for (const json& bad : {json(41), json(0), json(-40), json("x"), json(nullptr)}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(call(240001, {{"guide_id", bad}})["result"], 102);
        EXPECT_EQ(guide(), 80);
    }
    EXPECT_EQ(call(240001)["result"], 102) << "no guide_id";
}

TEST_F(StandinHeroes, StateSurvivesReopeningTheDatabase) {
    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("standin_heroes_" + std::to_string(::getpid()));
    // A directory left by an earlier run would bring its old state along and spoil the amounts
    // checked below.
    std::filesystem::remove_all(dir);
    std::string error;
    {
        auto file = standin::Store::open(dir.string(), error);
        ASSERT_TRUE(file) << error;
        ASSERT_TRUE(standin::heroes::migrate(*file, error));
        ASSERT_TRUE(standin::dungeon::migrate(*file, error));
        auto lock = file->lock();
        standin::heroes::handle(110002, *file, ch, json::object(), now);
        auto bagNow = standin::heroes::handle(110003, *file, ch, json::object(), now)["item_list"];
        // Sells one piece of the first bag entry, so the stored state differs from that of a new
        // character and a state made afresh would be noticed.
        standin::heroes::handle(110004, *file, ch,
                                {{"flag", 1}, {"item_pos", bagNow[0][0]}, {"item_id", bagNow[0][1]}, {"item_num", 1}},
                                now);
    }
    auto file = standin::Store::open(dir.string(), error);
    ASSERT_TRUE(file) << error;
    // The migrations run on a database that already has its tables and must keep the rows in it.
    ASSERT_TRUE(standin::heroes::migrate(*file, error));
    ASSERT_TRUE(standin::dungeon::migrate(*file, error));
    auto lock = file->lock();
    // The opening 20000 and 100 for the piece sold. The character object holds no banknotes the
    // test could pass along, so the amount comes from the file.
    EXPECT_EQ(standin::heroes::handle(110002, *file, ch, json::object(), now)["data"]["money"], 20000 + 100);
    // The entry held 20, and 20 - 1 = 19; opening items granted a second time would show here.
    EXPECT_EQ(standin::heroes::handle(110003, *file, ch, json::object(), now)["item_list"][0][2], 19);
    std::filesystem::remove_all(dir);
}

}  // namespace
