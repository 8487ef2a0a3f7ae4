// The stand-in game server's arena: places on the ladder per character, opponents that are other
// characters with their real teams or robots from the tables, results that move the places, logs on
// both sides, costs and rewards computed here; a refused challenge changes nothing.
#include <gtest/gtest.h>

#include "game/define/resultCodes.h"
#include "standin/arena/arena.h"
#include "standin/players.h"
#include "standin_heroes/character_fixture.h"

namespace {

using nlohmann::json;

class StandinArena : public StandinCharacterTest {
protected:
    // The rival is a copy of the base fixture's character with its own id, name, level and icon,
    // so the two can be told apart in offers and logs. Being added here gives no place on the
    // ladder; that comes with a character's first arena request.
    void SetUp() override {
        StandinCharacterTest::SetUp();
        std::string error;
        ASSERT_TRUE(standin::PlayerStore::migrate(*store, error)) << error;
        rival = ch;
        rival.id = "10002";
        rival.name = "对手";
        rival.level = 7;
        rival.icon = 101;
        addCharacter(rival);
        addCharacter(ch);
    }
    // The icon is written as the career id, and the character id doubles as the user id.
    void addCharacter(const standin::heroes::Character& c) {
        auto lock = store->lock();
        store->exec(
            "INSERT INTO characters (character_id, user_id, server_id, name, career_id, level, created) VALUES "
            "(?1, ?1, 1, ?2, ?3, ?4, 0)",
            {c.id, c.name, std::int64_t(c.icon), std::int64_t(c.level)});
    }
    // Codes 170000 to 170999 go to the arena, since 170004 / 1000 is 170. The exception is 170002,
    // which saves a team and belongs to the heroes' handler like the remaining codes.
    json call(standin::heroes::Character& who, int code, const json& body = json::object()) {
        auto lock = store->lock();
        if (code / 1000 == 170 && code != 170002) return standin::arena::handle(code, *store, who, 1, body, now);
        return standin::heroes::handle(code, *store, who, body, now);
    }
    json call(int code, const json& body = json::object()) { return call(ch, code, body); }
    // The offered opponent at that place.
    json offered(std::int64_t rank) {
        // Searches the offers in last, so a test must store a reply of 170003 there first; null
        // means that the place was not offered.
        for (const auto& row : last["data_list"])
            if (row[0] == rank) return row;
        return nullptr;
    }
    // Echoes an offered row as the client would: cells 0 and 2 to 5 are place, id, level, name and
    // icon, and cell 1 tells a robot from a character. Tests forge a challenge by changing one
    // field of the result.
    json fightBody(const json& opponent, int win, int cost = 0, const char* team = "102,105") {
        return {{"rank", opponent[0]},
                {"rival_char_id", opponent[2]},
                {"rival_char_level", opponent[3]},
                {"rival_char_name", opponent[4]},
                {"rival_icon_id", opponent[5]},
                {"career_list", team},
                {"iswin", win},
                {"cost", cost}};
    }
    void sql(const std::string& statement) {
        auto lock = store->lock();
        store->exec(statement, {});
    }
    // What a refused challenge could have changed: the challenger's standing, diamonds and log,
    // and the rival's standing. Compared before and after a refusal.
    json snapshot() {
        return {call(170001)["data"], call(110002)["data"]["true_money"], call(170007)["data_list"],
                call(rival, 170001)["data"]};
    }

    standin::heroes::Character rival;
    json last;
};

// The first character to join gets place 2000 and the next 2001. The rival's team is saved as
// 105,102, not in number order, so the check on its first hero shows that the saved order is kept.
TEST_F(StandinArena, NewcomersJoinBelowTheLadderAndMeetTheCharacterAboveWithItsRealTeamThenRobots) {
    // The rival saves an arena team of its own heroes; it joined first, so it stands above.
    ASSERT_EQ(call(rival, 170002, {{"team_flag", 2}, {"team_list", "105,102"}, {"partner_list", ""}})["result"], 0);
    EXPECT_EQ(call(rival, 170001)["data"]["rank"], 2000);
    json info = call(170001);
    EXPECT_EQ(info["data"]["rank"], 2001);
    EXPECT_EQ(info["data"]["count"], 0);
    EXPECT_EQ(info["data"]["team_list"], json::array()) << "no arena team saved yet: the client hands its own over";
    EXPECT_EQ(info["data"]["sys_time"], now);

    last = call(170003);
    ASSERT_EQ(last["data_list"].size(), 3u);
    json first = last["data_list"][0];
    EXPECT_EQ(first[0], 2000);
    EXPECT_EQ(first[1], 0) << "another character";
    EXPECT_EQ(first[2], "10002");
    EXPECT_EQ(first[3], 7);
    EXPECT_EQ(first[4], "对手");
    EXPECT_EQ(first[5], 101);
    ASSERT_EQ(first[6].size(), 2u) << "its arena team, in order";
    EXPECT_EQ(first[6][0][0], 105);
    EXPECT_EQ(first[6][0].size(), 8u) << "eight cells: the hero row and the star-mark level";
    for (std::size_t i = 1; i < 3; ++i) {
        json robot = last["data_list"][i];
        EXPECT_EQ(robot[1], 1);
        EXPECT_LT(robot[0].get<int>(), 2001);
        // Seen from place 2001 the robots stand at most 200 places higher, from 1801 on.
        EXPECT_GE(robot[0].get<int>(), 1801);
        // Band 23 of DB_robot (places 1001 to 2000): level 16, five of monster 50133.
        EXPECT_EQ(robot[3], 16);
        EXPECT_EQ(robot[7], json::parse("[50133,50133,50133,50133,50133]"));
    }
}

TEST_F(StandinArena, AWinOverACharacterSwapsThePlacesLogsBothSidesAndPaysTheBetterBandOnce) {
    // The order of these two calls sets the places: the rival takes 2000 and the challenger 2001.
    call(rival, 170001);
    call(170001);
    last = call(170003);
    json diamondsBefore = call(110002)["data"]["true_money"];
    json won = call(170004, fightBody(offered(2000), 1));
    ASSERT_EQ(won["result"], 0) << won;
    // Band 24 (2001 to 3000) pays 25 once, band 23 50: reaching band 23 pays the difference.
    EXPECT_EQ(won["data"]["true_money_get"], 25);
    EXPECT_EQ(call(110002)["data"]["true_money"], diamondsBefore.get<int>() + 25);
    EXPECT_EQ(call(170001)["data"]["rank"], 2000);
    EXPECT_EQ(call(rival, 170001)["data"]["rank"], 2001);
    EXPECT_EQ(call(170001)["data"]["count"], 1);
    EXPECT_EQ(call(170001)["data"]["cd_time"], now);

    // A log row starts with 1 for a win and 0 for a loss, then gives the other side's level, name
    // and icon and the time. It ends with the move: 1 for the side that rose from 2001 to 2000, -1
    // for the one that fell.
    EXPECT_EQ(call(170007)["data_list"], json::parse(R"([[1,7,"对手",101,1800000000,1]])"));
    EXPECT_EQ(call(rival, 170007)["data_list"], (json::array({json::array({0, 1, "玩家", ch.icon, now, -1})})));

    // The rival wins the place back: it was never better, so it is paid nothing.
    last = call(rival, 170003);
    // The rival can challenge at once, as being attacked starts no cooldown for it.
    json back = call(rival, 170004, fightBody(offered(2000), 1));
    ASSERT_EQ(back["result"], 0) << back;
    EXPECT_EQ(back["data"]["true_money_get"], 0);
    EXPECT_EQ(call(rival, 170001)["data"]["rank"], 2000);
    // A loss against a robot moves nothing.
    now += 600;
    // The 600 seconds added above end the cooldown of the first fight. Row 0 of the offers is the
    // rival, so the robot is taken from row 1.
    last = call(170003);
    json robot = last["data_list"][1];
    ASSERT_EQ(robot[1], 1);
    ASSERT_EQ(call(170004, fightBody(robot, 0))["result"], 0);
    EXPECT_EQ(call(170001)["data"]["rank"], 2001);
    // The newest fight comes first in the log; a loss that moves nobody ends its row with 0.
    EXPECT_EQ(call(170007)["data_list"][0][0], 0);
    EXPECT_EQ(call(170007)["data_list"][0][5], 0);
}

TEST_F(StandinArena, ChallengesAreRefusedOnCooldownOutOfAttemptsOrForgedAndChangeNothing) {
    call(rival, 170001);
    call(170001);
    last = call(170003);
    json rivalRow = offered(2000);
    json robot = last["data_list"][1];
    // A lost fight starts the cooldown without moving the places; the offers are then read again,
    // so the rival's row is a current one.
    ASSERT_EQ(call(170004, fightBody(robot, 0))["result"], 0);
    last = call(170003);
    rivalRow = offered(2000);

    struct Case {
        const char* what;
        json body;
        int code;
    };
    json forgedRank = fightBody(rivalRow, 1);
    forgedRank["rank"] = 1;
    json someoneElse = fightBody(rivalRow, 1);
    someoneElse["rival_char_id"] = "10001";
    // All five are sent during the cooldown, yet only the well-formed one is answered with it. The
    // offer and the team are therefore checked first, and a forged challenge is refused as such
    // even while the character has to wait.
    for (const Case& c : {Case{"on cooldown", fightBody(rivalRow, 1), result::kArenaCooldown},
                          Case{"a place not offered", forgedRank, 102},
                          Case{"another character than the one offered", someoneElse, 102},
                          Case{"a hero not owned", fightBody(rivalRow, 1, 0, "102,999"), 102},
                          Case{"no heroes", fightBody(rivalRow, 1, 0, ""), result::kEmptyArenaTeam}}) {
        SCOPED_TRACE(c.what);
        json before = snapshot();
        EXPECT_EQ(call(170004, c.body)["result"], c.code);
        EXPECT_EQ(snapshot(), before);
    }

    // The clear costs 50 diamonds and ends the cooldown; without one it is refused.
    json diamonds = call(110002)["data"]["true_money"];
    EXPECT_EQ(call(170005, {{"cost", 10}})["result"], 102);
    ASSERT_EQ(call(170005, {{"cost", 50}})["result"], 0);
    EXPECT_EQ(call(110002)["data"]["true_money"], diamonds.get<int>() - 50);
    // The clear moves the time back by the full 600 seconds, so the cooldown counts as just ended.
    EXPECT_EQ(call(170001)["data"]["cd_time"], now - 600);
    EXPECT_EQ(call(170005, {{"cost", 50}})["result"], 102) << "no cooldown left to clear";
    json before = snapshot();
    EXPECT_EQ(call(170004, fightBody(rivalRow, 1, 50))["result"], 102) << "a free challenge at a price of its own";
    EXPECT_EQ(snapshot(), before);

    // Five fights used: VIP 0 allows no more; VIP 3 one more for 50 diamonds, no cooldown.
    sql("UPDATE arena_players SET fights = 5 WHERE character_id = '10001'");
    before = snapshot();
    EXPECT_EQ(call(170004, fightBody(rivalRow, 1, 50))["result"], result::kChallengesUsedUp);
    EXPECT_EQ(snapshot(), before);
    // 49 diamonds are one short of the price, so VIP 3 has its sixth fight allowed but cannot pay
    // for it.
    sql("UPDATE hero_accounts SET vip_level = 3, true_money = 49 WHERE character_id = '10001'");
    before = snapshot();
    EXPECT_EQ(call(170004, fightBody(rivalRow, 1, 50))["result"], result::kNotEnoughDiamonds);
    EXPECT_EQ(call(170004, fightBody(rivalRow, 1, 0))["result"], 102) << "the sixth is not free";
    EXPECT_EQ(snapshot(), before);
    sql("UPDATE hero_accounts SET true_money = 50 WHERE character_id = '10001'");
    // Exactly 50 is enough and leaves 0. The fight is lost on purpose, so the places stay and the
    // rival can be offered at 2000 once more for the seventh try.
    ASSERT_EQ(call(170004, fightBody(rivalRow, 0, 50))["result"], 0);
    EXPECT_EQ(call(110002)["data"]["true_money"], 0);
    last = call(170003);
    EXPECT_EQ(call(170004, fightBody(offered(2000), 1, 50))["result"], result::kChallengesUsedUp);
}

TEST_F(StandinArena, AnOpponentWhoMovedSinceTheOfferIsRefusedAsMoved) {
    call(rival, 170001);
    call(170001);
    last = call(170003);
    json rivalRow = offered(2000);
    // The challenge still names place 2000, as it was offered, while the rival now stands at 1500.
    // This has a result of its own, apart from the 102 for a place that was never offered.
    sql("UPDATE arena_players SET rank = 1500 WHERE character_id = '10002'");
    json before = snapshot();
    EXPECT_EQ(call(170004, fightBody(rivalRow, 1))["result"], result::kOpponentRankChanged);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(StandinArena, TheTipsAndTheRankingFollowTheLadder) {
    // Three kinds of value come back: 1 when a free challenge is ready, 0 when none is left today,
    // and otherwise the time of the last fight, from which the 600 seconds run.
    auto tips = [&] {
        auto lock = store->lock();
        return standin::arena::tipsValue(*store, ch.id, now);
    };
    EXPECT_EQ(tips(), 1) << "never fought: a free challenge is ready";
    call(170001);
    last = call(170003);
    ASSERT_EQ(call(170004, fightBody(last["data_list"][0], 0))["result"], 0);
    EXPECT_EQ(tips(), now) << "the cooldown runs from the fight";
    now += 600;
    EXPECT_EQ(tips(), 1);
    sql("UPDATE arena_players SET fights = 5 WHERE character_id = '10001'");
    EXPECT_EQ(tips(), 0) << "the free challenges are used";
    // The five fights count for one day, so 86400 seconds later they no longer matter although the
    // column still says 5.
    now += 86400;
    EXPECT_EQ(tips(), 1) << "a new day";

    json ranking = call(170006);
    ASSERT_EQ(ranking["data_list"].size(), 10u);
    EXPECT_EQ(ranking["data_list"][0][7], 1) << "the first places are robots";
    EXPECT_EQ(ranking["data_list"][0][6], json::parse("[50001,50001,50001,50001,50001,50001]"));
    EXPECT_GT(ranking["data_list"][0][4].get<int>(), ranking["data_list"][9][4].get<int>()) << "the first is stronger";
    // The only character to have joined holds 2000, and the lost fight has not moved it.
    EXPECT_EQ(ranking["my_rank"], 2000);
}

}  // namespace
