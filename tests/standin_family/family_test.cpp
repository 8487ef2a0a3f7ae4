// The stand-in game server's families: founding, applications, decisions, titles, kicks, leaving with
// its cooldown, notice, emblem, rename, the daily donation and welfare, all computed from the tables and
// the stored state; a request that breaks a rule is refused with its code and changes nothing.
#include <gtest/gtest.h>

#include "game/define/resultCodes.h"
#include "standin/chat/chat.h"
#include "standin/family/family.h"
#include "standin/handlers.h"
#include "standin/players.h"
#include "standin/ranks/ranks.h"
#include "standin_heroes/character_fixture.h"

namespace {

using nlohmann::json;
using standin::heroes::Character;

constexpr int kTwice = -2;  // a case whose first request goes through and whose second is refused

// Three characters share one store and one clock, so what one of them does shows in what the
// others ask next. The requests, as the tests use them: 310001 lists families, 310002 applies,
// 310003 withdraws, 310004 founds, 310005 reads the sender's family, 310006 leaves, 310007 sets a
// title, 310008 lists applicants, 310009 decides on one, 310010 kicks, 310011 sets the notice,
// 310012 the emblem, 310013 the name, 310014 donates, 310015 searches and 310016 collects the
// welfare.
class StandinFamily : public StandinCharacterTest {
protected:
    void SetUp() override {
        // The base class opens the store, so it must run before the migrations below, which
        // dereference it.
        StandinCharacterTest::SetUp();
        std::string error;
        ASSERT_TRUE(standin::PlayerStore::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::family::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::chat::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::ranks::migrate(*store, error)) << error;
        // Set before the copies are taken, so that all three characters stand at level 30.
        ch.level = 30;
        second = ch;
        second.id = "10002";
        second.name = "乙";
        third = ch;
        third.id = "10003";
        third.name = "丙";
        // The families' replies show level and career of other characters, so each one needs a row
        // here. Career 133 and level 30 come back in the applicant row [10002, "乙", 30, 133] of
        // the first test.
        for (auto* c : {&ch, &second, &third}) {
            auto lock = store->lock();
            store->exec(
                "INSERT INTO characters (character_id, user_id, server_id, name, career_id, level, created) VALUES "
                "(?1, ?1, 1, ?2, 133, 30, ?3)",
                {c->id, c->name, now});
        }
    }
    // The lock lasts for one request. Tests that write to the store directly hold theirs in a
    // block of its own, closed before the next call. The clock is read at call time, so moving it
    // forward affects the requests that follow.
    json call(Character& who, int code, const json& body = json::object()) {
        auto lock = store->lock();
        return standin::family::handle(code, *store, 1, who, body, now);
    }
    // A reply without a result code does not pass as 0: the missing key reads as null, and
    // converting null to int throws, which fails the test.
    int result(Character& who, int code, const json& body = json::object()) {
        return call(who, code, body)["result"].get<int>();
    }
    // Gives a JSON array with the diamonds at 0 and the coin at 1, read from the store and not
    // from a reply, so it can check what a reply claims.
    json diamondsAndCoin(Character& who) {
        auto lock = store->lock();
        auto acc = standin::heroes::account(*store, who, now);
        return {acc.diamonds, acc.coin};
    }
    // Returns void because the ASSERT macros need that. A failure here ends this helper, not the
    // test that called it.
    void give(Character& who, std::int64_t diamonds) {
        auto lock = store->lock();
        standin::heroes::account(*store, who, now);  // the account exists
        ASSERT_TRUE(standin::heroes::grantDiamonds(*store, who.id, diamonds));
    }
    // Everything a refusal must leave: each character's family view, applications and purse.
    json snapshot() {
        json out = json::array();
        for (auto* c : {&ch, &second, &third})
            out.push_back({call(*c, 310005), call(*c, 310001)["data_list"], diamondsAndCoin(*c)});
        return out;
    }
    // The sender founds family "守夜人"; the second applies and is taken in.
    std::int64_t foundWithSecond() {
        give(ch, 1000);
        json made = call(ch, 310004, {{"icon_id", 101}, {"family_name", " 守夜人 "}, {"cost", 500}});
        EXPECT_EQ(made["result"], 0) << made;
        std::int64_t id = call(ch, 310005)["data"]["family_id"].get<std::int64_t>();
        EXPECT_EQ(result(second, 310002, {{"family_id", id}}), 0);
        EXPECT_EQ(result(ch, 310009, {{"member_id", 10002}, {"agree_flag", 1}}), 0);
        return id;
    }

    Character second, third;
};

TEST_F(StandinFamily, FoundingApplyingAndTakingInAMemberFollowTheTables) {
    give(ch, 1000);
    json made = call(ch, 310004, {{"icon_id", 101}, {"family_name", " 守夜人 "}, {"cost", 500}});
    ASSERT_EQ(made["result"], 0) << made;
    // The reply's balance must be the stored one after the price was taken.
    EXPECT_EQ(made["data"]["true_money"], diamondsAndCoin(ch)[0]);
    json info = call(ch, 310005)["data"];
    EXPECT_EQ(info["family_name"], "守夜人") << "trimmed";
    EXPECT_EQ(info["family_level"], 1);
    ASSERT_EQ(info["member_list"].size(), 1u);
    // In a member row, 0 is the character's id as a number, 4 the contribution, 5 the title and 6
    // the online flag.
    EXPECT_EQ(info["member_list"][0][0], 10001);
    EXPECT_EQ(info["member_list"][0][5], 60) << "the founder leads";
    EXPECT_EQ(info["member_list"][0][6], 1) << "online: it just asked";
    std::int64_t id = info["family_id"];

    json list = call(second, 310001);
    // Zero means the character has not left a family; after leaving, the field holds the time of
    // it.
    EXPECT_EQ(list["exit_time"], 0);
    ASSERT_EQ(list["data_list"].size(), 1u);
    // The last field tells whether the asking character has applied: 0 here, 1 in the search after
    // the application below.
    EXPECT_EQ(list["data_list"][0], json::array({id, 1, "守夜人", 101, 1, 0}));
    ASSERT_EQ(result(second, 310002, {{"family_id", id}}), 0);
    EXPECT_EQ(call(second, 310015, {{"family_id", id}})["data_list"][0][5], 1) << "applied, in the search too";
    EXPECT_EQ(call(ch, 310008)["data"]["member_list"], json::array({json::array({10002, "乙", 30, 133})}));
    json taken = call(ch, 310009, {{"member_id", 10002}, {"agree_flag", 1}});
    ASSERT_EQ(taken["result"], 0) << taken;
    EXPECT_EQ(taken["data"]["total_contribution"], 0);
    EXPECT_EQ(call(second, 310005)["data"]["member_list"].size(), 2u);
    // Taking the applicant in also uses up the application.
    EXPECT_TRUE(call(ch, 310008)["data"]["member_list"].empty());
    // An unknown id gives an empty array; null would not compare equal to it.
    EXPECT_EQ(call(second, 310015, {{"family_id", 999}})["data_list"], json::array());
}

TEST_F(StandinFamily, RefusedRequestsAnswerTheirCodeAndChangeNothing) {
    std::int64_t id = foundWithSecond();
    // Enough for the founding price of 500, so the founding cases below are refused for their name
    // or their price and not for lack of diamonds.
    give(third, 1000);
    struct Case {
        const char* what;
        Character* who;
        int code;
        json body;
        int refusal;
    };
    // The cases run in order on one stored state, so a case that goes through shapes those after
    // it: from "applying twice" on, the third character has an application waiting. Title 55 lies
    // between the two existing titles 50 and 60. The name cut inside a character ends in \xE5\xA4,
    // the first two bytes of a three-byte UTF-8 sequence.
    const Case cases[] = {
        {"a kick without the privilege", &second, 310010, {{"member_id", 10001}}, result::kNoPermission},
        {"a promotion without the privilege",
         &second,
         310007,
         {{"member_id", 10001}, {"title_id", 50}},
         result::kNoPermission},
        {"the applicants without the privilege", &second, 310008, json::object(), result::kNoPermission},
        {"a notice without the privilege", &second, 310011, {{"broadcast", "x"}}, result::kNoPermission},
        {"a rename without the privilege",
         &second,
         310013,
         {{"family_name", "新"}, {"cost", 500}},
         result::kNoPermission},
        {"kicking a non-member", &ch, 310010, {{"member_id", 10003}}, result::kNotFamilyMember},
        {"a title already held", &ch, 310007, {{"member_id", 10002}, {"title_id", 0}}, result::kTitleUnchanged},
        {"a title that does not exist", &ch, 310007, {{"member_id", 10002}, {"title_id", 55}}, result::kParameterError},
        {"an empty notice", &ch, 310011, {{"broadcast", "  "}}, result::kDeclarationNotAllowed},
        {"an emblem above the family's level", &ch, 310012, {{"icon_id", 104}}, result::kParameterError},
        {"a name that is taken",
         &third,
         310004,
         {{"icon_id", 101}, {"family_name", "守夜人"}, {"cost", 500}},
         result::kFamilyNameTaken},
        {"an empty name",
         &third,
         310004,
         {{"icon_id", 101}, {"family_name", " \t"}, {"cost", 500}},
         result::kFamilyNameEmpty},
        {"a name of 33 characters",
         &third,
         310004,
         {{"icon_id", 101}, {"family_name", std::string(33, 'a')}, {"cost", 500}},
         result::kFamilyNameNotAllowed},
        {"a name cut inside a character",
         &third,
         310004,
         {{"icon_id", 101}, {"family_name", "守\xE5\xA4"}},
         result::kFamilyNameNotAllowed},
        {"a price of the client's own",
         &third,
         310004,
         {{"icon_id", 101}, {"family_name", "别家"}, {"cost", 1}},
         result::kWrongDiamondCost},
        {"founding while in a family",
         &second,
         310004,
         {{"icon_id", 101}, {"family_name", "别家"}},
         result::kIllegalRequest},
        {"applying twice", &third, 310002, {{"family_id", id}}, kTwice},
        {"a family that does not exist", &third, 310002, {{"family_id", 424242}}, result::kNoSuchFamily},
        {"withdrawing what was never asked", &third, 310003, {{"family_id", 424242}}, result::kNotInApplications},
        {"no family: its information", &third, 310005, json::object(), result::kNoFamily},
        {"no family: a donation", &third, 310014, {{"level", 1}, {"cost", 50000}}, result::kNoFamily},
        {"a donation the purse cannot pay", &second, 310014, {{"level", 1}, {"cost", 50000}}, result::kNotEnoughCoin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This value is a marker and not a server code, so it has to be caught before the plain
        // comparison below.
        if (c.refusal == kTwice) {
            ASSERT_EQ(result(*c.who, c.code, c.body), 0);  // the first one goes through
            // Taken after the first application went through, so that only the second one is held
            // to changing nothing.
            json before = snapshot();
            EXPECT_EQ(result(*c.who, c.code, c.body), result::kFamilyAppliedAlready);
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        // Taken anew for each case, since an earlier one may have changed the state.
        json before = snapshot();
        EXPECT_EQ(result(*c.who, c.code, c.body), c.refusal);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(StandinFamily, TitlesHandOverPromoteWithinTheLimitAndTheLeaderAloneDemotes) {
    foundWithSecond();
    // The third character must be a member before a title can go to it, which takes an application
    // and the leader's consent as for the second.
    ASSERT_EQ(result(third, 310002, {{"family_id", call(ch, 310005)["data"]["family_id"]}}), 0);
    ASSERT_EQ(result(ch, 310009, {{"member_id", 10003}, {"agree_flag", 1}}), 0);
    // Titles are numbers: 0 is a plain member, 50 a vice leader, 60 the leader.
    ASSERT_EQ(result(ch, 310007, {{"member_id", 10002}, {"title_id", 50}}), 0);
    EXPECT_EQ(result(second, 310010, {{"member_id", 10001}}), result::kNoPermission) << "not the leader";
    // A vice leader may not hand out its own title either, although it may edit the notice.
    EXPECT_EQ(result(second, 310007, {{"member_id", 10003}, {"title_id", 50}}), result::kNoPermission);
    EXPECT_EQ(result(second, 310011, {{"broadcast", "  今晚集合 "}}), 0) << "a vice leader edits the notice";
    EXPECT_EQ(call(ch, 310005)["data"]["broadcast"], "今晚集合");

    // The leadership handed over: the old leader is a plain member.
    ASSERT_EQ(result(ch, 310007, {{"member_id", 10003}, {"title_id", 60}}), 0);
    // Keyed by character id, so the check does not depend on the order of the member rows.
    std::map<std::int64_t, int> titles;
    json info = call(ch, 310005);
    for (const auto& m : info["data"]["member_list"]) titles[m[0].get<std::int64_t>()] = m[5];
    EXPECT_EQ(titles, (std::map<std::int64_t, int>{{10001, 0}, {10002, 50}, {10003, 60}}));
    // The former leader loses its privileges with the title, at once.
    EXPECT_EQ(result(ch, 310010, {{"member_id", 10002}}), result::kNoPermission);
    // The new leader can use them: it takes the vice leader from 50 down to 0.
    ASSERT_EQ(result(third, 310007, {{"member_id", 10002}, {"title_id", 0}}), 0);
}

TEST_F(StandinFamily, LeavingWaitsOutTheCooldownButWithdrawingNeverDoes) {
    std::int64_t id = foundWithSecond();
    // A plain member leaving starts its cooldown and keeps the family going, which the refusals
    // and the later application rely on.
    ASSERT_EQ(result(second, 310006), 0);
    EXPECT_EQ(result(second, 310005), result::kNoFamily);
    EXPECT_EQ(call(second, 310001)["exit_time"], now);
    EXPECT_EQ(result(second, 310002, {{"family_id", id}}), result::kLeaveFamilyCooldown);
    // The cooldown blocks founding as well as applying.
    EXPECT_EQ(result(second, 310004, {{"icon_id", 101}, {"family_name", "别家"}}), result::kLeaveFamilyCooldown);

    // The third applied before: withdrawing is allowed at any time.
    ASSERT_EQ(result(third, 310002, {{"family_id", id}}), 0);
    {
        auto lock = store->lock();
        // Written by hand, because through requests a character cannot be in its cooldown and have
        // an application waiting.
        store->exec("INSERT INTO family_quits (character_id, exit_time) VALUES ('10003', ?1)", {now});
    }
    EXPECT_EQ(result(third, 310003, {{"family_id", id}}), 0);

    // 12 x 3600 = 43200 seconds. The wait must be exceeded, not just reached: at 43200 the
    // application is still refused, at 43201 it goes through.
    now += 43200;
    EXPECT_EQ(result(second, 310002, {{"family_id", id}}), result::kLeaveFamilyCooldown) << "exactly 12 hours";
    now += 1;
    EXPECT_EQ(result(second, 310002, {{"family_id", id}}), 0);

    // The leader leaving dissolves the family: nobody is in it, nobody waits for it.
    ASSERT_EQ(result(ch, 310006), 0);
    EXPECT_EQ(result(second, 310003, {{"family_id", id}}), result::kNotInApplications);
    EXPECT_TRUE(call(third, 310001)["data_list"].empty());
}

TEST_F(StandinFamily, DonationAndWelfareAreOnceADayAndRaiseTheFamilyAtItsTarget) {
    foundWithSecond();
    {
        auto lock = store->lock();
        standin::heroes::account(*store, second, now);
        // Pays the 50000 of a level 1 donation and leaves the 10000 checked below.
        ASSERT_TRUE(standin::heroes::setCoin(*store, second.id, 60000));
        // Just short of level 2's target.
        store->exec("UPDATE family_families SET exp = 52100");
    }
    json d = call(second, 310014, {{"level", 1}, {"cost", 50000}});
    ASSERT_EQ(d["result"], 0) << d;
    // The pair is a currency number and an amount; the same 150 shows up as the member's
    // contribution further down.
    EXPECT_EQ(d["data"]["coin_list"], json::array({json::array({8, 150})}));
    EXPECT_EQ(d["data"]["money"], 10000);
    EXPECT_EQ(d["data"]["family_level"], 2);
    // The experience counts within the level: 52100 was stored before the donation, and 50 is left
    // once level 2 is reached.
    EXPECT_EQ(d["data"]["family_exp"], 50);
    json info = call(second, 310005)["data"];
    EXPECT_EQ(info["devote_times"], 1);
    for (const auto& m : info["member_list"])
        if (m[0] == 10002) {
            EXPECT_EQ(m[4], 150);
        }
    json before = snapshot();
    // A donation of another level is refused too, so the daily limit is shared between the levels
    // and not kept for each.
    EXPECT_EQ(result(second, 310014, {{"level", 2}, {"cost", 150}}), result::kDonatedToday);
    EXPECT_EQ(snapshot(), before);

    // Read before the welfare, so the gain is measured as a difference whatever the purse held.
    // The pair [1, 20] in the reply is these 20 diamonds.
    std::int64_t diamonds = diamondsAndCoin(second)[0];
    json w = call(second, 310016);
    ASSERT_EQ(w["result"], 0) << w;
    EXPECT_EQ(w["coin_list"], json::array({json::array({1, 20}), json::array({3, 15})})) << "level 2's welfare";
    EXPECT_EQ(diamondsAndCoin(second)[0], diamonds + 20);
    before = snapshot();
    EXPECT_EQ(result(second, 310016), result::kWelfareUsedUp);
    EXPECT_EQ(snapshot(), before);

    // A full 24 hours lands at the same time of the following day, so the test does not depend on
    // where in the day the clock stands.
    now += 86400;  // the next day
    EXPECT_EQ(call(second, 310005)["data"]["devote_times"], 0);
    EXPECT_EQ(result(second, 310016), 0);
}

TEST_F(StandinFamily, TheMemberLimitOfTheLevelTableHoldsForApplyingAndTakingIn) {
    std::int64_t id = foundWithSecond();
    // Must come before the places are filled, because a full family refuses new applications, as
    // the end of the test shows.
    ASSERT_EQ(result(third, 310002, {{"family_id", id}}), 0);
    {
        // Twenty-eight more members fill level 1's thirty places.
        auto lock = store->lock();
        // The leader and the second character are 2 members, and 2 + 28 = 30. Ids 20000 to 20027
        // have member rows but no character rows, so the limit is counted on the members alone.
        for (int i = 0; i < 28; ++i)
            store->exec(
                "INSERT INTO family_members (character_id, family_id, title, contribution) VALUES (?1, ?2, 0, 0)",
                {std::to_string(20000 + i), id});
    }
    json before = snapshot();
    // The refusal leaves the application waiting, and the next decision needs it.
    EXPECT_EQ(result(ch, 310009, {{"member_id", 10003}, {"agree_flag", 1}}), result::kFamilyFull);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(result(ch, 310009, {{"member_id", 10003}, {"agree_flag", 0}}), 0) << "a refusal is always possible";
    // The application was removed by the decision above, so this is a fresh one, and it meets the
    // full family.
    EXPECT_EQ(result(third, 310002, {{"family_id", id}}), result::kFamilyFull);
    // Every game request checks the session.
    for (int code = 310001; code <= 310016; ++code) {
        // Checked first, so that a code without a handler is reported by its number instead of
        // at() throwing.
        ASSERT_TRUE(standin::handlers().count(code)) << code;
        EXPECT_TRUE(standin::handlers().at(code).needsSession) << code;
    }
}

TEST_F(StandinFamily, TheFamilyBoardAndTheFamilyChannelFollowTheFamilies) {
    foundWithSecond();
    give(third, 1000);
    // The body names no price and is still accepted, whereas a wrong price is refused in the test
    // of the refusals.
    ASSERT_EQ(result(third, 310004, {{"icon_id", 102}, {"family_name", "别家"}}), 0);
    {
        auto lock = store->lock();
        standin::heroes::account(*store, second, now);
        ASSERT_TRUE(standin::heroes::setCoin(*store, second.id, 60000));
    }
    ASSERT_EQ(result(second, 310014, {{"level", 1}}), 0);
    // Sends a request to the ranks or the chat by its leading digits: 300005 / 1000 = 300 goes to
    // the ranks, 160004 / 1000 = 160 to the chat. Both take the character before the server
    // number, the reverse of the family handler's order.
    auto other = [&](Character& who, int code, const json& body) {
        auto lock = store->lock();
        if (code / 1000 == 300) return standin::ranks::handle(code, *store, who, 1, body, now);
        return standin::chat::handle(code, *store, who, 1, body, now);
    };
    json board = other(third, 300005, json::object());
    // The donation of 150 puts the first family on top; the third character's family has no
    // donation and comes second, counted from 1.
    ASSERT_EQ(board["data_list"].size(), 2u);
    EXPECT_EQ(board["data_list"][0][2], "守夜人");
    EXPECT_EQ(board["data_list"][0][3], 150) << "its members' contribution";
    EXPECT_EQ(board["my_rank"], 2);
    EXPECT_EQ(board["my_family_name"], "别家");

    // A family line reaches its own family only.
    ASSERT_EQ(other(ch, 160004, {{"message", "集合"}, {"chat_type", 1}, {"cost", 0}})["result"], 0);
    // Reads the chat as the given character sees it; the text of a line is at index 5.
    auto lines = [&](Character& who) { return other(who, 160002, json::object())["data"]["chat_list"]; };
    ASSERT_EQ(lines(second).size(), 1u);
    EXPECT_EQ(lines(second)[0][5], "集合");
    // The third character leads another family on the same server, so an empty list shows that
    // lines are kept apart by family.
    EXPECT_TRUE(lines(third).empty());
}

}  // namespace
