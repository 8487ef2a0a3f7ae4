/*
 * Answers the family requests of one character by turning a request code into checks, a payment
 * where one is due, and writes to the store. Control enters through the handler in feature(), goes
 * to handle(), which builds a Families object for that single request, and dispatch() picks the
 * method for the code. The request methods share the store, the character and one fixed time; they
 * read the state, throw Refusal on a broken rule, and make their family changes only after the
 * checks and the payment have passed. The free functions near the end read membership, level and
 * ranking for other code without needing a Character.
 */
#include "standin/family/family.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/common/textInput.h"
#include "game/define/familyDefine.h"
#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"

namespace standin::family {

namespace {

using fields::localDate;
using fields::need;
using fields::Refusal;
using heroes::num;
using heroes::table;
using heroes::text;
using nlohmann::json;

// Used only while no family is stored; after that create() counts on from the highest id.
constexpr std::int64_t kFirstFamilyId = 10001;
// In seconds, and inclusive: a login 600 seconds ago still counts as online, one 601 seconds ago
// does not.
constexpr std::int64_t kOnlineWindow = 600;
constexpr std::size_t kListRows = 50;
// The item id that donate() looks for in a tier's reward; only this item turns into contribution
// and family experience.
constexpr std::int64_t kFamilyCoin = 8;
// The contribute_type that makes a donation cost diamonds; donate() charges coin for any other
// value.
constexpr std::int64_t kDiamonds = 1;

// A typed family text of the body, trimmed; none when it is empty, not UTF-8, holds a control
// character or is longer than the limit. empty tells which.
std::optional<std::string> familyText(const json& body, const char* key, bool& empty) {
    // A missing or non-string field is a malformed request and throws at once, whereas text that
    // breaks the rules returns none, so that the caller can choose its own refusal code.
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) throw Refusal{result::kParameterError};
    auto checked = textInput::check(it->get<std::string>(), std::size_t(g_Family_Text_MaxLength));
    // Set before the return below, because newName() answers an empty name with a different code
    // from a forbidden one.
    empty = checked.problem == textInput::Problem::empty;
    // The cast matters: where char is signed, the bytes of a multi-byte UTF-8 character are
    // negative and would pass as less than 0x20, so every non-ASCII name would be refused.
    bool control = std::any_of(checked.text.begin(), checked.text.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (checked.problem != textInput::Problem::none || control) return std::nullopt;
    return checked.text;
}

// The privilege columns by title.
bool grants(std::int64_t title, const char* column) {
    // The first row of the title decides, and only the value 1 grants. A title without a row has
    // no privileges.
    for (const auto* r : table("DB_corps_privilege").where("title_id", title)) return num(r, column) == 1;
    return false;
}

// A copy of one family_families row. family() fills it by position, so the order of the fields
// here must stay in step with its column list. Changing a copy stores nothing: donate() has to
// write level and exp back itself.
struct Family {
    std::int64_t id = 0, icon = 0, level = 1, exp = 0;
    std::string name, notice;
};

// A copy of one family_members row, also filled by position. It does not carry the character's id,
// which is why fellowMember() hands that back separately.
struct Member {
    std::int64_t familyId = 0, title = 0, contribution = 0;
};

// Lives for one request. The time is taken once and the local date derived from it, so a request
// that runs across midnight still reads and writes the counters of a single day.
class Families {
public:
    Families(Store& s, int serverId, heroes::Character& ch, std::int64_t now)
        : s_(s), server_(serverId), ch_(ch), now_(now), today_(localDate(now)) {}

    json dispatch(int code, const json& body) {
        // Runs ahead of the request itself, so the member list that info() builds already shows
        // the sender as online.
        s_.exec(
            "INSERT INTO family_seen (character_id, seen) VALUES (?1, ?2) "
            "ON CONFLICT(character_id) DO UPDATE SET seen = ?2",
            {ch_.id, now_});
        // The cases here and the code list in feature() have to be kept in step: a code listed
        // there without a case here ends in the parameter error below.
        switch (code) {
            case request::codeOf(g_C2G_REQ_GET_FAMILY_LIST): return list();
            case request::codeOf(g_C2G_REQ_APPLY_FAMILY): return apply(body);
            case request::codeOf(g_C2G_REQ_CANCEL_APPLY_FAMILY): return cancel(body);
            case request::codeOf(g_C2G_REQ_CREATE_FAMILY): return create(body);
            case request::codeOf(g_C2G_REQ_GET_FAMILY_INFO): return info();
            case request::codeOf(g_C2G_REQ_EXIT_FAMILY): return quit();
            case request::codeOf(g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE): return title(body);
            case request::codeOf(g_C2G_REQ_GET_FAMILY_APPLIER_LIST): return appliers();
            case request::codeOf(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER): return decide(body);
            case request::codeOf(g_C2G_REQ_KICKOFF_FAMILY_MEMBER): return kick(body);
            case request::codeOf(g_C2G_REQ_RESET_FAMILY_NOTICE): return notice(body);
            case request::codeOf(g_C2G_REQ_RESET_FAMILY_ICON): return icon(body);
            case request::codeOf(g_C2G_REQ_RESET_FAMILY_NAME): return rename(body);
            case request::codeOf(g_C2G_REQ_FAMILY_CONTRIBUTE): return donate(body);
            case request::codeOf(g_C2G_REQ_SEARCH_FAMILY): return search(body);
            case request::codeOf(g_C2G_REQ_GET_FAMILY_REWARD): return welfare();
            default: return fields::fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    std::int64_t server_;
    heroes::Character& ch_;
    std::int64_t now_;
    std::string today_;

    // ---- state ----
    std::optional<Family> family(std::int64_t id) {
        // Filtering by server makes a family of another server look nonexistent, so its id can be
        // neither applied to nor acted on from here.
        auto rows = s_.query(
            "SELECT family_id, icon_id, level, exp, name, notice FROM family_families WHERE family_id = ?1 AND "
            "server_id = ?2",
            {id, server_});
        if (rows.empty()) return std::nullopt;
        const Row& r = rows[0];
        return Family{r.integer(0), r.integer(1), r.integer(2), r.integer(3), r.text(4), r.text(5)};
    }
    // Membership is looked up by character alone, with no server filter; the primary key on
    // character_id allows one row at most.
    std::optional<Member> member(const std::string& characterId) {
        auto rows = s_.query("SELECT family_id, title, contribution FROM family_members WHERE character_id = ?1",
                             {characterId});
        if (rows.empty()) return std::nullopt;
        return Member{rows[0].integer(0), rows[0].integer(1), rows[0].integer(2)};
    }
    // The sender's membership and family; 500 when it has none.
    std::pair<Member, Family> mine() {
        // A membership whose family is not found on this server is refused just like no membership
        // at all, so callers can rely on both halves of the pair.
        auto m = member(ch_.id);
        auto f = m ? family(m->familyId) : std::nullopt;
        if (!f) throw Refusal{result::kNoFamily};
        return {*m, *f};
    }
    // The sender's family, when its title grants the column.
    std::pair<Member, Family> mineWith(const char* column) {
        auto mf = mine();
        if (!grants(mf.first.title, column)) throw Refusal{result::kNoPermission};
        return mf;
    }
    std::int64_t memberCount(std::int64_t familyId) {
        // COUNT(*) yields one row even for a family without members, so at(0) always has something
        // to read.
        return s_.query("SELECT COUNT(*) FROM family_members WHERE family_id = ?1", {familyId}).at(0).integer(0);
    }
    // Needs a DB_corps_level row for the level. create() starts a family at 1, and donate() raises
    // it only to a level that has a row.
    static std::int64_t capacity(std::int64_t level) { return num(table("DB_corps_level").row(level), "members"); }
    // Asks about the sender only; decide() checks another character's application with its own
    // query.
    bool applied(std::int64_t familyId) {
        return !s_.query("SELECT 1 FROM family_applications WHERE character_id = ?1 AND family_id = ?2",
                         {ch_.id, familyId})
                    .empty();
    }
    // Zero stands for a character that has never left a family; it lies so far in the past that
    // coolingDown() lets it through.
    std::int64_t exitTime() {
        auto rows = s_.query("SELECT exit_time FROM family_quits WHERE character_id = ?1", {ch_.id});
        return rows.empty() ? 0 : rows[0].integer(0);
    }
    void coolingDown() {
        // Inclusive: when exactly the cooldown has passed the request is still refused, and one
        // second later it is accepted.
        if (now_ - exitTime() <= g_Family_Quit_Cooldown) throw Refusal{result::kLeaveFamilyCooldown};
    }
    void notInAFamily() {
        if (member(ch_.id)) throw Refusal{result::kIllegalRequest};
    }
    // The character must be in no family, since the plain INSERT would clash with the primary key.
    // create() checks this itself. decide() relies on pending applications: apply() accepts only
    // characters without a family, and the DELETE below clears all their applications on joining,
    // so whoever still has one is free to join. Without that DELETE a second family could accept a
    // character who already belongs to the first.
    void join(const std::string& characterId, std::int64_t familyId, std::int64_t title) {
        s_.exec("INSERT INTO family_members (character_id, family_id, title, contribution) VALUES (?1, ?2, ?3, 0)",
                {characterId, familyId, title});
        // A member applies nowhere.
        s_.exec("DELETE FROM family_applications WHERE character_id = ?1", {characterId});
    }
    // Keeps only the latest departure. kick() does not call this, so an expelled member may apply
    // elsewhere at once.
    void leftOfOwnWill(const std::string& characterId) {
        s_.exec(
            "INSERT INTO family_quits (character_id, exit_time) VALUES (?1, ?2) "
            "ON CONFLICT(character_id) DO UPDATE SET exit_time = ?2",
            {characterId, now_});
    }
    // Returns donations first, then welfare claims. A row from another date reads as zeros, so the
    // counters need no reset at midnight; the old row stays until saveDay() overwrites it. They
    // belong to the character, so changing family does not renew them.
    std::pair<std::int64_t, std::int64_t> day() {
        auto rows = s_.query("SELECT day, devotes, rewards FROM family_days WHERE character_id = ?1", {ch_.id});
        if (rows.empty() || rows[0].text(0) != today_) return {0, 0};
        return {rows[0].integer(1), rows[0].integer(2)};
    }
    // Overwrites both counters, so the caller must pass back the one it leaves alone. After one
    // donation and no claim, welfare() saves (1, 1); passing 0 for devotes would allow another
    // donation that day.
    void saveDay(std::int64_t devotes, std::int64_t rewards) {
        s_.exec(
            "INSERT INTO family_days (character_id, day, devotes, rewards) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT(character_id) DO UPDATE SET day = ?2, devotes = ?3, rewards = ?4",
            {ch_.id, today_, devotes, rewards});
    }
    // The name of the body, checked and free on this server.
    std::string newName(const json& body) {
        bool empty = false;
        auto name = familyText(body, "family_name", empty);
        if (!name) throw Refusal{empty ? result::kFamilyNameEmpty : result::kFamilyNameNotAllowed};
        // The check looks at all families of the server, the sender's own included, so renaming a
        // family to its present name is refused as taken. It also keeps the later write from
        // hitting the UNIQUE (server_id, name) constraint.
        if (!s_.query("SELECT 1 FROM family_families WHERE server_id = ?1 AND name = ?2", {server_, *name}).empty())
            throw Refusal{result::kFamilyNameTaken};
        return *name;
    }
    // A price the client names must be the server's.
    static void samePrice(const json& body, std::int64_t price) {
        // A body without a cost passes. The field is only compared, and the amount charged is the
        // server's price either way.
        if (body.contains("cost") && need(body, "cost") != price) throw Refusal{result::kWrongDiamondCost};
    }
    // Settles costs and rewards in one Grant, where a negative amount is a price. A nonzero
    // refusal becomes a throw, so callers pay before their own writes: a shortage then leaves the
    // family tables as they were.
    heroes::Granted pay(const heroes::Grant& g) {
        auto paid = heroes::applyGrant(s_, ch_, g, now_);
        if (paid.refusal) throw Refusal{paid.refusal};
        return paid;
    }

    // Expects the columns family_id, level, name and icon_id in that order. The array adds the
    // number of members and whether the sender has applied, at two more queries a row, so a full
    // list of 50 costs 100 of them.
    json familyRow(const Row& r) {
        std::int64_t id = r.integer(0);
        return json::array({id, r.integer(1), r.text(2), r.integer(3), memberCount(id), applied(id) ? 1 : 0});
    }
    json familyRows(const std::vector<Row>& rows) {
        json out = json::array();
        for (const auto& r : rows) out.push_back(familyRow(r));
        return out;
    }

    // ---- requests ----
    json list() {
        // The highest level comes first, and the id settles ties so that the order stays the same
        // from one request to the next.
        auto rows = s_.query(
            "SELECT family_id, level, name, icon_id FROM family_families WHERE server_id = ?1 "
            "ORDER BY level DESC, family_id LIMIT ?2",
            {server_, std::int64_t(kListRows)});
        return json{{"result", 0}, {"exit_time", exitTime()}, {"data_list", familyRows(rows)}};
    }

    json search(const json& body) {
        // Matches the exact id, so there is one row at most. An unknown id gives an empty list and
        // not a refusal.
        auto rows = s_.query(
            "SELECT family_id, level, name, icon_id FROM family_families WHERE server_id = ?1 AND family_id = ?2",
            {server_, need(body, "family_id")});
        return json{{"result", 0}, {"data_list", familyRows(rows)}};
    }

    json apply(const json& body) {
        notInAFamily();
        coolingDown();
        auto f = family(need(body, "family_id"));
        if (!f) throw Refusal{result::kNoSuchFamily};
        // Has to come before the INSERT, as the primary key allows one application per character
        // and family.
        if (applied(f->id)) throw Refusal{result::kFamilyAppliedAlready};
        // Two separate limits follow: how many applications this character has open, and how many
        // the family has received. Reaching the maximum is enough to be refused.
        if (s_.query("SELECT COUNT(*) FROM family_applications WHERE character_id = ?1", {ch_.id}).at(0).integer(0) >=
            g_Apply_Family_MaxCount)
            throw Refusal{result::kFamilyApplicationLimit};
        if (s_.query("SELECT COUNT(*) FROM family_applications WHERE family_id = ?1", {f->id}).at(0).integer(0) >=
            g_Family_BeApplied_MaxCount)
            throw Refusal{result::kFamilyApplicationsFull};
        // A full family takes no applications, but places can fill up while one is pending, so
        // decide() checks again.
        if (memberCount(f->id) >= capacity(f->level)) throw Refusal{result::kFamilyFull};
        s_.exec("INSERT INTO family_applications (character_id, family_id, applied) VALUES (?1, ?2, ?3)",
                {ch_.id, f->id, now_});
        return json{{"result", 0}};
    }

    // Withdrawing is never held by the cooldown: it only takes an application back.
    json cancel(const json& body) {
        std::int64_t id = need(body, "family_id");
        if (!applied(id)) throw Refusal{result::kNotInApplications};
        s_.exec("DELETE FROM family_applications WHERE character_id = ?1 AND family_id = ?2", {ch_.id, id});
        return json{{"result", 0}};
    }

    json create(const json& body) {
        notInAFamily();
        coolingDown();
        std::int64_t iconId = need(body, "icon_id");
        const json* head = table("DB_corps_head").row(iconId);
        // A new family starts at level 1, so only icons open at that level are accepted; icon()
        // allows more as the family grows.
        if (!head || num(head, "level") > 1) throw Refusal{result::kParameterError};
        std::string name = newName(body);
        samePrice(body, g_Create_Family_Cost);
        heroes::Grant cost;
        // Negative because a Grant adds its amounts. The payment follows all checks and precedes
        // the INSERT, so a founder short of diamonds creates nothing.
        cost.diamonds = -g_Create_Family_Cost;
        pay(cost);
        // The maximum is taken over all servers because family_id is the primary key of the whole
        // table. With no families MAX is NULL and the result is 10001; with 10007 as the highest
        // it is 10008. If 10007 is dissolved and 10006 becomes the highest, 10007 is given out
        // again, so quit() must leave no members or applications behind under an old id.
        std::int64_t id =
            s_.query("SELECT COALESCE(MAX(family_id) + 1, ?1) FROM family_families", {kFirstFamilyId}).at(0).integer(0);
        s_.exec(
            "INSERT INTO family_families (family_id, server_id, name, icon_id, level, exp, notice) VALUES (?1, ?2, ?3, "
            "?4, 1, 0, '')",
            {id, server_, name, iconId});
        // Also drops the applications the founder still had open with other families.
        join(ch_.id, id, g_Family_PrivilegeId_Leader);
        return json{{"result", 0}, {"data", {{"true_money", heroes::account(s_, ch_, now_).diamonds}}}};
    }

    json info() {
        auto [me, f] = mine();
        auto [devotes, rewards] = day();
        json members = json::array();
        // The family tables hold character ids as text while characters holds integers, hence the
        // CAST. COALESCE is needed because SQLite's MAX with several arguments is NULL as soon as
        // one of them is, which would lose the login of a member without a family_seen row. A
        // member without a characters row is left out here, though memberCount() still counts it.
        for (const auto& r :
             s_.query("SELECT c.character_id, c.name, c.level, c.career_id, m.contribution, m.title, "
                      "MAX(c.created, c.last_resume, COALESCE(s.seen, 0)) FROM family_members m "
                      "JOIN characters c ON c.character_id = CAST(m.character_id AS INTEGER) "
                      "LEFT JOIN family_seen s ON s.character_id = m.character_id WHERE m.family_id = ?1",
                      {f.id})) {
            std::int64_t login = r.integer(6);
            // Sent by position: id, name, level, career, contribution, title, online flag, login
            // time.
            members.push_back({r.integer(0), r.text(1), r.integer(2), r.integer(3), r.integer(4), r.integer(5),
                               now_ - login <= kOnlineWindow ? 1 : 0, login});
        }
        return json{{"result", 0},
                    {"data",
                     {{"family_id", f.id},
                      {"family_level", f.level},
                      {"family_exp", f.exp},
                      {"family_name", f.name},
                      {"icon_id", f.icon},
                      {"broadcast", f.notice},
                      {"devote_times", devotes},
                      {"reward_times", rewards},
                      {"member_list", members}}}};
    }

    // A member leaves; the leader's leaving dissolves the family. Only who leaves of their own will
    // waits out the cooldown.
    json quit() {
        auto [me, f] = mine();
        if (me.title == g_Family_PrivilegeId_Leader) {
            // Goes by family and not by character, so that nobody is left in a family that no
            // longer exists. The members' contributions are lost with their rows.
            s_.exec("DELETE FROM family_members WHERE family_id = ?1", {f.id});
            s_.exec("DELETE FROM family_applications WHERE family_id = ?1", {f.id});
            s_.exec("DELETE FROM family_families WHERE family_id = ?1", {f.id});
        } else {
            s_.exec("DELETE FROM family_members WHERE character_id = ?1", {ch_.id});
        }
        // Records the sender alone. When a leader dissolves the family, the other members get no
        // exit time and can join another one immediately.
        leftOfOwnWill(ch_.id);
        return json{{"result", 0}};
    }

    // Another member of the sender's family.
    Member fellowMember(const json& body, const Family& f, std::string& id) {
        // Ids arrive as numbers but are stored as text, so the number is converted before it is
        // compared with the sender's id or looked up. The text goes back through id for the
        // caller's own statements.
        id = std::to_string(need(body, "member_id"));
        if (id == ch_.id) throw Refusal{result::kIllegalRequest};
        auto m = member(id);
        if (!m || m->familyId != f.id) throw Refusal{result::kNotFamilyMember};
        return *m;
    }

    json title(const json& body) {
        auto [me, f] = mine();
        std::int64_t to = need(body, "title_id");
        if (to != g_Family_PrivilegeId_Common && to != g_Family_PrivilegeId_ViceLeader &&
            to != g_Family_PrivilegeId_Leader)
            throw Refusal{result::kParameterError};
        std::string id;
        Member target = fellowMember(body, f, id);
        // Titles are compared as ranks, the larger number being the higher. Holding the privilege
        // is not enough: the target must stand strictly below the sender, so equals cannot change
        // one another. Making someone a common member needs the same privilege as making a vice
        // leader.
        if (!grants(me.title, to == g_Family_PrivilegeId_Leader ? "change_master" : "promote_vicemaster") ||
            target.title >= me.title)
            throw Refusal{result::kNoPermission};
        if (target.title == to) throw Refusal{result::kTitleUnchanged};
        // The target is not among those counted, since an unchanged title was refused just above.
        // With the maximum already reached, one more is refused.
        if (to == g_Family_PrivilegeId_ViceLeader &&
            s_.query("SELECT COUNT(*) FROM family_members WHERE family_id = ?1 AND title = ?2",
                     {f.id, std::int64_t(g_Family_PrivilegeId_ViceLeader)})
                    .at(0)
                    .integer(0) >= g_Family_ViceLeader_MaxCount)
            throw Refusal{result::kOfficerLimit};
        s_.exec("UPDATE family_members SET title = ?2 WHERE character_id = ?1", {id, to});
        // Handing over leadership takes both updates; without this one the family would have two
        // leaders. The former leader becomes a common member, not a vice leader, so the limit on
        // vice leaders is not touched.
        if (to == g_Family_PrivilegeId_Leader)
            s_.exec("UPDATE family_members SET title = ?2 WHERE character_id = ?1",
                    {ch_.id, std::int64_t(g_Family_PrivilegeId_Common)});
        return json{{"result", 0}};
    }

    json appliers() {
        auto [me, f] = mineWith("examine_mambers");
        json rows = json::array();
        // Oldest application first. The CAST bridges text and integer ids as in info().
        for (const auto& r : s_.query("SELECT c.character_id, c.name, c.level, c.career_id FROM family_applications a "
                                      "JOIN characters c ON c.character_id = CAST(a.character_id AS INTEGER) "
                                      "WHERE a.family_id = ?1 ORDER BY a.applied",
                                      {f.id}))
            rows.push_back({r.integer(0), r.text(1), r.integer(2), r.integer(3)});
        return json{{"result", 0}, {"data", {{"member_list", rows}}}};
    }

    json decide(const json& body) {
        auto [me, f] = mineWith("examine_mambers");
        std::string id = std::to_string(need(body, "member_id"));
        std::int64_t agree = need(body, "agree_flag");
        if (agree != 0 && agree != 1) throw Refusal{result::kParameterError};
        // Ties the character to this family: without it an officer could bring in anyone by id,
        // including a member of another family.
        if (s_.query("SELECT 1 FROM family_applications WHERE character_id = ?1 AND family_id = ?2", {id, f.id})
                .empty())
            throw Refusal{result::kNotInApplications};
        // Turned down before the capacity check, so that a full family can still clear its
        // applications. Only the one for this family goes; those to other families stay open.
        if (agree == 0) {
            s_.exec("DELETE FROM family_applications WHERE character_id = ?1 AND family_id = ?2", {id, f.id});
            return json{{"result", 0}};
        }
        if (memberCount(f.id) >= capacity(f.level)) throw Refusal{result::kFamilyFull};
        join(id, f.id, g_Family_PrivilegeId_Common);
        // Works out the last login by the same rule as info(), so both answers agree on who is
        // online. With no characters row the login is 0, which reads as offline.
        auto seen = s_.query(
            "SELECT MAX(c.created, c.last_resume, COALESCE(s.seen, 0)) FROM characters c "
            "LEFT JOIN family_seen s ON s.character_id = ?1 WHERE c.character_id = CAST(?1 AS INTEGER)",
            {id});
        std::int64_t login = seen.empty() ? 0 : seen[0].integer(0);
        return json{{"result", 0},
                    {"data",
                     {{"total_contribution", 0},
                      {"family_exp", f.exp},
                      {"is_online", now_ - login <= kOnlineWindow ? 1 : 0},
                      {"login_time", login}}}};
    }

    json kick(const json& body) {
        auto [me, f] = mineWith("expel_mambers");
        std::string id;
        Member target = fellowMember(body, f, id);
        // An equal or higher title cannot be expelled, whatever the privilege table grants.
        if (target.title >= me.title) throw Refusal{result::kNoPermission};
        // The contribution goes with the row and starts from 0 if the character joins again, while
        // the experience it brought the family stays.
        s_.exec("DELETE FROM family_members WHERE character_id = ?1", {id});
        return json{{"result", 0}, {"data", {{"family_exp", f.exp}}}};
    }

    json notice(const json& body) {
        auto [me, f] = mineWith("reset_broadcast");
        bool empty = false;
        auto text = familyText(body, "broadcast", empty);
        // Empty text is refused with the same code as forbidden text, so a notice can be replaced
        // but not cleared.
        if (!text) throw Refusal{result::kDeclarationNotAllowed};
        s_.exec("UPDATE family_families SET notice = ?2 WHERE family_id = ?1", {f.id, *text});
        return json{{"result", 0}};
    }

    json icon(const json& body) {
        auto [me, f] = mineWith("icon_change");
        std::int64_t iconId = need(body, "icon_id");
        const json* head = table("DB_corps_head").row(iconId);
        // Measured against the family's present level, unlike create(), which allows only level 1
        // icons.
        if (!head || num(head, "level") > f.level) throw Refusal{result::kParameterError};
        s_.exec("UPDATE family_families SET icon_id = ?2 WHERE family_id = ?1", {f.id, iconId});
        return json{{"result", 0}};
    }

    json rename(const json& body) {
        auto [me, f] = mineWith("name_change");
        // Checked before the payment, so a name that is taken or not allowed costs nothing.
        std::string name = newName(body);
        samePrice(body, g_Reset_Family_Name_Cost);
        heroes::Grant cost;
        cost.diamonds = -g_Reset_Family_Name_Cost;
        pay(cost);
        s_.exec("UPDATE family_families SET name = ?2 WHERE family_id = ?1", {f.id, name});
        return json{{"result", 0}, {"data", {{"true_money", heroes::account(s_, ch_, now_).diamonds}}}};
    }

    // Once a day in all: the tier's price in its currency, its gain in family coin to the member's
    // contribution and to the family's experience, which raises the level at each level's target.
    json donate(const json& body) {
        auto [me, f] = mine();
        const json* tier = table("DB_corps_contribute").row(need(body, "level"));
        if (!tier) throw Refusal{result::kParameterError};
        auto [devotes, rewards] = day();
        // The count is shared by all tiers, while the limit is that of the tier chosen now. A tier
        // listing 0 times still allows one: the first donation finds 0 < 1 and passes, the second
        // finds 1 >= 1 and is refused.
        if (devotes >= std::max<std::int64_t>(1, num(tier, "contribute_times"))) throw Refusal{result::kDonatedToday};
        std::int64_t price = num(tier, "contribute_amount");
        samePrice(body, price);
        // Price and reward travel in one Grant, so a donor who cannot pay receives nothing. The
        // conditional below picks the field to charge and assigns the negative price to it.
        heroes::Grant g;
        (num(tier, "contribute_type") == kDiamonds ? g.diamonds : g.coin) = -price;
        std::int64_t gained = 0;
        for (auto [id, count] : fields::itemCounts(text(tier, "reward"))) {
            g.rewards.emplace_back(id, count);
            // Other items of the reward still go to the donor but add nothing to contribution or
            // experience.
            if (id == kFamilyCoin) gained += count;
        }
        auto paid = pay(g);
        f.exp += gained;
        // Experience counts from the start of the present level, so each step subtracts the target
        // and carries the rest. With targets of 100 and 300, a level 1 family at 450 goes to level
        // 2 with 350, then to level 3 with 50. A target of 0 or less stops the loop, which would
        // otherwise climb without spending anything. At the last level with a row the experience
        // simply keeps growing.
        for (const json* row = table("DB_corps_level").row(f.level);
             row && num(row, "value") > 0 && f.exp >= num(row, "value") && table("DB_corps_level").row(f.level + 1);
             row = table("DB_corps_level").row(f.level)) {
            f.exp -= num(row, "value");
            ++f.level;
        }
        // Writes totals computed from the row read at the start, so nothing else may change the
        // family in between; the caller's lock on the store ensures that.
        s_.exec("UPDATE family_families SET level = ?2, exp = ?3 WHERE family_id = ?1", {f.id, f.level, f.exp});
        s_.exec("UPDATE family_members SET contribution = contribution + ?2 WHERE character_id = ?1", {ch_.id, gained});
        saveDay(devotes + 1, rewards);
        // Read after the payment, so the balances sent are the new ones.
        auto acc = heroes::account(s_, ch_, now_);
        return json{{"result", 0},
                    {"data",
                     {{"coin_list", paid.moneyList},
                      {"money", acc.coin},
                      {"true_money", acc.diamonds},
                      {"family_level", f.level},
                      {"family_exp", f.exp}}}};
    }

    // Once a day: the welfare of the family's level.
    json welfare() {
        auto [me, f] = mine();
        auto [devotes, rewards] = day();
        if (rewards >= 1) throw Refusal{result::kWelfareUsedUp};
        const json* row = table("DB_corps_reward").row(f.level);
        // A level without a reward row gets the same answer as a claim already made, and the day's
        // claim is not used up.
        if (!row) throw Refusal{result::kWelfareUsedUp};
        heroes::Grant g;
        for (auto [id, count] : fields::itemCounts(text(row, "reward"))) g.rewards.emplace_back(id, count);
        auto paid = pay(g);
        // Passes the donation count back unchanged, because saveDay() replaces both.
        saveDay(devotes, rewards + 1);
        return json{{"result", 0}, {"coin_list", paid.moneyList}, {"item_list", paid.itemList}};
    }
};

}  // namespace

// Reads the membership row alone, without checking the server or the family's own row.
std::optional<std::int64_t> familyOf(Store& store, const std::string& characterId) {
    auto rows = store.query("SELECT family_id FROM family_members WHERE character_id = ?1", {characterId});
    if (rows.empty()) return std::nullopt;
    return rows[0].integer(0);
}

// The join makes this none also when the family row is missing, a case in which familyOf() would
// still return an id.
std::optional<std::int64_t> familyLevelOf(Store& store, const std::string& characterId) {
    auto rows = store.query(
        "SELECT f.level FROM family_members m JOIN family_families f ON f.family_id = m.family_id "
        "WHERE m.character_id = ?1",
        {characterId});
    if (rows.empty()) return std::nullopt;
    return rows[0].integer(0);
}

std::vector<Standing> board(Store& store, int serverId) {
    std::vector<Standing> out;
    // The LEFT JOIN and COALESCE keep a family without members on the board with a total of 0.
    // Only present members are summed, so a family's total falls when someone leaves or is
    // expelled. The id settles remaining ties.
    for (const auto& r : store.query(
             "SELECT f.family_id, f.level, COALESCE(SUM(m.contribution), 0) AS total, f.name FROM family_families f "
             "LEFT JOIN family_members m ON m.family_id = f.family_id WHERE f.server_id = ?1 "
             "GROUP BY f.family_id ORDER BY f.level DESC, total DESC, f.family_id",
             {std::int64_t(serverId)}))
        out.push_back(Standing{r.integer(0), r.integer(1), r.integer(2), r.text(3)});
    return out;
}

bool migrate(Store& store, std::string& error) {
    // The adjacent literals join into one string, so the list holds a single entry with all the
    // statements. The keys carry rules the code above leans on: one membership per character, one
    // application per character and family, and one name per server.
    return store.migrate(
        "family",
        {"CREATE TABLE family_families (family_id INTEGER PRIMARY KEY, server_id INTEGER NOT NULL, name TEXT NOT "
         "NULL, icon_id INTEGER NOT NULL, level INTEGER NOT NULL, exp INTEGER NOT NULL, notice TEXT NOT NULL, "
         "UNIQUE (server_id, name));"
         "CREATE TABLE family_members (character_id TEXT PRIMARY KEY, family_id INTEGER NOT NULL, title INTEGER NOT "
         "NULL, contribution INTEGER NOT NULL);"
         "CREATE INDEX family_members_family ON family_members (family_id);"
         "CREATE TABLE family_applications (character_id TEXT NOT NULL, family_id INTEGER NOT NULL, applied INTEGER "
         "NOT NULL, PRIMARY KEY (character_id, family_id));"
         "CREATE TABLE family_days (character_id TEXT PRIMARY KEY, day TEXT NOT NULL, devotes INTEGER NOT NULL, "
         "rewards INTEGER NOT NULL);"
         "CREATE TABLE family_quits (character_id TEXT PRIMARY KEY, exit_time INTEGER NOT NULL);"
         "CREATE TABLE family_seen (character_id TEXT PRIMARY KEY, seen INTEGER NOT NULL);"},
        error);
}

const Feature& feature() {
    // Built once, on the first call, and shared by later callers through the reference.
    static const Feature f{"family",
                           migrate,
                           {
                               request::codeOf(g_C2G_REQ_GET_FAMILY_LIST),
                               request::codeOf(g_C2G_REQ_APPLY_FAMILY),
                               request::codeOf(g_C2G_REQ_CANCEL_APPLY_FAMILY),
                               request::codeOf(g_C2G_REQ_CREATE_FAMILY),
                               request::codeOf(g_C2G_REQ_GET_FAMILY_INFO),
                               request::codeOf(g_C2G_REQ_EXIT_FAMILY),
                               request::codeOf(g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE),
                               request::codeOf(g_C2G_REQ_GET_FAMILY_APPLIER_LIST),
                               request::codeOf(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER),
                               request::codeOf(g_C2G_REQ_KICKOFF_FAMILY_MEMBER),
                               request::codeOf(g_C2G_REQ_RESET_FAMILY_NOTICE),
                               request::codeOf(g_C2G_REQ_RESET_FAMILY_ICON),
                               request::codeOf(g_C2G_REQ_RESET_FAMILY_NAME),
                               request::codeOf(g_C2G_REQ_FAMILY_CONTRIBUTE),
                               request::codeOf(g_C2G_REQ_SEARCH_FAMILY),
                               request::codeOf(g_C2G_REQ_GET_FAMILY_REWARD),
                           },
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return family::handle(ctx.code, ctx.players.store(), ctx.players.serverId(), ch,
                                                     ctx.body, ctx.now);
                           })};
    return f;
}

json handle(int code, Store& store, int serverId, heroes::Character& character, const json& body, std::int64_t now) {
    // Dispatching inside the callable given to refusable matters because the methods report a
    // broken rule by throwing Refusal, not through their return value. The Families object is a
    // temporary that ends with the request.
    return heroes::refusable(store, character,
                             [&] { return Families(store, serverId, character, now).dispatch(code, body); });
}

}  // namespace standin::family
