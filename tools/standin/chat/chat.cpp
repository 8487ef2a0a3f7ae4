/*
 * Answers the four chat requests against three store tables. The handler in `feature` passes a
 * request to `handle`, which builds a `Chat` for that one call, and `dispatch` picks reading,
 * counting or sending by code. Reading and sending meet only in the tables: `say` appends to
 * chat_lines, `lines` reads back what lies past the character's mark in chat_seen and moves that
 * mark. Line ids are the shared clock, one increasing sequence for both channels. Refusals leave
 * as a thrown `Refusal`, or as a `fail` reply for an unknown code.
 */
#include "standin/chat/chat.h"

#include "game/common/textInput.h"
#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/socialLimits.h"
#include "standin/family/family.h"
#include "standin/feature.h"
#include "standin/fields.h"

namespace standin::chat {

namespace {

using fields::fail;
using fields::need;
using fields::Refusal;
using nlohmann::json;

using family::familyOf;

class Chat {
public:
    // `today_` is worked out once from `now`, so the count that sets the price and the count
    // written afterwards belong to the same day even when a request falls at midnight.
    Chat(Store& s, heroes::Character& ch, int serverId, std::int64_t now)
        : s_(s), ch_(ch), server_(serverId), now_(now), today_(fields::localDate(now)) {}

    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_CHAT_REFRASH): return lines(false);
            case request::codeOf(g_C2G_REQ_CHAT_HISTORY): return lines(true);
            case request::codeOf(g_C2G_REQ_CHAT_INFO): return json{{"result", 0}, {"data", {{"send_count", sent()}}}};
            case request::codeOf(g_C2G_REQ_CHAT_START): return say(body);
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    int server_;
    std::int64_t now_;
    std::string today_;

    // A row left from an earlier day doesn't match the day in the query and reads as 0, so the
    // daily count needs no reset job.
    std::int64_t sent() {
        auto rows = s_.query("SELECT count FROM chat_counts WHERE character_id = ?1 AND day = ?2", {ch_.id, today_});
        return rows.empty() ? 0 : rows[0].integer(0);
    }

    // Relies on the column order of `kColumns` in `lines`: the id in column 0 is left out, and the
    // client gets channel, sender, head, name, level, text and time by position. Changing either
    // order alone would shift the fields.
    static json row(const Row& r) {
        return json::array(
            {r.integer(1), r.integer(2), r.integer(3), r.text(4), r.integer(5), r.text(6), r.integer(7)});
    }

    // 160002: the last lines of the world and of the character's family, oldest first; 160001: the
    // lines since the character was last given any.
    json lines(bool history) {
        auto family = familyOf(s_, ch_.id);
        std::int64_t seen = 0;
        if (!history) {
            auto rows = s_.query("SELECT last_id FROM chat_seen WHERE character_id = ?1", {ch_.id});
            seen = rows.empty() ? 0 : rows[0].integer(0);
        }
        constexpr const char* kColumns =
            "SELECT id, channel, sender_id, head, name, level, text, sent FROM chat_lines ";
        // Descending order makes the limit keep the latest lines. With 80 unread world lines a
        // refresh gives the newest 50, and the mark then moves past the other 30, which only the
        // history could still show.
        auto world = s_.query(
            std::string(kColumns) + "WHERE server_id = ?1 AND channel = ?2 AND id > ?3 ORDER BY id DESC LIMIT ?4",
            {std::int64_t(server_), std::int64_t(g_ChatType_World), seen, kHistoryLines});
        // Stays empty for a character without a family, who then gets world lines alone.
        std::vector<Row> own;
        if (family)
            own = s_.query(std::string(kColumns) +
                               "WHERE server_id = ?1 AND channel = ?2 AND family_id = ?3 AND id > ?4 ORDER BY id DESC "
                               "LIMIT ?5",
                           {std::int64_t(server_), std::int64_t(g_ChatType_Famliy), *family, seen, kHistoryLines});
        json out = json::array();
        std::int64_t newest = seen;
        // Walks each list backwards to turn newest-first into oldest-first. The channels are not
        // merged by time: the world lines come first, then the family's.
        for (const auto* list : {&world, &own})
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                out.push_back(row(*it));
                newest = std::max(newest, it->integer(0));
            }
        // A history moves the mark to the server's highest id, whichever channel or family that
        // line belongs to, so the next refresh gives only lines written after it. On a server with
        // no lines the mark becomes 0.
        if (history) {
            auto last =
                s_.query("SELECT COALESCE(MAX(id), 0) FROM chat_lines WHERE server_id = ?1", {std::int64_t(server_)});
            newest = last.empty() ? 0 : last[0].integer(0);
        }
        // Written even when nothing was given. `say` leaves this mark alone, so a sender gets its
        // own line back with the next refresh.
        s_.exec(
            "INSERT INTO chat_seen (character_id, last_id) VALUES (?1, ?2) ON CONFLICT (character_id) DO UPDATE SET "
            "last_id = excluded.last_id",
            {ch_.id, newest});
        return json{{"result", 0}, {"data", {{"chat_list", out}}}};
    }

    // 160004
    json say(const json& body) {
        // Every check comes before the first write: text, channel, family, then cost. The type
        // test must precede `get`, which throws a JSON error on a value that isn't a string.
        auto message = body.find("message");
        if (message == body.end() || !message->is_string()) throw Refusal{result::kParameterError};
        auto typed = textInput::check(message->get<std::string>(), g_Chat_MaxChars);
        if (typed.problem != textInput::Problem::none) throw Refusal{result::kParameterError};
        std::int64_t channel = need(body, "chat_type"), cost = need(body, "cost");
        std::optional<std::int64_t> family;
        if (channel == g_ChatType_Famliy) {
            family = familyOf(s_, ch_.id);
            if (!family) throw Refusal{result::kNoFamily};
        } else if (channel != g_ChatType_World) {
            throw Refusal{result::kParameterError};
        }
        // The price depends on the lines sent before this one, so the day's first world line is
        // priced with a count of 0.
        std::int64_t count = sent(), price = chatCost(int(channel), count);
        // For a price of 10, a stated cost of 0 gets `kNoFreeChatLeft` and a stated 5 gets
        // `kWrongDiamondCost`; stating 10 for a free line is a wrong cost too.
        if (cost != price) throw Refusal{cost == 0 ? result::kNoFreeChatLeft : result::kWrongDiamondCost};
        // Payment is a grant of negative diamonds. It precedes the inserts, so a refused payment
        // neither counts nor posts the line.
        if (price > 0) {
            heroes::Grant g;
            g.diamonds = -price;
            auto out = heroes::applyGrant(s_, ch_, g, now_);
            if (out.refusal != 0) throw Refusal{out.refusal};
        }
        // One row per character serves all days: a row holding 7 from yesterday becomes today's
        // with 1, and the next line makes it 2. Family lines don't touch it.
        if (channel == g_ChatType_World)
            s_.exec(
                "INSERT INTO chat_counts (character_id, day, count) VALUES (?1, ?2, 1) ON CONFLICT (character_id) DO "
                "UPDATE SET day = excluded.day, count = CASE WHEN chat_counts.day = excluded.day THEN "
                "chat_counts.count "
                "+ 1 ELSE 1 END",
                {ch_.id, today_});
        // Head, name and level are copied as they are now, so old lines keep the sender's look at
        // that time. World lines carry family id 0. The stored text is the one `textInput::check`
        // returned, not the raw message.
        s_.exec(
            "INSERT INTO chat_lines (server_id, channel, family_id, sender_id, head, name, level, text, sent) VALUES "
            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
            {std::int64_t(server_), channel, family.value_or(0), std::stoll(ch_.id), std::int64_t(ch_.icon), ch_.name,
             std::int64_t(ch_.level), typed.text, now_});
        return json{{"result", 0}};
    }
};

}  // namespace

// AUTOINCREMENT keeps ids from being reused, which the marks in chat_seen depend on. The index
// follows the family query in `lines`: three equal columns, then a range and order on id.
bool migrate(Store& store, std::string& error) {
    return store.migrate(
        "chat",
        {"CREATE TABLE chat_lines (id INTEGER PRIMARY KEY AUTOINCREMENT, server_id INTEGER NOT NULL, channel INTEGER "
         "NOT NULL, family_id INTEGER NOT NULL, sender_id INTEGER NOT NULL, head INTEGER NOT NULL, name TEXT NOT NULL, "
         "level INTEGER NOT NULL, text TEXT NOT NULL, sent INTEGER NOT NULL);"
         "CREATE INDEX chat_lines_channel ON chat_lines (server_id, channel, family_id, id);"
         "CREATE TABLE chat_counts (character_id TEXT PRIMARY KEY, day TEXT NOT NULL, count INTEGER NOT NULL);"
         "CREATE TABLE chat_seen (character_id TEXT PRIMARY KEY, last_id INTEGER NOT NULL);"},
        error);
}

// The codes listed here must stay in step with the switch in `Chat::dispatch`; one listed but not
// handled there is answered with a parameter error.
const Feature& feature() {
    static const Feature f{"chat",
                           migrate,
                           {request::codeOf(g_C2G_REQ_CHAT_REFRASH), request::codeOf(g_C2G_REQ_CHAT_HISTORY),
                            request::codeOf(g_C2G_REQ_CHAT_INFO), request::codeOf(g_C2G_REQ_CHAT_START)},
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return chat::handle(ctx.code, ctx.players.store(), ch, ctx.players.serverId(), ctx.body,
                                                   ctx.now);
                           })};
    return f;
}

json handle(int code, Store& store, heroes::Character& character, int serverId, const json& body, std::int64_t now) {
    return heroes::refusable(store, character,
                             [&] { return Chat(store, character, serverId, now).dispatch(code, body); });
}

}  // namespace standin::chat
