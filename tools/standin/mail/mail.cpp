/*
 * Answers the four mail requests and lets the server put mails into a character's box. handle()
 * builds a Mail for one request and runs it under heroes::refusable; the steps give up by throwing
 * a Refusal. A row turns from unread to read when it is opened or claimed, and its claimed flag is
 * set once the attachments have been granted. send() adds rows and tipsValue() counts them without
 * going through Mail.
 */
#include "standin/mail/mail.h"

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"
#include "standin/home/home.h"

namespace standin::mail {

namespace {

using fields::fail;
using fields::need;
using fields::Refusal;
using nlohmann::json;

constexpr std::int64_t kUnread = 1, kRead = 2;

// Ids 1 to 8 except 7 are accepted without a table row; any other id, 7 included, must be in
// DB_item.
bool knownReward(std::int64_t id) { return (id >= 1 && id <= 8 && id != 7) || heroes::table("DB_item").row(id); }

// Text that is not a JSON array gives an empty list instead of an exception, since parse() is told
// not to throw. Elements that are not a pair of integers are skipped: [[1,500],[3]] yields only
// (1,500).
std::vector<std::pair<std::int64_t, std::int64_t>> attachmentsOf(const std::string& text) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    json j = json::parse(text, nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& a : j)
        if (a.is_array() && a.size() == 2 && a[0].is_number_integer() && a[1].is_number_integer())
            out.emplace_back(a[0].get<std::int64_t>(), a[1].get<std::int64_t>());
    return out;
}

// Keeps references to the store and the character, so it must not outlive the request it is made
// for.
class Mail {
public:
    Mail(Store& s, heroes::Character& ch, std::int64_t now) : s_(s), ch_(ch), now_(now) {}

    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_NEW_MAIL_NOTICE): return notice();
            case request::codeOf(g_C2G_REQ_GET_MAIL_LAIST): return list();
            case request::codeOf(g_C2G_REQ_READ_MAIL): return read(need(body, "mail_id"));
            case request::codeOf(g_C2G_REQ_GET_MAIL_ATTACH): return claim(need(body, "mail_id"));
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    std::int64_t now_;

    // The sender's own mail of that id; another character's mail is as good as none.
    Row mine(std::int64_t id) {
        // read() and claim() pick these columns by position, 4 being the attachments and 6 the
        // claimed flag, so a change of order here must reach them too.
        auto rows = s_.query(
            "SELECT id, title, content, sent, attachments, status, claimed FROM mails WHERE id = ?1 AND "
            "character_id = ?2",
            {id, ch_.id});
        if (rows.empty()) throw Refusal{result::kParameterError};
        return rows[0];
    }

    // 180001: the number of unread mails.
    json notice() {
        auto rows = s_.query("SELECT COUNT(*) FROM mails WHERE character_id = ?1 AND status = ?2", {ch_.id, kUnread});
        return json{{"result", 0}, {"data", {{"count", rows.empty() ? 0 : rows[0].integer(0)}}}};
    }

    // 180002: the newest first; a mail whose attachments were claimed has left the box.
    json list() {
        json rows = json::array();
        for (const auto& r : s_.query("SELECT id, status, sent, attachments, title, claimed FROM mails WHERE "
                                      "character_id = ?1 ORDER BY sent DESC, id DESC",
                                      {ch_.id})) {
            // The positions differ from mine(): here 3 is the attachments and 5 the claimed flag.
            // A mail without attachments stays listed whatever its flag.
            bool attached = !attachmentsOf(r.text(3)).empty();
            if (attached && r.integer(5) != 0) continue;
            rows.push_back(json::array({r.integer(0), r.integer(1), r.integer(2), attached ? 1 : 0, r.text(4)}));
        }
        return json{{"result", 0}, {"data_list", rows}};
    }

    // 180003: [id, text, sent, title, attachments still to claim]; the mail is read from now on.
    json read(std::int64_t id) {
        Row m = mine(id);
        json attachments = json::array();
        if (m.integer(6) == 0)
            for (auto [item, n] : attachmentsOf(m.text(4))) attachments.push_back(json::array({item, n}));
        // The id alone is enough here because mine() has already refused another character's mail.
        s_.exec("UPDATE mails SET status = ?2 WHERE id = ?1", {id, kRead});
        return json{{"result", 0},
                    {"data_list", json::array({m.integer(0), m.text(2), m.integer(3), m.text(1), attachments})}};
    }

    // 180004: the attachments credited, once (304 after that).
    json claim(std::int64_t id) {
        Row m = mine(id);
        auto attachments = attachmentsOf(m.text(4));
        // Tested before the claimed flag, so a mail with nothing attached gets the parameter error
        // and never 304.
        if (attachments.empty()) throw Refusal{result::kParameterError};
        if (m.integer(6) != 0) throw Refusal{result::kAttachmentClaimed};
        heroes::Grant grant;
        grant.rewards = attachments;
        auto granted = heroes::applyGrant(s_, ch_, grant, now_);
        // A refused grant leaves before the update below, so the mail is not marked as claimed and
        // can be tried again.
        if (granted.refusal != 0) throw Refusal{granted.refusal};
        s_.exec("UPDATE mails SET claimed = 1, status = ?2 WHERE id = ?1", {id, kRead});
        return json{{"result", 0}, {"data", {{"money_list", granted.moneyList}, {"item_list", granted.itemList}}}};
    }
};

}  // namespace

bool migrate(Store& store, std::string& error) {
    return store.migrate("mail",
                         {"CREATE TABLE mails (id INTEGER PRIMARY KEY AUTOINCREMENT, character_id TEXT NOT NULL, title "
                          "TEXT NOT NULL, content TEXT NOT NULL, sent INTEGER NOT NULL, attachments TEXT NOT NULL, "
                          "status INTEGER NOT NULL, claimed INTEGER NOT NULL);"
                          "CREATE INDEX mails_character ON mails (character_id);"},
                         error);
}

const Feature& feature() {
    static const Feature f{"mail",
                           migrate,
                           {request::codeOf(g_C2G_REQ_NEW_MAIL_NOTICE), request::codeOf(g_C2G_REQ_GET_MAIL_LAIST),
                            request::codeOf(g_C2G_REQ_READ_MAIL), request::codeOf(g_C2G_REQ_GET_MAIL_ATTACH)},
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return mail::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
                           })};
    return f;
}

json handle(int code, Store& store, heroes::Character& character, const json& body, std::int64_t now) {
    return heroes::refusable(store, character, [&] { return Mail(store, character, now).dispatch(code, body); });
}

std::int64_t send(Store& store, const std::string& characterId, const std::string& title, const std::string& content,
                  const std::vector<std::pair<std::int64_t, std::int64_t>>& attachments, std::int64_t now) {
    // This check and the one on the attachments come before the insert, so a refusal leaves
    // neither a mail nor a notice.
    if (store.query("SELECT 1 FROM characters WHERE character_id = ?1", {characterId}).empty()) return 0;
    json list = json::array();
    for (auto [id, n] : attachments) {
        if (!knownReward(id) || n <= 0 || n > fields::kMaxBodyNumber) return 0;
        list.push_back(json::array({id, n}));
    }
    store.exec(
        "INSERT INTO mails (character_id, title, content, sent, attachments, status, claimed) VALUES "
        "(?1, ?2, ?3, ?4, ?5, ?6, 0)",
        {characterId, title, content, now, list.dump(), kUnread});
    // Read before notify(), which writes to the same store and could change the last insert id.
    std::int64_t id = store.lastInsertId();
    home::notify(store, characterId, 1);
    return id;
}

std::int64_t tipsValue(Store& store, const std::string& characterId) {
    // A mail both unread and unclaimed counts once. The comparison with '[]' is on the stored
    // text: that is what dump() in send() writes for an empty list, so the two must keep the same
    // spelling.
    auto rows = store.query(
        "SELECT COUNT(*) FROM mails WHERE character_id = ?1 AND (status = ?2 OR (claimed = 0 AND attachments <> '[]'))",
        {characterId, kUnread});
    return rows.empty() ? 0 : rows[0].integer(0);
}

}  // namespace standin::mail
