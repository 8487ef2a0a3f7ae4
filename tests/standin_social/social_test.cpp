// The stand-in game server's friends, mail, leaderboards and chat: kept per character of a server,
// every limit and cost worked out here, and every refusal leaving the store as it was.
#include <gtest/gtest.h>

#include "game/define/GlobalDefine.h"
#include "game/define/requestCodes.h"
#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/activities/activities.h"
#include "standin/chat/chat.h"
#include "standin/commerce/commerce.h"
#include "standin/family/family.h"
#include "standin/fields.h"
#include "standin/friends/friends.h"
#include "standin/home/home.h"
#include "standin/mail/mail.h"
#include "standin/players.h"
#include "standin/ranks/ranks.h"
#include "standin_heroes/character_fixture.h"

namespace {

using nlohmann::json;
using standin::heroes::Character;

// Turns a request's text into its number. The lookup result is dereferenced at once, so the text
// must be one the request table knows.
constexpr int code(const char* c) { return request::codeNumber(*request::findPair(std::string_view(c))); }

// Runs the friends, mail, chat and leaderboard handlers for three characters of server 1 who share
// one store. SetUp builds on the base fixture's store, character and clock, creates the tables,
// then enters a, b and c as characters with accounts. Tests act through call() and look at the
// outcome through further requests, plain SQL or snapshot(), which shows whether a refusal changed
// the stored rows. Moving now moves the server's day, on which gift and chat limits depend.
class StandinSocial : public StandinCharacterTest {
protected:
    void SetUp() override {
        StandinCharacterTest::SetUp();
        std::string error;
        ASSERT_TRUE(standin::PlayerStore::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::friends::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::mail::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::ranks::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::chat::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::home::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::activities::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::commerce::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::family::migrate(*store, error)) << error;
        // Set before the copies are made, so all three characters carry icon 101, which the
        // request list and the chat lines are expected to show.
        ch.icon = 101;
        a = ch;
        // Level 3 is nearer to a than level 7, and the order of the recommendations rests on that.
        b = make("10002", "乙", 7);
        c = make("10003", "丙", 3);
        for (Character* who : {&a, &b, &c}) {
            add(*who);
            auto lock = store->lock();
            // Later steps read and update these characters' rows in hero_accounts and hero_fellows
            // by plain SQL, where an UPDATE that meets no row would silently change nothing.
            standin::heroes::account(*store, *who, now);  // the character has played
        }
    }
    Character make(const char* id, const char* name, int level) {
        Character x = ch;
        x.id = id;
        x.name = name;
        x.level = level;
        return x;
    }
    void add(const Character& who) {
        auto lock = store->lock();
        // The one id fills character_id, user_id and created, so each character belongs to a user
        // of its own. Server 1 is the server call() passes to the handlers.
        store->exec(
            "INSERT INTO characters (character_id, user_id, server_id, name, career_id, level, created) VALUES "
            "(?1, ?1, 1, ?2, 101, ?3, ?1)",
            {who.id, who.name, std::int64_t(who.level)});
    }
    // The leading digits of the request number choose the module: 28xxxx divided by 10000 gives
    // 28, friends. Whatever is not friends, mail or chat goes to the leaderboards, so home
    // requests must not be sent through here. The character is passed by reference because
    // handlers change it, for example its energy.
    json call(Character& who, const char* request, const json& body = json::object()) {
        auto lock = store->lock();
        int n = code(request);
        switch (n / 10000) {
            case 28: return standin::friends::handle(n, *store, who, 1, body, now);
            case 18: return standin::mail::handle(n, *store, who, body, now);
            case 16: return standin::chat::handle(n, *store, who, 1, body, now);
            default: return standin::ranks::handle(n, *store, who, 1, body, now);
        }
    }
    // Gives the first cell of the first row. A query without rows gives 0 as well, so a missing
    // row looks the same as a stored zero.
    std::int64_t scalar(const std::string& sql) {
        auto lock = store->lock();
        auto rows = store->query(sql);
        return rows.empty() ? 0 : rows[0].integer(0);
    }
    // Every row of the social tables, to compare before and after a refusal.
    std::string snapshot() {
        auto lock = store->lock();
        std::string out;
        // A refusal is checked against these tables alone: a change elsewhere, say in
        // hero_fellows, would go unseen, so a new table that a refusal must leave untouched has to
        // be added here.
        for (const char* t : {"friend_links", "friend_requests", "friend_gifts", "mails", "chat_lines", "chat_counts",
                              "hero_accounts", "hero_items"})
            for (const auto& r : store->query(std::string("SELECT * FROM ") + t)) {
                for (std::size_t i = 0; i < r.cells.size(); ++i) out += r.text(i) + ",";
                out += "\n";
            }
        return out;
    }
    // The gift state of friend `other` in who's friend list.
    int state(Character& who, const Character& other) {
        // Column 5 of a friend row holds the state as who sees it. As the gift test walks through
        // them: 0 nothing sent, 1 own gift sent, 2 the friend's gift waits and none was sent, 3
        // the friend's gift waits and one was sent, 4 sent and collected. A character missing from
        // the list gives -1.
        json list = call(who, g_C2G_REQ_FIREND_LIST);
        for (const auto& row : list["data"]["friend_list"])
            if (row[0] == std::stoll(other.id)) return row[5].get<int>();
        return -1;
    }
    // Takes both halves of the exchange: x asks, then y accepts with x's id. Requests carry ids as
    // numbers while Character keeps them as text, hence the conversion. A failed ASSERT leaves
    // this helper, not the test that called it.
    void befriend(Character& x, Character& y) {
        ASSERT_EQ(call(x, g_C2G_REQ_FIREND_INVITE, {{"friend_id", std::stoll(y.id)}})["result"], 0);
        ASSERT_EQ(call(y, g_C2G_REQ_FIREND_ADD, {{"friend_id", std::stoll(x.id)}})["result"], 0);
    }
    // Diamonds are the true_money column, which paid chat lines draw on; the coins a mail pays out
    // go to money instead.
    std::int64_t diamonds(const Character& who) {
        return scalar("SELECT true_money FROM hero_accounts WHERE character_id = " + who.id);
    }

    // Handlers write to these objects as well as to the store, and snapshot() does not cover them,
    // so a test that cares about energy must check the member itself.
    Character a, b, c;
};

// The steps build on each other: a invites b, b accepts, and the refusals then rely on a and b
// being friends while c has neither a friend nor a request.
TEST_F(StandinSocial, RequestsBecomeFriendshipsBothWaysAndEachRefusalHasItsCode) {
    ASSERT_EQ(call(a, g_C2G_REQ_FIREND_INVITE, {{"friend_id", 10002}})["result"], 0);
    ASSERT_EQ(call(a, g_C2G_REQ_FIREND_INVITE, {{"friend_id", 10002}})["result"], 0) << "sent again: still one";
    json list = call(b, g_C2G_REQ_FIREND_LIST);
    EXPECT_EQ(list["data"]["request_list"], json::array({{10001, 1, "玩家", 101, 0}}));
    json rec = call(a, g_C2G_REQ_FIREND_RECOMMEND_LIST)["data_list"];
    ASSERT_EQ(rec.size(), 2u) << "everyone but oneself";
    EXPECT_EQ(rec[0][0], 10003) << "the closest level first";
    EXPECT_EQ(rec[1][5], 1) << "the one invited is marked";

    // Accepting uses up the request and puts each of the two in the other's list.
    ASSERT_EQ(call(b, g_C2G_REQ_FIREND_ADD, {{"friend_id", 10001}})["result"], 0);
    EXPECT_EQ(call(a, g_C2G_REQ_FIREND_LIST)["data"]["friend_list"].size(), 1u);
    EXPECT_EQ(call(b, g_C2G_REQ_FIREND_LIST)["data"]["friend_list"].size(), 1u);
    EXPECT_TRUE(call(b, g_C2G_REQ_FIREND_LIST)["data"]["request_list"].empty());
    EXPECT_EQ(call(a, g_C2G_REQ_FIREND_RECOMMEND_LIST)["data_list"].size(), 1u) << "friends are not recommended";

    json found = call(a, g_C2G_REQ_FIREND_SEARCH, {{"find_name", "丙"}})["data_list"];
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0], 10003);
    // In an SQL LIKE pattern a bare % would match every name, so an empty answer shows that it was
    // taken as a plain character.
    EXPECT_TRUE(call(a, g_C2G_REQ_FIREND_SEARCH, {{"find_name", "%"}})["data_list"].empty())
        << "the text is matched as it is, never as a pattern";

    // The character is held by pointer, so the request acts on the fixture's own object and not on
    // a copy.
    struct Refusal {
        const char* name;
        Character* who;
        const char* request;
        json body;
        int code;
    };
    // Not being friends, not having been asked and naming an impossible target have separate
    // codes. The table has to run before c's request box is filled below, since the first two rows
    // need that box to be empty.
    const Refusal refusals[] = {
        {"accept without a request", &c, g_C2G_REQ_FIREND_ADD, {{"friend_id", 10001}}, result::kNotInFriendRequests},
        {"refuse without a request", &c, g_C2G_REQ_FIREND_REJECT, {{"friend_id", 10001}}, result::kNotInFriendRequests},
        {"delete a stranger", &a, g_C2G_REQ_FIREND_DELETE, {{"friend_id", 10003}}, result::kNotFriends},
        {"a stranger's profile", &a, g_C2G_REQ_FIREND_VIEW_INFO, {{"friend_id", 10003}}, result::kNotFriends},
        {"a gift to a stranger", &a, g_C2G_REQ_FIREND_GET_AND_SEND, {{"friend_id", 10003}}, result::kNotFriends},
        {"invite oneself", &a, g_C2G_REQ_FIREND_INVITE, {{"friend_id", 10001}}, result::kParameterError},
        {"invite a friend", &a, g_C2G_REQ_FIREND_INVITE, {{"friend_id", 10002}}, result::kParameterError},
        {"invite nobody", &a, g_C2G_REQ_FIREND_INVITE, {{"friend_id", 99999}}, result::kParameterError},
        {"a blank search", &a, g_C2G_REQ_FIREND_SEARCH, {{"find_name", ""}}, result::kParameterError},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        std::string before = snapshot();
        EXPECT_EQ(call(*r.who, r.request, r.body)["result"], r.code);
        EXPECT_EQ(snapshot(), before);
    }

    // A full request box: the 21st request waits no more.
    {
        auto lock = store->lock();
        // The senders from 20000 up have no row in characters; their requests fill the box all the
        // same.
        for (int i = 0; i < standin::friends::kMaxRequests; ++i)
            store->exec("INSERT INTO friend_requests (from_id, to_id, sent) VALUES (?1, '10003', 0)",
                        {std::to_string(20000 + i)});
    }
    // By now c is the one character left to recommend, so row 0 is c, and column 6 marks its box
    // as full.
    EXPECT_EQ(call(a, g_C2G_REQ_FIREND_RECOMMEND_LIST)["data_list"][0][6], 1) << "shown as full";
    EXPECT_EQ(call(a, g_C2G_REQ_FIREND_INVITE, {{"friend_id", 10003}})["result"], result::kFriendRequestLimit);
}

// Follows one pair through a day: a sends, b collects and sends back in one request, a collects.
// Then c reaches the daily limit, and finally the day changes.
TEST_F(StandinSocial, GiftsOfStaminaFollowTheirStatesAndTheDailyLimit) {
    befriend(a, b);
    EXPECT_EQ(state(a, b), 0);
    json sent = call(a, g_C2G_REQ_FIREND_GET_AND_SEND, {{"friend_id", 10002}});
    EXPECT_EQ(sent["data"], json({{"status", 1}, {"energy_get", 0}, {"energy_count", 0}}));
    EXPECT_EQ(state(b, a), 2) << "a's gift waits and b has sent none";
    // Kept beforehand because the next request raises the energy on b itself.
    int energy = b.energy;
    json back = call(b, g_C2G_REQ_FIREND_GET_AND_SEND, {{"friend_id", 10001}});
    EXPECT_EQ(back["data"], json({{"status", 4}, {"energy_get", 2}, {"energy_count", 1}}));
    EXPECT_EQ(b.energy, energy + 2);
    EXPECT_EQ(state(a, b), 3) << "b's gift waits; a has sent";
    // Collecting everything answers with a pair of id and new state per friend: b's gift was
    // waiting in state 3 and is now in state 4.
    EXPECT_EQ(call(a, g_C2G_REQ_FIREND_GET_ALL)["data"],
              json({{"friend_list", {{10002, 4}}}, {"energy_get", 2}, {"energy_count", 1}}));
    std::string before = snapshot();
    EXPECT_EQ(call(a, g_C2G_REQ_FIREND_GET_AND_SEND, {{"friend_id", 10002}})["result"], result::kParameterError)
        << "nothing is left to do today";
    EXPECT_EQ(call(a, g_C2G_REQ_FIREND_GET_ALL)["result"], result::kParameterError) << "no gift waits";
    EXPECT_EQ(snapshot(), before);

    // c has collected its 20 of the day (VIP 0): the gift from a waits, and c's collections are refused.
    befriend(a, c);
    ASSERT_EQ(call(a, g_C2G_REQ_FIREND_GET_AND_SEND, {{"friend_id", 10003}})["result"], 0);
    {
        auto lock = store->lock();
        // Twenty gifts already collected today bring c to its limit without twenty real friends.
        // The day must be written just as localDate gives it, or the rows would not count as
        // today's.
        for (int i = 0; i < 20; ++i)
            store->exec("INSERT INTO friend_gifts (giver, receiver, day, collected) VALUES (?1, '10003', ?2, 1)",
                        {std::to_string(30000 + i), standin::fields::localDate(now)});
    }
    before = snapshot();
    energy = c.energy;
    // From state 2 this request would collect a's gift and send one back. The limit stops the
    // collection, and the gift back must not remain on its own.
    EXPECT_EQ(call(c, g_C2G_REQ_FIREND_GET_AND_SEND, {{"friend_id", 10001}})["result"], result::kGiftedStrengthUsedUp);
    EXPECT_EQ(call(c, g_C2G_REQ_FIREND_GET_ALL)["result"], result::kGiftedStrengthUsedUp);
    EXPECT_EQ(snapshot(), before) << "the collection and the gift back are both undone";
    EXPECT_EQ(c.energy, energy);
    // Still 2: the gift from a was not used up by the refused attempts.
    EXPECT_EQ(state(c, a), 2);

    // The next day starts afresh.
    now += 86400;
    // Gifts belong to a day, so the pair that ended in state 4 is back at 0 after 86400 seconds,
    // with the friendship kept.
    EXPECT_EQ(state(a, b), 0);
}

TEST_F(StandinSocial, AFriendsProfileCarriesItsTeamAndTheServersFightValue) {
    befriend(a, b);
    json d = call(a, g_C2G_REQ_FIREND_VIEW_INFO, {{"friend_id", 10002}})["data"];
    EXPECT_EQ(d["char_id"], 10002);
    EXPECT_EQ(d["char_name"], "乙");
    // The expected team and power are worked out from the store by the heroes module, not written
    // as fixed numbers. The checks for a filled team and a power above zero keep two empty answers
    // from passing as equal.
    auto team = standin::heroes::normalTeam(*store, "10002");
    ASSERT_FALSE(team.heroRows.empty());
    EXPECT_EQ(d["career_list"], team.heroRows);
    EXPECT_EQ(d["fight_values"], standin::heroes::teamPower(team));
    EXPECT_GT(d["fight_values"].get<std::int64_t>(), 0);
}

TEST_F(StandinSocial, AMailIsReadAndItsAttachmentsClaimedOnceByItsOwnerOnly) {
    // Held for the whole test because send() is called directly, while call(), scalar() and
    // snapshot() take the lock again inside. This relies on a lock the same thread may take more
    // than once.
    auto lock = store->lock();
    // send() answers with the new mail's id, or 0 when it refuses. Of the attachments, 2 is paid
    // out as coins, 500 here, while 1001 arrives as an item.
    std::int64_t id = standin::mail::send(*store, "10001", "奖励", "第一段||第二段", {{2, 500}, {1001, 3}}, now);
    ASSERT_NE(id, 0);
    EXPECT_EQ(standin::mail::send(*store, "99999", "t", "", {}, now), 0) << "no such character";
    EXPECT_EQ(standin::mail::send(*store, "10001", "t", "", {{987654, 1}}, now), 0) << "no such item";
    EXPECT_EQ(standin::mail::send(*store, "10001", "t", "", {{2, 0}}, now), 0) << "nothing to give";
    // Sent one second later, so that the newest-first order of the list is not left to a tie.
    std::int64_t plain = standin::mail::send(*store, "10001", "公告", "欢迎", {}, now + 1);

    json list = call(a, g_C2G_REQ_GET_MAIL_LAIST)["data_list"];
    // A row holds id, read state, time sent, whether something is attached, and title. The read
    // state is 1 for a new mail and turns to 2 once it is opened.
    EXPECT_EQ(list, json::array({{plain, 1, now + 1, 0, "公告"}, {id, 1, now, 1, "奖励"}}));
    json read = call(a, g_C2G_REQ_READ_MAIL, {{"mail_id", id}})["data_list"];
    EXPECT_EQ(read, json::array({id, "第一段||第二段", now, "奖励", {{2, 500}, {1001, 3}}}));
    EXPECT_EQ(call(a, g_C2G_REQ_GET_MAIL_LAIST)["data_list"][1][1], 2) << "read from now on";

    // Taken after the reading above, which itself changes the mail's state.
    std::string before = snapshot();
    EXPECT_EQ(call(b, g_C2G_REQ_GET_MAIL_ATTACH, {{"mail_id", id}})["result"], result::kParameterError)
        << "someone else's mail";
    EXPECT_EQ(call(b, g_C2G_REQ_READ_MAIL, {{"mail_id", id}})["result"], result::kParameterError);
    EXPECT_EQ(call(a, g_C2G_REQ_GET_MAIL_ATTACH, {{"mail_id", plain}})["result"], result::kParameterError)
        << "nothing to claim";
    EXPECT_EQ(snapshot(), before);

    std::int64_t coin = scalar("SELECT money FROM hero_accounts WHERE character_id = 10001");
    json claim = call(a, g_C2G_REQ_GET_MAIL_ATTACH, {{"mail_id", id}});
    ASSERT_EQ(claim["result"], 0) << claim;
    EXPECT_EQ(claim["data"]["money_list"], json::array({{2, 500}}));
    EXPECT_EQ(claim["data"]["item_list"].size(), 1u);
    EXPECT_EQ(scalar("SELECT money FROM hero_accounts WHERE character_id = 10001"), coin + 500);
    before = snapshot();
    // The second claim gets a code of its own, not the parameter error given for someone else's
    // mail, so the server still knows a mail that has left the list.
    EXPECT_EQ(call(a, g_C2G_REQ_GET_MAIL_ATTACH, {{"mail_id", id}})["result"], result::kAttachmentClaimed);
    EXPECT_EQ(snapshot(), before) << "claimed once";
    EXPECT_EQ(call(a, g_C2G_REQ_GET_MAIL_LAIST)["data_list"].size(), 1u) << "a claimed mail has left the box";
}

TEST_F(StandinSocial, ANewMailOrFriendRequestReachesTheNextPushPollAndTheTips) {
    // Goes to the home handler directly, as call() would pass this number to the leaderboards.
    auto poll = [this](Character& who) {
        auto lock = store->lock();
        return standin::home::handle(code(g_C2G_REQ_GET_PUSH_INFO), *store, who, json::object(), now)["data_list"];
    };
    auto tips = [this](Character& who, int module) {
        auto lock = store->lock();
        json rows = standin::home::handle(code(g_C2G_REQ_GET_TIPS_INFO), *store, who, json::object(), now)["data_list"];
        for (const auto& r : rows)
            if (r[0] == module) return r[1].get<std::int64_t>();
        // Tells a module that is not listed, -1, from one with nothing to show, 0. The cast gives
        // both returns the same type, which the lambda's deduced return type requires.
        return std::int64_t(-1);
    };
    EXPECT_TRUE(poll(a).empty());
    std::int64_t id = 0;
    {
        auto lock = store->lock();
        id = standin::mail::send(*store, "10001", "奖励", "", {{2, 5}}, now);
    }
    ASSERT_EQ(call(b, g_C2G_REQ_FIREND_INVITE, {{"friend_id", 10001}})["result"], 0);
    // The two replies number things differently: a friend request is push 4 but tips module 3,
    // while mail is 1 in both.
    EXPECT_EQ(poll(a), json::array({{1, 1}, {4, 1}}));
    EXPECT_TRUE(poll(a).empty()) << "delivered once";
    EXPECT_EQ(tips(a, 1), 1);
    EXPECT_EQ(tips(a, 3), 1);
    call(a, g_C2G_REQ_READ_MAIL, {{"mail_id", id}});
    // A push is gone once delivered, but a tip follows the state itself: it stays at 1 until the
    // attachments are claimed, and the one for requests until the request is answered.
    EXPECT_EQ(tips(a, 1), 1) << "read, its attachments still to claim";
    call(a, g_C2G_REQ_GET_MAIL_ATTACH, {{"mail_id", id}});
    call(a, g_C2G_REQ_FIREND_REJECT, {{"friend_id", 10002}});
    EXPECT_EQ(tips(a, 1), 0);
    EXPECT_EQ(tips(a, 3), 0);
}

TEST_F(StandinSocial, LeaderboardsOrderTheCharactersOfTheServer) {
    {
        auto lock = store->lock();
        // With c's heroes at level 30, b's at 10 and a's left as they were, the power order must
        // be c, b, a. For stars, a has 3 + 2 = 5 over two stages and b has 1 from a stage of the
        // other type.
        store->exec("UPDATE hero_fellows SET level = 30 WHERE character_id = '10003'");
        store->exec("UPDATE hero_fellows SET level = 10 WHERE character_id = '10002'");
        store->exec(
            "INSERT INTO dungeon_stages (character_id, type, section_id, stars, challenge_times, buy_times, day) "
            "VALUES "
            "('10001', 0, 101, 3, 0, 0, ''), ('10001', 0, 102, 2, 0, 0, ''), ('10002', 1, 101, 1, 0, 0, '')");
    }
    json power = call(a, g_C2G_REQ_GET_FIGHT_VALUE_RANK);
    std::vector<std::int64_t> order;
    for (const auto& r : power["data_list"]) order.push_back(r[0].get<std::int64_t>());
    EXPECT_EQ(order, (std::vector<std::int64_t>{10003, 10002, 10001}));
    EXPECT_EQ(power["my_rank"], 3);
    // Ranks count from 1 while rows count from 0, so a's rank 3 is row 2; column 4 is the fight
    // value.
    EXPECT_EQ(power["my_fight_values"], power["data_list"][2][4]);
    EXPECT_GT(power["data_list"][0][4].get<std::int64_t>(), power["data_list"][1][4].get<std::int64_t>());

    json stars = call(b, g_C2G_REQ_GET_DUNGEON_STAR_RANK);
    EXPECT_EQ(stars["data_list"][0][0], 10001);
    EXPECT_EQ(stars["data_list"][0][6], 5);
    EXPECT_EQ(stars["data_list"][1][0], 10002) << "one star; c, with none, comes after";
    EXPECT_EQ(stars["my_rank"], 2);
    EXPECT_EQ(stars["my_stars"], 1);

    // The first request of the day settles this ranking. The arena rank is changed afterwards and
    // b asks instead of a, and the list must still be the same.
    json daily = call(a, g_C2G_REQ_GET_DAILY_ARENA_RANK)["data_list"];
    ASSERT_FALSE(daily.empty());
    {
        auto lock = store->lock();
        store->exec("UPDATE arena_players SET rank = 1 WHERE character_id = '10001'");
    }
    EXPECT_EQ(call(b, g_C2G_REQ_GET_DAILY_ARENA_RANK)["data_list"], daily) << "the day's ranking stays the day's";
    json family = call(a, g_C2G_REQ_GET_FAMILY_CONTRIBUTE_RANK);
    EXPECT_TRUE(family["data_list"].empty());
    // Ranks start at 1, so 0 stands for not being ranked.
    EXPECT_EQ(family["my_rank"], 0);
}

TEST_F(StandinSocial, ChatLinesReachTheOthersAndTheWorldCostIsTheServersOwn) {
    ASSERT_EQ(call(a, g_C2G_REQ_CHAT_START, {{"message", "  大家好 "}, {"chat_type", 0}, {"cost", 0}})["result"], 0);
    // Asking for the history also marks its lines as given to b, which is why the refresh that
    // follows has nothing until c speaks.
    json lines = call(b, g_C2G_REQ_CHAT_HISTORY)["data"]["chat_list"];
    ASSERT_EQ(lines.size(), 1u);
    // The text is stored without the spaces around it, and the line carries the time of the
    // server's clock.
    EXPECT_EQ(lines[0], json::array({0, 10001, 101, "玩家", 1, "大家好", now}));
    EXPECT_TRUE(call(b, g_C2G_REQ_CHAT_REFRASH)["data"]["chat_list"].empty()) << "b has been given that line";
    ASSERT_EQ(call(c, g_C2G_REQ_CHAT_START, {{"message", "你好"}, {"chat_type", 0}, {"cost", 0}})["result"], 0);
    EXPECT_EQ(call(b, g_C2G_REQ_CHAT_REFRASH)["data"]["chat_list"].size(), 1u) << "only the new line";
    EXPECT_EQ(call(a, g_C2G_REQ_CHAT_INFO)["data"]["send_count"], 1);

    // sentToday is the number of lines already sent before the one tried, so 10 tests the 11th
    // line. spent is what the server must take, whatever cost the body names.
    struct Case {
        const char* name;
        std::int64_t sentToday;
        json body;
        int result;
        std::int64_t spent;
    };
    // The named cost is compared with the server's own and never charged as it stands. With 11
    // lines sent the price is 10: naming 10 pays, naming 0 is told that no free lines are left,
    // and naming 5 is a wrong cost. Naming 10 while lines are still free is wrong too.
    const Case cases[] = {
        {"the 11th line is free", 10, {{"message", "a"}, {"chat_type", 0}, {"cost", 0}}, 0, 0},
        {"the 12th costs 10", 11, {{"message", "a"}, {"chat_type", 0}, {"cost", 10}}, 0, 10},
        {"the 12th called free", 11, {{"message", "a"}, {"chat_type", 0}, {"cost", 0}}, result::kNoFreeChatLeft, 0},
        {"a wrong cost", 11, {{"message", "a"}, {"chat_type", 0}, {"cost", 5}}, result::kWrongDiamondCost, 0},
        {"a cost for a free line", 3, {{"message", "a"}, {"chat_type", 0}, {"cost", 10}}, result::kWrongDiamondCost, 0},
        {"a blank line", 0, {{"message", " \n"}, {"chat_type", 0}, {"cost", 0}}, result::kParameterError, 0},
        {"a family line without a family", 0, {{"message", "a"}, {"chat_type", 1}, {"cost", 0}}, result::kNoFamily, 0},
        {"an unknown channel", 0, {{"message", "a"}, {"chat_type", 7}, {"cost", 0}}, result::kParameterError, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        {
            auto lock = store->lock();
            // A character has one count row, and a already owns one from the line sent above, so
            // each case overwrites its day and count.
            store->exec(
                "INSERT INTO chat_counts (character_id, day, count) VALUES ('10001', ?1, ?2) ON CONFLICT "
                "(character_id) DO UPDATE SET day = excluded.day, count = excluded.count",
                {standin::fields::localDate(now), k.sentToday});
        }
        // Taken after the count is set, so the comparison sees the request's effect alone.
        std::string before = snapshot();
        std::int64_t had = diamonds(a);
        EXPECT_EQ(call(a, g_C2G_REQ_CHAT_START, k.body)["result"], k.result);
        EXPECT_EQ(diamonds(a), had - k.spent);
        // An accepted line is stored and counted, so the tables may stay the same for refusals
        // only.
        if (k.result != 0) {
            EXPECT_EQ(snapshot(), before);
        }
    }
    {
        auto lock = store->lock();
        // With 5 diamonds a cannot pay the 10 due, and a count of 20 is well past the free lines.
        // The row still carries today's date from the last case, so that count holds.
        store->exec("UPDATE hero_accounts SET true_money = 5 WHERE character_id = '10001'");
        store->exec("UPDATE chat_counts SET count = 20 WHERE character_id = '10001'");
    }
    std::string before = snapshot();
    EXPECT_EQ(call(a, g_C2G_REQ_CHAT_START, {{"message", "a"}, {"chat_type", 0}, {"cost", 10}})["result"],
              result::kNotEnoughDiamonds);
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
