// The stand-in game server's detention house: the run of the day kept per character, rooms in order,
// the robot of a room with its fallen, chests paid from the table, resets by the VIP allowance; every
// refusal changes nothing.
#include <gtest/gtest.h>

#include "standin/detention/detention.h"
#include "standin/heroes/heroes.h"
#include "standin_heroes/character_fixture.h"

namespace {

using nlohmann::json;

class StandinDetention : public StandinCharacterTest {
protected:
    void SetUp() override {
        StandinCharacterTest::SetUp();
        std::string error;
        ASSERT_TRUE(standin::detention::migrate(*store, error)) << error;
        call(110002);   // the character's account
        ch.level = 30;  // the house opens at level 30
    }
    json call(int code, const json& body = json::object()) {
        auto lock = store->lock();
        if (code / 10000 == 26) return standin::detention::handle(code, *store, ch, body, now);
        return standin::heroes::handle(code, *store, ch, body, now);
    }
    json info() { return call(260001)["data"]; }
    json enemy(int floor, int room) { return call(260002, {{"floor", floor}, {"room_id", room}}); }
    json fight(int floor, int room, const std::string& team, const std::string& dead, const std::string& enemyDead,
               int win) {
        return call(260003, {{"floor", floor},
                             {"room_id", room},
                             {"career_list", team},
                             {"dead_list", dead},
                             {"enemy_list", enemyDead},
                             {"iswin", win}});
    }
    // The room's whole robot team as the enemy list of a won fight.
    static std::string everyone(const json& enemyReply) {
        std::string out;
        for (const auto& id : enemyReply["data"]["monster_list"])
            out += (out.empty() ? "" : ",") + std::to_string(id.get<std::int64_t>());
        return out;
    }
    // Wins the floor's next room with the team and opens its chest.
    void clear(int floor, int room, const std::string& team) {
        auto e = enemy(floor, room);
        ASSERT_EQ(e["result"], 0) << e;
        ASSERT_EQ(fight(floor, room, team, "", everyone(e), 1)["result"], 0);
        ASSERT_EQ(call(260004, {{"floor", floor}, {"room_id", room}})["result"], 0);
    }
};

TEST_F(StandinDetention, RoomsGoInOrderAndTheirRobotsKeepTheirFallen) {
    auto start = info();
    EXPECT_EQ(start, json::parse(R"({"times":0,"dead_list":[],"floor_list":[[1,0,0,[]],[2,0,0,[]]]})"));

    auto e = enemy(1, 1);
    ASSERT_EQ(e["result"], 0);
    EXPECT_EQ(e["data"]["is_robot"], 1);
    EXPECT_EQ(e["data"]["monster_list"], json::parse("[60025,61025,62025,63025,64025,60105]")) << "the level-30 robot";
    EXPECT_GT(e["data"]["fight_values"].get<std::int64_t>(), 0);

    // Lost with 105 fallen and two robots down: the room stays, the fallen stay fallen.
    ASSERT_EQ(fight(1, 1, "102,105", "105", "60025,61025", 0)["result"], 0);
    auto again = enemy(1, 1);
    EXPECT_EQ(again["data"]["monster_list"], e["data"]["monster_list"]) << "the same robot";
    EXPECT_EQ(again["data"]["dead_list"], json::parse("[60025,61025]"));
    auto after = info();
    EXPECT_EQ(after["dead_list"], json::parse("[105]"));
    EXPECT_EQ(after["floor_list"][0], json::parse("[1,0,0,[102,105]]"));

    // Won with the rest: the room is cleared and its chest waits; the next room waits for the chest.
    ASSERT_EQ(fight(1, 1, "102", "", "62025,63025,64025,60105", 1)["result"], 0);
    EXPECT_EQ(info()["floor_list"][0], json::parse("[1,1,0,[102,105]]"));
    EXPECT_EQ(enemy(1, 2)["result"], 401);
    std::int64_t coin = call(110002)["data"]["money"];
    auto chest = call(260004, {{"floor", 1}, {"room_id", 1}});
    ASSERT_EQ(chest["result"], 0);
    EXPECT_EQ(chest["data"]["money_list"], json::parse("[[6,100],[2,300]]")) << "the room's reward and 10 x level 30";
    EXPECT_EQ(call(110002)["data"]["money"], coin + 300);
    EXPECT_EQ(call(110002)["data"]["detetion_pice"], 100);
    EXPECT_EQ(enemy(1, 2)["result"], 0);
    // Floor 2 is a run of its own, and 102 fought on floor 1.
    EXPECT_EQ(enemy(2, 1)["data"]["monster_list"][5], 60185);
    EXPECT_EQ(fight(2, 1, "102,108", "", "", 0)["result"], 400);
    EXPECT_EQ(fight(2, 1, "108", "108", "", 0)["result"], 0);
}

TEST_F(StandinDetention, CheatsAreRefusedWithTheirCodesAndChangeNothing) {
    auto e = enemy(1, 1);
    std::string all = everyone(e);
    ASSERT_EQ(fight(1, 1, "102", "102", "60025", 0)["result"], 0);  // 102 falls
    json before = info();
    struct Case {
        const char* name;
        json reply;
        int code;
    };
    const Case cases[] = {
        {"a room ahead", fight(1, 2, "105", "", "", 1), 401},
        {"a floor that is none", fight(3, 1, "105", "", "", 1), 401},
        {"a room never asked for", fight(2, 1, "105", "", "", 1), 401},
        {"a hero not owned", fight(1, 1, "105,999", "", all, 1), 400},
        {"a fallen hero", fight(1, 1, "102,105", "", all, 1), 400},
        {"a hero twice", fight(1, 1, "105,105", "", all, 1), 400},
        {"seven heroes", fight(1, 1, "102,105,108,111,112,113,114", "", all, 1), 400},
        {"no hero", fight(1, 1, "", "", "", 0), 400},
        {"a fallen hero who did not fight", fight(1, 1, "105", "108", "", 0), 102},
        {"a robot that was not there", fight(1, 1, "105", "", "10001", 0), 102},
        {"a robot that fell before", fight(1, 1, "105", "", "60025", 0), 102},
        {"a win with robots standing", fight(1, 1, "105", "", "61025", 1), 102},
        {"not a win or a loss", fight(1, 1, "105", "", "", 2), 102},
        {"ids that are no ids", fight(1, 1, "105;108", "", "", 0), 102},
        {"a chest not won", call(260004, {{"floor", 1}, {"room_id", 1}}), 402},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reply["result"], c.code) << c.reply;
    }
    EXPECT_EQ(info(), before);
    EXPECT_EQ(enemy(1, 1)["data"]["dead_list"], json::parse("[60025]"));

    // Below level 30 the house is shut.
    ch.level = 29;
    EXPECT_EQ(call(260001)["result"], 106);
    EXPECT_EQ(call(260005)["result"], 106);
}

TEST_F(StandinDetention, ResetsStartAFreshRunAsOftenAsTheVipLevelAllowsAndANewDayDoesToo) {
    clear(1, 1, "102");
    ASSERT_EQ(enemy(1, 2)["result"], 0);
    ASSERT_EQ(fight(1, 2, "105", "105", "", 0)["result"], 0);
    ASSERT_EQ(call(260005)["result"], 0);
    EXPECT_EQ(info(), json::parse(R"({"times":1,"dead_list":[],"floor_list":[[1,0,0,[]],[2,0,0,[]]]})"));
    EXPECT_EQ(enemy(1, 1)["data"]["dead_list"], json::array()) << "the enemies stand again";
    EXPECT_EQ(call(260005)["result"], 222) << "one reset a day below VIP 10";
    EXPECT_EQ(info()["times"], 1);

    ASSERT_TRUE(standin::heroes::setVipLevel(*store, ch.id, 10));
    EXPECT_EQ(call(260005)["result"], 0);
    EXPECT_EQ(call(260005)["result"], 222);

    // The next day: no reset used, the house afresh.
    clear(1, 1, "102");
    now += 24 * 3600;
    EXPECT_EQ(info(), json::parse(R"({"times":0,"dead_list":[],"floor_list":[[1,0,0,[]],[2,0,0,[]]]})"));
}

}  // namespace
