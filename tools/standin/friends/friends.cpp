/*
 * Answers the friend requests: lists, invitations, daily stamina gifts, search and profiles. A
 * fresh Friends object serves each request; dispatch picks the operation by code and, where the
 * request names another character, resolves that one first. Links, waiting requests and gifts live
 * in three store tables, and the operations read their state back from these instead of caching
 * it. A refusal is thrown as a Refusal, and handle runs the whole operation inside
 * heroes::refusable, which turns it into the reply.
 */
#include "standin/friends/friends.h"

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"
#include "standin/home/home.h"

namespace standin::friends {

namespace {

using fields::fail;
using fields::need;
using fields::Refusal;
using nlohmann::json;

// Lives for one request and holds references to the store and the character, so both must outlast
// it. The time is passed in once, so all steps of a request see the same now_ and today_, even
// across midnight.
class Friends {
public:
    Friends(Store& s, heroes::Character& ch, int serverId, std::int64_t now)
        : s_(s), ch_(ch), server_(serverId), now_(now), today_(fields::localDate(now)) {}

    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_FIREND_LIST): return list();
            case request::codeOf(g_C2G_REQ_FIREND_GET_AND_SEND): return gift(other(body));
            case request::codeOf(g_C2G_REQ_FIREND_SEND_TO_ALL): return sendToAll();
            case request::codeOf(g_C2G_REQ_FIREND_GET_ALL): return collectAll();
            case request::codeOf(g_C2G_REQ_FIREND_ADD): return agree(other(body));
            case request::codeOf(g_C2G_REQ_FIREND_REJECT): return refuse(other(body));
            case request::codeOf(g_C2G_REQ_FIREND_DELETE): return remove(other(body));
            case request::codeOf(g_C2G_REQ_FIREND_RECOMMEND_LIST): return recommend();
            case request::codeOf(g_C2G_REQ_FIREND_INVITE): return invite(other(body));
            case request::codeOf(g_C2G_REQ_FIREND_SEARCH): return search(body);
            case request::codeOf(g_C2G_REQ_FIREND_VIEW_INFO): return detail(other(body));
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    int server_;
    std::int64_t now_;
    std::string today_;

    // The other character a request names: one of this server, not the sender.
    std::string other(const json& body) {
        // Going through a number gives the id one spelling: "007" and 7 both become "7", so the
        // text comparison with ch_.id holds.
        std::string id = std::to_string(need(body, "friend_id"));
        if (id == ch_.id ||
            s_.query("SELECT 1 FROM characters WHERE character_id = ?1 AND server_id = ?2", {id, std::int64_t(server_)})
                .empty())
            throw Refusal{result::kParameterError};
        return id;
    }

    // [id, level, name, head, VIP level] of a character.
    json person(const std::string& id) {
        // The LEFT JOIN keeps a character that has no hero_accounts row, with VIP level 0. An
        // unknown id gives an empty array, which a caller has to test for or rule out before
        // indexing.
        auto rows = s_.query(
            "SELECT c.character_id, c.level, c.name, c.career_id, COALESCE(a.vip_level, 0) FROM characters c "
            "LEFT JOIN hero_accounts a ON a.character_id = c.character_id WHERE c.character_id = ?1",
            {id});
        if (rows.empty()) return json::array();
        const Row& r = rows[0];
        return json::array({r.integer(0), r.integer(1), r.text(2), r.integer(3), r.integer(4)});
    }

    bool friends(const std::string& a, const std::string& b) {
        // Testing one direction is enough, because agree writes a link as two rows and remove
        // deletes both.
        return !s_.query("SELECT 1 FROM friend_links WHERE character_id = ?1 AND friend_id = ?2", {a, b}).empty();
    }
    std::int64_t count(const char* sql, const std::string& id) {
        auto rows = s_.query(sql, {id});
        return rows.empty() ? 0 : rows[0].integer(0);
    }
    std::int64_t friendCount(const std::string& id) {
        return count("SELECT COUNT(*) FROM friend_links WHERE character_id = ?1", id);
    }
    std::int64_t waitingFor(const std::string& id) {
        return count("SELECT COUNT(*) FROM friend_requests WHERE to_id = ?1", id);
    }
    std::vector<std::string> friendIds() {
        std::vector<std::string> out;
        for (const auto& r :
             s_.query("SELECT friend_id FROM friend_links WHERE character_id = ?1 ORDER BY since, friend_id", {ch_.id}))
            out.push_back(r.text(0));
        return out;
    }

    // Today's gifts between the sender and a friend.
    struct Gifts {
        bool sent = false, waiting = false, collected = false;
    };
    Gifts gifts(const std::string& friendId) {
        Gifts g;
        g.sent = !s_.query("SELECT 1 FROM friend_gifts WHERE giver = ?1 AND receiver = ?2 AND day = ?3",
                           {ch_.id, friendId, today_})
                      .empty();
        auto in = s_.query("SELECT collected FROM friend_gifts WHERE giver = ?1 AND receiver = ?2 AND day = ?3",
                           {friendId, ch_.id, today_});
        // The table's key allows one row per giver, receiver and day, so waiting and collected are
        // never both set.
        if (!in.empty()) (in[0].integer(0) != 0 ? g.collected : g.waiting) = true;
        return g;
    }
    static int state(const Gifts& g) {
        // 0: no gift either way; 1: the sender's gift is out; 2: the friend's gift waits; 3: it
        // waits and the sender's is out; 4: the friend's gift is collected. State 4 does not tell
        // whether the sender's own gift went out, so sendToAll has to look at sent instead.
        if (g.collected) return 4;
        if (g.waiting) return g.sent ? 3 : 2;
        return g.sent ? 1 : 0;
    }
    std::int64_t collectedToday() {
        auto rows = s_.query("SELECT COUNT(*) FROM friend_gifts WHERE receiver = ?1 AND day = ?2 AND collected = 1",
                             {ch_.id, today_});
        return rows.empty() ? 0 : rows[0].integer(0);
    }
    std::int64_t collectLimit() {
        auto rows = s_.query("SELECT vip_level FROM hero_accounts WHERE character_id = ?1", {ch_.id});
        std::int64_t vip = rows.empty() ? 0 : rows[0].integer(0);
        // The row number is the VIP level plus one: VIP 0, also used when there is no account row,
        // reads row 1, and VIP 3 reads row 4.
        return heroes::num(heroes::table("DB_vip").row(vip + 1), "friend_times");
    }

    void send(const std::string& friendId) {
        // Callers must have seen sent as false first: the primary key has room for one gift per
        // giver, receiver and day.
        s_.exec("INSERT INTO friend_gifts (giver, receiver, day, collected) VALUES (?1, ?2, ?3, 0)",
                {ch_.id, friendId, today_});
    }
    // Collects the friend's waiting gift: its stamina, or 465 once today's collections are used up.
    std::int64_t collect(const std::string& friendId) {
        // The limit counts gifts, not stamina. With a limit of 5, a gift passes while 4 are
        // collected and is refused once 5 are.
        if (collectedToday() >= collectLimit()) throw Refusal{result::kGiftedStrengthUsedUp};
        s_.exec("UPDATE friend_gifts SET collected = 1 WHERE giver = ?1 AND receiver = ?2 AND day = ?3",
                {friendId, ch_.id, today_});
        // Changes the character in memory only. No statement here stores the energy, so it lasts
        // only if the character is saved after the handler.
        ch_.energy += int(kGiftStrength);
        return kGiftStrength;
    }

    // 280001: friends in the order they became friends, requests oldest first.
    json list() {
        json friendRows = json::array(), requestRows = json::array();
        for (const auto& id : friendIds()) {
            json row = person(id);
            // A link whose character row is gone is left out of the reply, though friendCount
            // still counts it.
            if (row.empty()) continue;
            row.push_back(state(gifts(id)));
            friendRows.push_back(std::move(row));
        }
        for (const auto& r :
             s_.query("SELECT from_id FROM friend_requests WHERE to_id = ?1 ORDER BY sent, from_id", {ch_.id})) {
            json row = person(r.text(0));
            if (!row.empty()) requestRows.push_back(std::move(row));
        }
        return json{
            {"result", 0},
            {"data", {{"friend_list", friendRows}, {"request_list", requestRows}, {"energy_count", collectedToday()}}}};
    }

    // 280002: what the friendship's state offers: send (0), collect and send (2), collect (3).
    json gift(const std::string& friendId) {
        if (!friends(ch_.id, friendId)) throw Refusal{result::kNotFriends};
        Gifts g = gifts(friendId);
        std::int64_t energy = 0;
        switch (state(g)) {
            case 0: send(friendId); break;
            case 2:
                // Collecting comes first: at today's limit it throws, and then no gift is sent
                // back either.
                energy = collect(friendId);
                send(friendId);
                break;
            case 3: energy = collect(friendId); break;
            default: throw Refusal{result::kParameterError};  // nothing left to do today
        }
        // The state is read again after the changes: 0 has become 1, while 2 and 3 have become 4.
        // energy_count is the number of gifts collected today, not an amount of stamina.
        return json{
            {"result", 0},
            {"data", {{"status", state(gifts(friendId))}, {"energy_get", energy}, {"energy_count", collectedToday()}}}};
    }

    // 280003: a gift to every friend not yet sent one today.
    json sendToAll() {
        // The sent test keeps a second call on the same day from inserting a duplicate. With no
        // friends, or none left to send to, the answer is still 0.
        for (const auto& id : friendIds())
            if (!gifts(id).sent) send(id);
        return json{{"result", 0}};
    }

    // 280004: every waiting gift collected, in friend order, as far as today's collections go; none
    // waiting, or none left to collect, is refused.
    json collectAll() {
        json rows = json::array();
        std::int64_t energy = 0;
        bool waiting = false;
        for (const auto& id : friendIds()) {
            if (!gifts(id).waiting) continue;
            waiting = true;
            // Stops before collect can throw, since a refusal would undo the gifts already
            // collected. With three waiting and two collections left, two rows are returned and
            // the third gift stays waiting. The waiting flag is set before this test so that the
            // refusals below can tell "nothing waits" from "nothing may be collected".
            if (collectedToday() >= collectLimit()) break;
            energy += collect(id);
            rows.push_back(json::array({std::stoll(id), state(gifts(id))}));
        }
        if (!waiting) throw Refusal{result::kParameterError};
        if (rows.empty()) throw Refusal{result::kGiftedStrengthUsedUp};
        return json{{"result", 0},
                    {"data", {{"friend_list", rows}, {"energy_get", energy}, {"energy_count", collectedToday()}}}};
    }

    // 280005
    json agree(const std::string& from) {
        if (s_.query("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2", {from, ch_.id}).empty())
            throw Refusal{result::kNotInFriendRequests};
        // If the two are already friends, the limits and the insert are skipped and the request is
        // just cleared.
        if (!friends(ch_.id, from)) {
            if (friendCount(ch_.id) >= kMaxFriends) throw Refusal{result::kFriendListFull};
            if (friendCount(from) >= kMaxFriends) throw Refusal{result::kOtherFriendListFull};
            // One statement writes both directions, which the other queries rely on: characters 5
            // and 9 get the rows (5, 9) and (9, 5).
            s_.exec("INSERT INTO friend_links (character_id, friend_id, since) VALUES (?1, ?2, ?3), (?2, ?1, ?3)",
                    {ch_.id, from, now_});
        }
        // Clears requests both ways, as invite lets two characters each ask the other. A leftover
        // one would keep filling a place in the request box.
        s_.exec("DELETE FROM friend_requests WHERE (from_id = ?1 AND to_id = ?2) OR (from_id = ?2 AND to_id = ?1)",
                {from, ch_.id});
        return json{{"result", 0}};
    }

    // 280006
    json refuse(const std::string& from) {
        // The row count of the DELETE doubles as the existence test. Unlike agree, this leaves a
        // request from the sender to the other character in place.
        if (s_.exec("DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2", {from, ch_.id}) == 0)
            throw Refusal{result::kNotInFriendRequests};
        return json{{"result", 0}};
    }

    // 280007
    json remove(const std::string& friendId) {
        // Deletes both directions of the link but no gifts. A gift collected today still counts
        // against the limit, and a waiting one cannot be collected unless the two become friends
        // again that day.
        if (s_.exec("DELETE FROM friend_links WHERE (character_id = ?1 AND friend_id = ?2) OR (character_id = ?2 AND "
                    "friend_id = ?1)",
                    {ch_.id, friendId}) == 0)
            throw Refusal{result::kNotFriends};
        return json{{"result", 0}};
    }

    // [id, level, name, head, VIP level, invited, request box full] of a candidate.
    json candidate(const std::string& id) {
        // The ids come from queries on characters, so person gives its five entries and the two
        // flags land at positions 5 and 6.
        json row = person(id);
        bool invited =
            !s_.query("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2", {ch_.id, id}).empty();
        row.push_back(invited ? 1 : 0);
        row.push_back(waitingFor(id) >= kMaxRequests ? 1 : 0);
        return row;
    }

    // Characters of this server that are neither the sender nor its friends.
    static constexpr const char* kStrangers =
        "SELECT character_id FROM characters c WHERE server_id = ?1 AND character_id <> ?2 AND NOT EXISTS "
        "(SELECT 1 FROM friend_links f WHERE f.character_id = ?2 AND f.friend_id = c.character_id)";

    // 280008: the characters closest in level first.
    json recommend() {
        json rows = json::array();
        // kStrangers already uses ?1 and ?2, so the added clauses go on from ?3. For a sender of
        // level 30, levels 29 and 31 tie at distance 1 and character_id decides.
        for (const auto& r : s_.query(std::string(kStrangers) + " ORDER BY ABS(level - ?3), character_id LIMIT ?4",
                                      {std::int64_t(server_), ch_.id, std::int64_t(ch_.level), kRecommended}))
            rows.push_back(candidate(r.text(0)));
        return json{{"result", 0}, {"data_list", rows}};
    }

    // 280009: a request waits for the other character once; answered again without a second one.
    json invite(const std::string& to) {
        if (friends(ch_.id, to)) throw Refusal{result::kParameterError};
        // Comes before the limits, so repeating an invite succeeds even if a list or the request
        // box has filled up since, and the other character is not notified again.
        if (!s_.query("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2", {ch_.id, to}).empty())
            return json{{"result", 0}};
        if (waitingFor(to) >= kMaxRequests) throw Refusal{result::kFriendRequestLimit};
        if (friendCount(ch_.id) >= kMaxFriends) throw Refusal{result::kFriendListFull};
        if (friendCount(to) >= kMaxFriends) throw Refusal{result::kOtherFriendListFull};
        s_.exec("INSERT INTO friend_requests (from_id, to_id, sent) VALUES (?1, ?2, ?3)", {ch_.id, to, now_});
        home::notify(s_, to, 4);
        return json{{"result", 0}};
    }

    // 280010: names holding the text, the exact name first.
    json search(const json& body) {
        // For a body that is not an object, find returns end, so it is refused here along with a
        // missing, non-text or empty name.
        auto it = body.find("find_name");
        if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            throw Refusal{result::kParameterError};
        const std::string& name = it->get_ref<const std::string&>();
        json rows = json::array();
        // "name <> ?3" is 0 for the exact name and 1 for the rest, which sorts the exact one
        // first. instr looks for plain text, so % and _ are not wildcards. Friends are included
        // here, unlike in recommend.
        for (const auto& r : s_.query("SELECT character_id FROM characters WHERE server_id = ?1 AND character_id <> ?2 "
                                      "AND instr(name, ?3) > 0 ORDER BY name <> ?3, character_id LIMIT ?4",
                                      {std::int64_t(server_), ch_.id, name, kFound}))
            rows.push_back(candidate(r.text(0)));
        return json{{"result", 0}, {"data_list", rows}};
    }

    // 280011: a friend's profile with its team and cheer heroes.
    json detail(const std::string& friendId) {
        if (!friends(ch_.id, friendId)) throw Refusal{result::kNotFriends};
        // No test for an empty row is needed before p is indexed: other has already found this
        // character in the same request.
        json p = person(friendId);
        auto team = heroes::arenaTeam(s_, friendId);
        // A friend without an arena row is reported with rank 0.
        auto rank = s_.query("SELECT rank FROM arena_players WHERE character_id = ?1", {friendId});
        return json{{"result", 0},
                    {"data",
                     {{"char_id", p[0]},
                      {"char_level", p[1]},
                      {"char_name", p[2]},
                      {"icon_id", p[3]},
                      {"vip_level", p[4]},
                      {"fight_values", heroes::teamPower(team)},
                      {"rank", rank.empty() ? 0 : rank[0].integer(0)},
                      {"career_list", team.heroRows},
                      {"partner_list", team.cheer}}}};
    }
};

}  // namespace

bool migrate(Store& store, std::string& error) {
    // The keys carry rules the code depends on: one link per direction, one request per pair and
    // direction, one gift per pair, direction and day. The extra index serves lookups by to_id,
    // which the request key, led by from_id, does not help.
    return store.migrate(
        "friends",
        {"CREATE TABLE friend_links (character_id TEXT NOT NULL, friend_id TEXT NOT NULL, since INTEGER NOT NULL, "
         "PRIMARY KEY (character_id, friend_id));"
         "CREATE TABLE friend_requests (from_id TEXT NOT NULL, to_id TEXT NOT NULL, sent INTEGER NOT NULL, "
         "PRIMARY KEY (from_id, to_id));"
         "CREATE INDEX friend_requests_to ON friend_requests (to_id);"
         "CREATE TABLE friend_gifts (giver TEXT NOT NULL, receiver TEXT NOT NULL, day TEXT NOT NULL, collected "
         "INTEGER NOT NULL, PRIMARY KEY (giver, receiver, day));"},
        error);
}

const Feature& feature() {
    // The codes here and the cases in dispatch must stay in step: a code listed without a case is
    // answered with a parameter error. The sessionless list keeps its empty default, so each of
    // these requests needs a game session.
    static const Feature f{"friends",
                           migrate,
                           {request::codeOf(g_C2G_REQ_FIREND_LIST), request::codeOf(g_C2G_REQ_FIREND_GET_AND_SEND),
                            request::codeOf(g_C2G_REQ_FIREND_SEND_TO_ALL), request::codeOf(g_C2G_REQ_FIREND_GET_ALL),
                            request::codeOf(g_C2G_REQ_FIREND_ADD), request::codeOf(g_C2G_REQ_FIREND_REJECT),
                            request::codeOf(g_C2G_REQ_FIREND_DELETE), request::codeOf(g_C2G_REQ_FIREND_RECOMMEND_LIST),
                            request::codeOf(g_C2G_REQ_FIREND_INVITE), request::codeOf(g_C2G_REQ_FIREND_SEARCH),
                            request::codeOf(g_C2G_REQ_FIREND_VIEW_INFO)},
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return friends::handle(ctx.code, ctx.players.store(), ch, ctx.players.serverId(),
                                                      ctx.body, ctx.now);
                           })};
    return f;
}

json handle(int code, Store& store, heroes::Character& character, int serverId, const json& body, std::int64_t now) {
    // Friends is built and run inside the callback, so a Refusal from its operations is thrown
    // within refusable.
    return heroes::refusable(store, character,
                             [&] { return Friends(store, character, serverId, now).dispatch(code, body); });
}

std::int64_t tipsValue(Store& store, const std::string& characterId) {
    // The same count as Friends::waitingFor, for callers that have only a store and an id; a
    // change to what counts as waiting belongs in both.
    auto rows = store.query("SELECT COUNT(*) FROM friend_requests WHERE to_id = ?1", {characterId});
    return rows.empty() ? 0 : rows[0].integer(0);
}

}  // namespace standin::friends
