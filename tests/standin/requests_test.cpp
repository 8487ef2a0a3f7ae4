// The game server's requests as units: one transaction per request, whatever tables it touches; a
// state-changing request sent again under its request id is answered with its first reply; the checks
// every request passes before its handler.
#include <gtest/gtest.h>

#include "standin/account/accounts.h"
#include "standin/activities/activities.h"
#include "standin/arena/arena.h"
#include "standin/detention/detention.h"
#include "standin/dungeon/dungeon.h"
#include "standin/fields.h"
#include "standin/handlers.h"
#include "standin/heroes/heroes.h"
#include "standin/home/home.h"
#include "standin/players.h"
#include "standin/store.h"
#include "standin/tasks/tasks.h"

namespace {

using nlohmann::json;

// A trigger makes the rename's last write abort, so the run stops between two tables. Afterwards
// both must read as they did before, and the same request must go through once the trigger is
// dropped.
TEST(StandinRequests, ARequestThatFailsHalfWayKeepsNoneOfItsChanges) {
    std::string error;
    auto store = standin::Store::openMemory(error);
    ASSERT_TRUE(store) << error;
    // The chain stops at the first migration that fails, so the message printed is that step's
    // own.
    ASSERT_TRUE(standin::Accounts::migrate(*store, error) && standin::PlayerStore::migrate(*store, error) &&
                standin::heroes::migrate(*store, error) && standin::home::migrate(*store, error) &&
                standin::tasks::migrate(*store, error) && standin::activities::migrate(*store, error))
        << error;
    store->exec("INSERT INTO game_users (user_id, partner_id, third_uid, created) VALUES (10001, 1, '100001', 0)");
    standin::PlayerStore players(*store, 1);
    standin::Settings settings;
    standin::Player player = players.load("10001");
    ASSERT_TRUE(players.createCharacter(player, "旧名", 0));

    // The rename's second write, the character's name, fails as a full disk or a kill would stop it.
    store->exec(
        "CREATE TRIGGER lost_write BEFORE UPDATE OF name ON characters WHEN NEW.name <> OLD.name "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The third field is the body's text, left empty here, and the fourth is the parsed body. It
    // has no request_id, so the second run below is applied afresh and is not answered from a kept
    // reply.
    standin::RequestContext ctx{
        110008,        "10001", "", json{{"character_name", "新名"}, {"cost", 0}}, players, settings,
        1'800'000'000, &player, ""};
    const auto& rename = standin::handlers().at(110008);
    {
        auto lock = store->lock();
        EXPECT_THROW(standin::runHandler(rename, ctx), standin::StoreError);
    }
    EXPECT_EQ(store->query("SELECT name FROM characters")[0].text(0), "旧名");
    // The account row may be missing, if it was first made inside the transaction that was undone,
    // or present with a time of 0; both mean that the new time was not kept. The empty check comes
    // first so that no row is read from an empty result.
    auto account = store->query("SELECT rename_time FROM hero_accounts");
    EXPECT_TRUE(account.empty() || account[0].integer(0) == 0) << "the rename time went without the name";

    store->exec("DROP TRIGGER lost_write");
    // Read from the store again, so the second run starts from what was kept and not from an
    // object the failed run may already have changed.
    standin::Player again = *players.find("10001");
    ctx.player = &again;
    auto lock = store->lock();
    EXPECT_EQ(standin::runHandler(rename, ctx)["result"], 0);
    EXPECT_EQ(store->query("SELECT name FROM characters")[0].text(0), "新名");
    EXPECT_EQ(store->query("SELECT rename_time FROM hero_accounts")[0].integer(0), 1'800'000'000);
}

// A character on game server 1 of a fresh store, and its requests run as the game server runs them.
class StandinGameRequests : public ::testing::Test {
protected:
    // The steps build on each other: the user row, a character for that user, the account that the
    // first 110002 makes, and then the bag that 110003 lists.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(standin::Accounts::migrate(*store, error) && standin::PlayerStore::migrate(*store, error) &&
                    standin::heroes::migrate(*store, error) && standin::home::migrate(*store, error) &&
                    standin::dungeon::migrate(*store, error) && standin::arena::migrate(*store, error) &&
                    standin::detention::migrate(*store, error) && standin::tasks::migrate(*store, error) &&
                    standin::activities::migrate(*store, error))
            << error;
        store->exec("INSERT INTO game_users (user_id, partner_id, third_uid, created) VALUES (10001, 1, '100001', 0)");
        standin::Player p = players.load("10001");
        ASSERT_TRUE(players.createCharacter(p, "玩家", 0));
        json base = call(110002);  // the character's account, with its starting bag
        ASSERT_EQ(base["result"], 0) << base;
        json bag = call(110003)["item_list"];
        // Bag rows read as position, item id, count. A sale must name the position of the stones,
        // so it is remembered here; the 10 stones checked below are the figure the later counts
        // start from.
        for (const auto& r : bag)
            if (r[1] == 1010) stonePos = r[0];
        ASSERT_EQ(stones(), 10);
    }
    // Loads the player anew for each request, so a level set by SQL in between is seen by the next
    // one, and holds the store's lock while the handler runs. ctx keeps the address of p, so p has
    // to live as long as ctx does.
    json call(int code, const json& body = json::object()) {
        standin::Player p = *players.find("10001");
        standin::RequestContext ctx{code, "10001", body.dump(), body, players, settings, now, &p, ""};
        auto lock = store->lock();
        return standin::runHandler(standin::handlers().at(code), ctx);
    }
    // A null id leaves request_id out of the body altogether, while an empty string or a number is
    // sent as it is. The tests can so tell a missing id from a bad one.
    json sell(int count, const json& id) {
        json body{{"flag", 1}, {"item_id", 1010}, {"item_pos", stonePos}, {"item_num", count}};
        if (!id.is_null()) body["request_id"] = id;
        return call(110004, body);
    }
    // Gives 0 when the bag has no row of item 1010, so a bag without stones still compares as a
    // count.
    std::int64_t stones() {
        json bag = call(110003)["item_list"];
        for (const auto& r : bag)
            if (r[1] == 1010) return r[2];
        return 0;
    }
    std::int64_t coin() { return call(110002)["data"]["money"]; }
    // A won fight with three stars; type 0 names a normal stage, type 1 a hard one.
    json fight(int type, int section) {
        return call(130002, {{"type", type},
                             {"dungeon_id", section},
                             {"career_list", "102,105"},
                             {"iswin", 1},
                             {"battle_star", 3},
                             {"battle_list", "x"}});
    }
    // Needs no WHERE because the store holds one character. Energy goes back to 120 with each
    // change of level, so the fights already run leave no less for the next request.
    void setLevel(int level) { store->exec("UPDATE characters SET level = ?1, energy = 120", {std::int64_t(level)}); }

    // Static, as it runs in a member's initialiser before the fixture is complete. It reports with
    // ADD_FAILURE because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    static std::unique_ptr<standin::Store> openStore() {
        std::string error;
        auto s = standin::Store::openMemory(error);
        if (!s) ADD_FAILURE() << error;
        return s;
    }

    // Must stay above players, which is built from *store: members are constructed in the order
    // they are declared and destroyed in reverse.
    std::unique_ptr<standin::Store> store = openStore();
    standin::PlayerStore players{*store, 1};
    standin::Settings settings;
    // The clock the requests see, in seconds; it moves when a test adds to it, not with real time.
    std::int64_t now = 1'800'000'000;
    std::int64_t stonePos = 0;
};

// The first sale takes 2 of the 10 stones. Its repeats, the id used for another request and the
// two bad ids leave 8, three fresh sales of 2 leave 2, the refused sale of 3 and its repeat change
// nothing, and the last sale leaves 1.
TEST_F(StandinGameRequests, ARequestSentAgainGetsItsFirstReplyAndIsAppliedOnce) {
    std::int64_t coinBefore = coin();
    json first = sell(2, "run1-1");
    ASSERT_EQ(first["result"], 0) << first;
    std::int64_t price = first["get_money"];
    EXPECT_GT(price, 0);

    EXPECT_EQ(sell(2, "run1-1"), first) << "a lost reply asked for again";
    EXPECT_EQ(sell(5, "run1-1"), first) << "a repeated id is the same request, whatever else it says";
    EXPECT_EQ(stones(), 8);
    EXPECT_EQ(coin(), coinBefore + price);

    // An id belongs to the request code it first came with: 210001 under the sale's id is refused
    // and does not get the sale's reply.
    EXPECT_EQ(
        call(210001, {{"item_id", 1010}, {"item_pos", stonePos}, {"item_num", 1}, {"request_id", "run1-1"}})["result"],
        102)
        << "an id taken by another request";
    EXPECT_EQ(sell(1, std::string(standin::kMaxRequestIdLength + 1, 'x'))["result"], 102);
    // An empty id is refused, not treated like a missing one.
    EXPECT_EQ(sell(1, "")["result"], 102);
    EXPECT_EQ(stones(), 8);

    EXPECT_EQ(sell(2, "run1-2")["result"], 0) << "a new id is a new sale";
    EXPECT_EQ(sell(2, 77)["result"], 0) << "an id given as a number";
    EXPECT_EQ(sell(2, nullptr)["result"], 0) << "a request without an id is applied as it comes";
    EXPECT_EQ(stones(), 2);

    // A refusal is the first reply too: the same id stays refused though the stones would now do.
    EXPECT_EQ(sell(3, "run1-3")["result"], 205);
    // With 2 stones left this sale would succeed on its own, so the 205 shows that the kept
    // refusal answered it.
    EXPECT_EQ(sell(2, "run1-3")["result"], 205);
    EXPECT_EQ(stones(), 2);

    // Kept replies age out.
    now += standin::kKeptReplySeconds + 1;
    EXPECT_EQ(sell(1, "run1-1")["result"], 0) << "a reply kept past its time is gone";
    // The count proves that the sale ran: the old reply of run1-1 had result 0 as well, but
    // repeating it would have left 2 stones.
    EXPECT_EQ(stones(), 1);
}

TEST_F(StandinGameRequests, TheReplyIsKeptInTheTransactionOfItsChange) {
    // Keeping the reply fails: the sale goes with it, so a second try sells once.
    store->exec("CREATE TRIGGER lost_keep BEFORE INSERT ON kept_replies BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(sell(2, "run2-1"), standin::StoreError);
    EXPECT_EQ(stones(), 10);
    store->exec("DROP TRIGGER lost_keep");
    // The first of these two sells, since the failed try left no reply behind. The second only
    // repeats it, so 10 stones become 8 and one row is kept.
    EXPECT_EQ(sell(2, "run2-1")["result"], 0);
    EXPECT_EQ(sell(2, "run2-1")["result"], 0);
    EXPECT_EQ(stones(), 8);
    EXPECT_EQ(store->query("SELECT COUNT(*) FROM kept_replies")[0].integer(0), 1);

    // Reads keep nothing; the newest replies are kept, a bounded number per character.
    call(110003, {{"request_id", "run2-2"}});
    EXPECT_EQ(store->query("SELECT COUNT(*) FROM kept_replies")[0].integer(0), 1);
    // Runs kKeptReplies + 1 times on top of the sale's reply, two more than are kept, so the
    // sale's has to go. The clock stands still meanwhile, so it is the number of replies and not
    // their age that drops it.
    for (int i = 0; i <= standin::kKeptReplies; ++i)
        call(240001, {{"guide_id", 41}, {"request_id", "guide-" + std::to_string(i)}});
    EXPECT_EQ(store->query("SELECT COUNT(*) FROM kept_replies")[0].integer(0), standin::kKeptReplies);
    EXPECT_TRUE(store->query("SELECT 1 FROM kept_replies WHERE request_id = 'run2-1'").empty()) << "the oldest";
}

TEST_F(StandinGameRequests, FunctionsOpenAtTheLevelsOfTheUnlockTable) {
    // The normal stages are won first, so that the level is all that holds back the sweep of 101
    // and the hard fight on 101.
    for (int section = 101; section <= 105; ++section) ASSERT_EQ(fight(0, section)["result"], 0) << section;
    store->exec("INSERT INTO hero_items (character_id, pos, item_id, count) VALUES (?1, 90, 1009, 3)",
                {players.find("10001")->characterId});
    const json sweep{{"type", 0}, {"dungeon_id", 101}, {"count", 1}, {"item_pos", 90}, {"item_id", 1009}};
    const json hardFight{{"type", 1},  {"dungeon_id", 101}, {"career_list", "102"},
                         {"iswin", 1}, {"battle_star", 3},  {"battle_list", "x"}};
    struct Case {
        const char* name;
        int code;
        json body;
        int opensAt;
        bool acceptedThen;  // the prepared request is accepted from that level on
    };
    const Case cases[] = {
        {"the sweep", 130003, sweep, 14, true},
        {"a hard stage", 130002, hardFight, 8, true},
        {"the arena challenge", 170004, {{"rank", 1}, {"iswin", 1}, {"battle_list", "x"}}, 11, false},
        {"a star-mark card", 290002, {{"index", 1}}, 18, false},
        {"a detention fight", 260003, {{"floor", 1}, {"room", 1}, {"iswin", 1}}, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One level below the opening, 13 for the sweep, must give 106; at 14 the same body is
        // accepted.
        setLevel(c.opensAt - 1);
        // Taken after the level is set, so the new level itself is no difference: bag, stages and
        // account must read the same after the refusal.
        json before = {call(110003)["item_list"], call(130001)["dungeon_list"], call(110002)["data"]};
        EXPECT_EQ(call(c.code, c.body)["result"], 106);
        EXPECT_EQ(json({call(110003)["item_list"], call(130001)["dungeon_list"], call(110002)["data"]}), before);
        setLevel(c.opensAt);
        json reply = call(c.code, c.body);
        if (c.acceptedThen) {
            EXPECT_EQ(reply["result"], 0) << reply;
        }
    }
    setLevel(1);
    EXPECT_EQ(fight(0, 101)["result"], 0) << "the normal stages are open from the start";
}

TEST(StandinBodies, ANegativeNumberAnywhereInABodyIsFound) {
    struct Case {
        const char* body;
        bool negative;
    };
    // A string counts when the whole of it is a negative number, as "-4" is; "-", "-a" and "1-3"
    // do not. The last row holds the largest signed and unsigned 64-bit values: forced into a
    // signed number, the unsigned one would turn into -1 and be taken for negative.
    const Case cases[] = {
        {R"({"item_num":2,"item_pos":"4","career_list":"102,105"})", false},
        {R"({"item_num":-2})", true},
        {R"({"cost":-0.5})", true},
        {R"({"item_pos":"-4"})", true},
        {R"({"rows":[[1,2],[3,-1]]})", true},
        {R"({"deep":{"list":[{"n":"-7"}]}})", true},
        {R"({"name":"-","text":"-a","range":"1-3","flag":true,"none":null})", false},
        {R"({"zero":0,"big":9223372036854775807,"huge":18446744073709551615})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(standin::fields::hasNegativeNumber(json::parse(c.body)), c.negative) << c.body;
}

}  // namespace
