/*
 * Answers activity requests for one character by checking stored progress against the
 * configuration tables, recording the claim and then granting the reward. A request enters through
 * feature(), goes to handle(), and there a short-lived Activities object picks the method by
 * request code. Claims are kept as bit sets in act_days and act_state, and methods refuse by
 * throwing Refusal through heroes::refusable. The reward methods share one order: test the
 * conditions, mark the row as claimed, then pay. The free functions at the end serve callers
 * outside the request path, which need the time table, the recharge record and the counts for the
 * tips.
 */
#include "standin/activities/activities.h"

#include <algorithm>

#include "game/common/serverDay.h"
#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"

namespace standin::activities {

namespace {

using fields::fail;
using fields::need;
using fields::Refusal;
using nlohmann::json;
using Rewards = std::vector<std::pair<std::int64_t, std::int64_t>>;

// timeTable() gives ids 1 to this number, and inWindow() refuses ids outside that range.
constexpr int kActivityCount = 19;
constexpr int kSalesActivity = 8;
// Begin and end sent with each activity row; inWindow() accepts both end values themselves.
constexpr std::int64_t kRunsFrom = 1'700'000'000, kRunsUntil = 4'000'000'000;
// Highest row number a claim set can hold. A table row with a higher id can't be claimed until
// this limit is raised; the sets are 64-bit integers, so there is room above it.
constexpr int kFlags = 32;

// Row numbers start at 1, so row 1 is value 1 and row 3 is value 4. The caller must keep n at 1 or
// more, since a shift by a negative count is undefined.
std::int64_t bit(int n) { return std::int64_t(1) << (n - 1); }
// The range is tested before the shift, so any n may be passed; one outside 1 to kFlags counts as
// not claimed. Callers that go on to set the bit must therefore check the range themselves.
bool flagged(std::int64_t bits, int n) { return n >= 1 && n <= kFlags && (bits & bit(n)) != 0; }

// A reward as items and heroes: "kind|id|count" entries, kind 0 an item, 1 a hero; others skipped.
void kindRewards(const std::string& cell, Rewards& items, std::vector<std::int64_t>& heroes) {
    // Entries are separated by '*': "0|1001|5*1|12|1" adds item 1001 five times and hero 12 once.
    // Results are appended to what the lists already hold, which lets firstRecharge() gather
    // several rows into one grant.
    std::size_t start = 0;
    // The test is <= because a cell ending in '*' leaves start equal to the size; substr accepts
    // that position and gives an empty last entry.
    while (start <= cell.size()) {
        std::size_t end = cell.find('*', start);
        std::string entry = cell.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto f = fields::ids(entry, '|');
        if (f && f->size() == 3) {
            // An entry that doesn't parse, or hasn't exactly three numbers, is passed over without
            // stopping the others. For a hero the count is read but not used.
            if ((*f)[0] == 0) items.emplace_back((*f)[1], (*f)[2]);
            if ((*f)[0] == 1) heroes.push_back((*f)[1]);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// The game day's date, as year x 100 + month and the day of the month.
std::pair<std::int64_t, int> monthAndDay(std::int64_t now) {
    // The date comes from the game day, not straight from the clock, so check-in follows the same
    // day change as the login count. A day in May 2024 gives 202405 and the day of the month.
    auto d = serverDay::dateOf(fields::gameDay(now));
    return {std::int64_t(d.year) * 100 + d.month, d.day};
}

// One act_days row. The -1 in loginLast means no login day has been counted yet, and matches the
// column's default.
struct Days {
    std::int64_t month = 0, checkInBits = 0, loginDays = 0, loginLast = -1, loginBits = 0;
};

// Creates the row on first use, so that r[0] below exists even for a character who never opened
// these activities.
Days loadDays(Store& s, const std::string& id) {
    s.exec("INSERT OR IGNORE INTO act_days (character_id) VALUES (?1)", {id});
    auto r = s.query(
        "SELECT checkin_month, checkin_bits, login_days, login_last_day, login_bits FROM act_days WHERE "
        "character_id = ?1",
        {id});
    // The values fill Days by position, so the SELECT's column order must stay the same as the
    // order of the fields.
    return Days{r[0].integer(0), r[0].integer(1), r[0].integer(2), r[0].integer(3), r[0].integer(4)};
}

// The claimed check-in days of this month (a new month starts with none).
std::int64_t checkInBits(const Days& d, std::int64_t now) {
    // Nothing is reset in the store when the month changes; old bits are just read as 0 until the
    // next checkIn() overwrites them.
    return d.month == monthAndDay(now).first ? d.checkInBits : 0;
}

// Counts rows from id 1 up to the first gap, so the ids must run without holes. loginInfo() uses
// the result as the upper limit of counted days.
int loginDayCount() {
    int n = 0;
    while (heroes::table("DB_seven_day").row(n + 1)) ++n;
    return n;
}

// Handles one request for one character at one moment; it keeps no progress between calls, as
// state() and loadDays() read the store anew.
class Activities {
public:
    Activities(Store& s, heroes::Character& ch, std::int64_t now) : s_(s), ch_(ch), now_(now) {
        // setState() is a plain UPDATE, which would change nothing without this row.
        s_.exec("INSERT OR IGNORE INTO act_state (character_id) VALUES (?1)", {ch_.id});
    }

    // Maps a request code to its method and reads the numeric fields that method needs from the
    // body. A code handled here must also be listed in feature() to be registered for this
    // handler.
    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_AVAILABLE):
                return json{{"result", 0}, {"data_list", timeTable()}};
            case request::codeOf(g_C2G_REQ_CHECKIN_INFO): return checkInInfo();
            case request::codeOf(g_C2G_REQ_CHECKIN_GETREWARD): return checkIn(int(need(body, "day")));
            case request::codeOf(g_C2G_REQ_LOGINREWARD_INFO): return loginInfo();
            case request::codeOf(g_C2G_REQ_LOGINREWARD_GETREWARD): return loginReward(int(need(body, "day")));
            case request::codeOf(g_C2G_REQ_GET_FIRSTRECHARGE_REWARD): return firstRecharge();
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_CHARGE_TOTLE): return data({{"charge_rmb", rechargeTotal()}});
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_CHARGE_SINGLE): return chargeSingle();
            case request::codeOf(g_C2G_REQ_VIPBOX_INFO): return data({{"level_info", state("vip_boxes")}});
            case request::codeOf(g_C2G_REQ_VIPBOX_BUY): return buyBox(int(need(body, "buy_level")), need(body, "cost"));
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_FUND_INFO):
                return data({{"buy_fund", state("fund_bought")}, {"get_info", state("fund_bits")}});
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_BUY_FUND): return buyFund(need(body, "cost"));
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_FUND_GETREWARD):
                return fundReward(int(need(body, "reward_id")));
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_BONUS_INFO):
                return data({{"buy_num", buyers()}, {"get_info", state("bonus_bits")}});
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_BONUS_REWARD): return bonusReward(int(need(body, "reward_id")));
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_INFO): return friendInfo();
            // The code is made from the character id and is not stored; sendCode() takes it apart
            // again by dropping the 'Q'.
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETCODE): return data({{"invite_key", "Q" + ch_.id}});
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_SENDCODE): return sendCode(body);
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETREWARD):
                return inviteReward(int(need(body, "reward_id")));
            case request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_INVITEDLIST): return invitedList();
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    std::int64_t now_;

    // Wraps a method's fields in the success reply; refusals don't come this way but leave as
    // exceptions.
    static json data(json fields) { return json{{"result", 0}, {"data", std::move(fields)}}; }

    // A column name can't be a bound SQL parameter, so it is joined into the text. Callers must
    // pass fixed names written in the code, as they do here, and no request data.
    std::int64_t state(const char* column) {
        auto r = s_.query(std::string("SELECT ") + column + " FROM act_state WHERE character_id = ?1", {ch_.id});
        return r.empty() ? 0 : r[0].integer(0);
    }
    void setState(const char* column, std::int64_t v) {
        s_.exec(std::string("UPDATE act_state SET ") + column + " = ?2 WHERE character_id = ?1", {ch_.id, v});
    }
    // Marks row n of a claimed set, refusing a row already claimed.
    void claim(const char* column, int n) {
        // With bits 5, rows 1 and 3 are claimed: claiming 3 is refused, while claiming 2 stores 7.
        std::int64_t bits = state(column);
        if (flagged(bits, n)) throw Refusal{result::kRewardClaimed};
        // flagged() answers false for a row out of range, so this test is what keeps bit() from
        // being called with such a number.
        if (n < 1 || n > kFlags) throw Refusal{result::kParameterError};
        setState(column, bits | bit(n));
    }

    heroes::AccountView account() { return heroes::account(s_, ch_, now_); }

    // Applies the grant and builds the lists the client uses to update itself. The money list's
    // key differs between requests ("money_list" or "coin_list"), so the caller names it. A
    // refused grant becomes a Refusal, which ends the request before a success reply is built.
    json pay(const heroes::Grant& grant, const char* moneyKey, bool withHeroes) {
        auto granted = heroes::applyGrant(s_, ch_, grant, now_);
        if (granted.refusal != 0) throw Refusal{granted.refusal};
        json d{{moneyKey, granted.moneyList}, {"item_list", granted.itemList}};
        if (withHeroes) d["career_list"] = granted.careerList;
        return d;
    }
    // For cells in the "kind|id|count" form, which may hold heroes; the reply then carries the
    // career list too.
    json payKinds(const std::string& cell) {
        heroes::Grant g;
        kindRewards(cell, g.rewards, g.newHeroes);
        return data(pay(g, "money_list", true));
    }
    // For cells that hold items only, in the form fields::itemCounts() reads.
    json payItems(const std::string& cell, const char* moneyKey) {
        heroes::Grant g;
        g.rewards = fields::itemCounts(cell);
        return data(pay(g, moneyKey, false));
    }

    // ---- Check-in and login reward ----

    json checkInInfo() {
        Days d = loadDays(s_, ch_.id);
        return data({{"now_day", monthAndDay(now_).second}, {"day_info", checkInBits(d, now_)}});
    }

    // Any day of this month up to today can be claimed, so missed days can be made up until the
    // month ends.
    json checkIn(int day) {
        Days d = loadDays(s_, ch_.id);
        auto [month, today] = monthAndDay(now_);
        const json* row = heroes::table("DB_thirty_day").row(day);
        // The table row alone is not enough: the day must also fit the bit set, because bit(day)
        // is used below.
        if (!row || day < 1 || day > kFlags) throw Refusal{result::kNoSuchCheckInDay};
        if (day > today) throw Refusal{result::kConditionNotMet};
        std::int64_t bits = checkInBits(d, now_);
        if (flagged(bits, day)) throw Refusal{result::kCheckInClaimed};
        // Month and bits are written together. If the row holds month 202404 with bits 7 and day 2
        // is claimed in 202405, the bits start from 0 and the row becomes 202405 with bits 2.
        s_.exec("UPDATE act_days SET checkin_month = ?2, checkin_bits = ?3 WHERE character_id = ?1",
                {ch_.id, month, bits | bit(day)});
        heroes::Grant g;
        // The same reward_id column names a hero when is_role is 1 and an item otherwise. A hero
        // is given once, without amount or VIP multiple.
        if (heroes::num(row, "is_role") == 1) {
            g.newHeroes.push_back(heroes::num(row, "reward_id"));
        } else {
            std::int64_t n = heroes::num(row, "amount");
            // An amount of 10 with multiple 2 and vip_limit 3 gives 20 from VIP level 3 upwards
            // and 10 below it.
            if (account().vipLevel >= heroes::num(row, "vip_limit")) n *= heroes::num(row, "multiple");
            g.rewards.emplace_back(heroes::num(row, "reward_id"), n);
        }
        return data(pay(g, "money_list", true));
    }

    // Asking the info on a new game day counts one more login day.
    json loginInfo() {
        Days d = loadDays(s_, ch_.id);
        std::int64_t today = fields::gameDay(now_);
        // The date is only compared for being different, so days needn't follow one another and a
        // missed day resets nothing. Once every table row has been reached, the count and the last
        // day stay as they are.
        if (d.loginLast != today && d.loginDays < loginDayCount()) {
            d.loginDays += 1;
            d.loginLast = today;
            s_.exec("UPDATE act_days SET login_days = ?2, login_last_day = ?3 WHERE character_id = ?1",
                    {ch_.id, d.loginDays, today});
        }
        return data({{"now_day", d.loginDays}, {"day_info", d.loginBits}});
    }

    // The day is a count of login days, not a calendar day. Only loginInfo() raises that count, so
    // on a new day the info must be asked before the next reward can be claimed.
    json loginReward(int day) {
        Days d = loadDays(s_, ch_.id);
        const json* row = heroes::table("DB_seven_day").row(day);
        if (!row || day < 1 || day > kFlags) throw Refusal{result::kParameterError};
        if (day > d.loginDays) throw Refusal{result::kConditionNotMet};
        if (flagged(d.loginBits, day)) throw Refusal{result::kRewardClaimed};
        // Only the bits are written, which leaves the counted days and the last day untouched.
        s_.exec("UPDATE act_days SET login_bits = ?2 WHERE character_id = ?1", {ch_.id, d.loginBits | bit(day)});
        return payKinds(heroes::text(row, "reward"));
    }

    // ---- Recharge activities and VIP boxes ----

    json firstRecharge() {
        auto r = s_.query("SELECT first_recharge FROM home_state WHERE character_id = ?1", {ch_.id});
        std::int64_t st = r.empty() ? 0 : r[0].integer(0);
        if (st == 0) throw Refusal{result::kNotRecharged};
        if (st != 1) throw Refusal{result::kRewardClaimed};
        // Moving from 1 to 2 is what makes a second claim fail the test above.
        s_.exec("UPDATE home_state SET first_recharge = 2 WHERE character_id = ?1", {ch_.id});
        heroes::Grant g;
        // All rows from id 1 to the first missing id are collected and paid as a single grant.
        for (int id = 1; const json* row = heroes::table("DB_first_recharge").row(id); ++id)
            kindRewards(heroes::text(row, "reward"), g.rewards, g.newHeroes);
        return data(pay(g, "money_list", true));
    }

    std::int64_t rechargeTotal() {
        // SUM over no rows gives NULL, which COALESCE turns into 0 for a character without
        // recharges.
        auto r = s_.query("SELECT COALESCE(SUM(diamonds), 0) FROM act_recharges WHERE character_id = ?1", {ch_.id});
        return r.empty() ? 0 : r[0].integer(0);
    }

    // Lists the ids of the table rows, not the tiers, for which at least one recharge is recorded.
    // Repeated recharges of a tier add the id once, and nothing is marked as claimed.
    json chargeSingle() {
        json list = json::array();
        for (int id = 1; const json* row = heroes::table("DB_activity_daily_recharge").row(id); ++id)
            if (!s_.query("SELECT 1 FROM act_recharges WHERE character_id = ?1 AND tier = ?2",
                          {ch_.id, heroes::num(row, "recharge_level")})
                     .empty())
                list.push_back(id);
        return data({{"charge_list", list}});
    }

    // The box number serves three purposes: the table row, the VIP level needed and the bit in
    // vip_boxes. Box 4 thus needs VIP level 4 and can be bought once.
    json buyBox(int box, std::int64_t cost) {
        const json* row = heroes::table("DB_vip_box").row(box);
        if (!row || box > kFlags) throw Refusal{result::kParameterError};
        if (cost != heroes::num(row, "price")) throw Refusal{result::kWrongDiamondCost};
        if (account().vipLevel < box) throw Refusal{result::kVipLevelTooLow};
        claim("vip_boxes", box);
        heroes::Grant g;
        // A negative diamond amount takes the price. Price and contents are in the same grant, so
        // they are accepted or refused by one applyGrant() call.
        g.diamonds = -cost;
        g.rewards = fields::itemCounts(heroes::text(row, "vip"));
        return data(pay(g, "money_list", false));
    }

    // ---- Fund, welfare and invitation ----

    std::int64_t serverOf(const std::string& characterId) {
        auto r = s_.query("SELECT server_id FROM characters WHERE character_id = ?1", {characterId});
        return r.empty() ? 0 : r[0].integer(0);
    }
    // Gives -1 when the character doesn't exist; sendCode() relies on that to recognise an unknown
    // inviter.
    std::int64_t userOf(const std::string& characterId) {
        auto r = s_.query("SELECT user_id FROM characters WHERE character_id = ?1", {characterId});
        return r.empty() ? -1 : r[0].integer(0);
    }

    // Counts the characters on this character's server that bought the fund. The join to
    // characters is needed because act_state holds no server.
    std::int64_t buyers() {
        auto r = s_.query(
            "SELECT COUNT(*) FROM act_state a JOIN characters c ON c.character_id = a.character_id "
            "WHERE a.fund_bought = 1 AND c.server_id = ?1",
            {serverOf(ch_.id)});
        return r.empty() ? 0 : r[0].integer(0);
    }

    // The fund is a plain 0 or 1 column, not a bit set, so claim() isn't used and the test for an
    // earlier purchase is made here.
    json buyFund(std::int64_t cost) {
        if (cost != kFundCost) throw Refusal{result::kWrongDiamondCost};
        if (state("fund_bought") == 1) throw Refusal{result::kFundBought};
        if (account().vipLevel < kFundVipLimit) throw Refusal{result::kVipLevelTooLow};
        setState("fund_bought", 1);
        heroes::Grant g;
        g.diamonds = -cost;
        // The purchase only takes diamonds, and the reply has no lists, so what pay() returns is
        // dropped; a refusal still ends the request.
        pay(g, "coin_list", false);
        return json{{"result", 0}};
    }

    // Needs the fund to be bought and the character's level to reach the row's level; each row can
    // then be claimed once.
    json fundReward(int id) {
        const json* row = heroes::table("DB_activity_fund").row(id);
        if (!row) throw Refusal{result::kParameterError};
        if (state("fund_bought") != 1) throw Refusal{result::kFundNotBought};
        if (ch_.level < heroes::num(row, "level")) throw Refusal{result::kConditionNotMet};
        claim("fund_bits", id);
        return payItems(heroes::text(row, "reward"), "coin_list");
    }

    json bonusReward(int id) {
        const json* row = heroes::table("DB_activity_allfund").row(id);
        if (!row) throw Refusal{result::kParameterError};
        // The condition looks at the whole server's buyers only, so a character who has not bought
        // the fund can claim too.
        if (buyers() < heroes::num(row, "num")) throw Refusal{result::kConditionNotMet};
        claim("bonus_bits", id);
        return payItems(heroes::text(row, "reward"), "coin_list");
    }

    // The friends who entered this character's code: [id, level, name, head, VIP level].
    std::vector<Row> invited() {
        // The LEFT JOIN keeps friends without a hero_accounts row, showing head and VIP level as
        // 0. friendInfo() and inviteReward() read level at position 1 and VIP level at position 4,
        // so the column order matters.
        return s_.query(
            "SELECT c.character_id, c.level, c.name, COALESCE(h.icon_id, 0), COALESCE(h.vip_level, 0) "
            "FROM act_invites i JOIN characters c ON c.character_id = i.character_id "
            "LEFT JOIN hero_accounts h ON h.character_id = i.character_id "
            "WHERE i.inviter_id = ?1 ORDER BY i.at, c.character_id",
            {ch_.id});
    }

    json friendInfo() {
        // The highest level and the highest VIP level are taken separately and may come from two
        // different friends.
        std::int64_t level = 0, vip = 0;
        for (const auto& r : invited()) {
            level = std::max(level, r.integer(1));
            vip = std::max(vip, r.integer(4));
        }
        // Looked up by account rather than by character, since one entered code counts for all
        // characters of the account.
        bool entered = !s_.query("SELECT 1 FROM act_invites WHERE user_id = ?1", {userOf(ch_.id)}).empty();
        return data({{"char_level", level},
                     {"vip_level", vip},
                     {"get_info", state("invite_bits")},
                     {"has_invited", entered ? 1 : 0}});
    }

    // Links this account to the character named in the code. The checks run before the insert,
    // whose primary key on user_id would reject a second code for the same account.
    json sendCode(const json& body) {
        auto it = body.find("invite_key");
        if (it == body.end() || !it->is_string()) throw Refusal{result::kParameterError};
        const std::string& code = it->get_ref<const std::string&>();
        std::int64_t user = userOf(ch_.id);
        if (ch_.level >= kInviteLevelLimit) throw Refusal{result::kInvitationLimit};
        if (!s_.query("SELECT 1 FROM act_invites WHERE user_id = ?1", {user}).empty())
            throw Refusal{result::kInvitationEntered};
        // "Q12" gives "12"; a code without the leading 'Q', or with nothing after it, gives an
        // empty text and is refused below.
        std::string inviter = code.size() > 1 && code[0] == 'Q' ? code.substr(1) : "";
        auto digits = fields::ids(inviter, ',');
        // The rest must read as exactly one number and belong to an existing character.
        if (!digits || digits->size() != 1 || userOf(inviter) < 0) throw Refusal{result::kNoSuchInvitation};
        // Comparing accounts instead of characters also refuses the code of another character on
        // the same account.
        if (userOf(inviter) == user) throw Refusal{result::kOwnInvitation};
        s_.exec("INSERT INTO act_invites (user_id, character_id, inviter_id, at) VALUES (?1, ?2, ?3, ?4)",
                {user, ch_.id, inviter, now_});
        return json{{"result", 0}};
    }

    json inviteReward(int id) {
        const json* row = heroes::table("DB_activity_invite").row(id);
        if (!row) throw Refusal{result::kParameterError};
        std::int64_t need = heroes::num(row, "level"), best = 0;
        // Type 1 compares friends' levels, other types their VIP levels; the limit is in the
        // "level" column in both cases. One friend must reach it alone: with levels 20 and 35, a
        // limit of 30 is met by the 35.
        for (const auto& r : invited()) best = std::max(best, r.integer(heroes::num(row, "type") == 1 ? 1 : 4));
        if (best < need) throw Refusal{result::kConditionNotMet};
        claim("invite_bits", id);
        return payItems(heroes::text(row, "reward"), "coin_list");
    }

    json invitedList() {
        json list = json::array();
        for (const auto& r : invited())
            list.push_back({r.integer(0), r.integer(1), r.text(2), r.integer(3), r.integer(4)});
        return data({{"invite_list", list}});
    }
};

}  // namespace

// The column defaults are needed by the INSERT OR IGNORE statements above, which give only the
// character id. act_invites has the account as its primary key, so the database itself holds the
// rule of one code per account.
bool migrate(Store& store, std::string& error) {
    return store.migrate(
        "activities",
        {"CREATE TABLE act_days (character_id TEXT PRIMARY KEY, checkin_month INTEGER NOT NULL DEFAULT 0, "
         "checkin_bits INTEGER NOT NULL DEFAULT 0, login_days INTEGER NOT NULL DEFAULT 0, login_last_day INTEGER NOT "
         "NULL DEFAULT -1, login_bits INTEGER NOT NULL DEFAULT 0);"
         "CREATE TABLE act_state (character_id TEXT PRIMARY KEY, vip_boxes INTEGER NOT NULL DEFAULT 0, fund_bought "
         "INTEGER NOT NULL DEFAULT 0, fund_bits INTEGER NOT NULL DEFAULT 0, bonus_bits INTEGER NOT NULL DEFAULT 0, "
         "invite_bits INTEGER NOT NULL DEFAULT 0);"
         "CREATE TABLE act_recharges (character_id TEXT NOT NULL, tier INTEGER NOT NULL, diamonds INTEGER NOT NULL, "
         "at INTEGER NOT NULL);"
         "CREATE INDEX act_recharges_character ON act_recharges (character_id);"
         "CREATE TABLE act_invites (user_id INTEGER PRIMARY KEY, character_id TEXT NOT NULL, inviter_id TEXT NOT "
         "NULL, at INTEGER NOT NULL);"
         "CREATE INDEX act_invites_inviter ON act_invites (inviter_id);"},
        error);
}

// Built once, on the first call, and shared afterwards. The code list has to match the cases in
// Activities::dispatch(), which refuses a code it doesn't know.
const Feature& feature() {
    static const Feature f{"activities",
                           migrate,
                           {request::codeOf(g_C2G_REQ_GET_ACTIVITY_AVAILABLE),
                            request::codeOf(g_C2G_REQ_CHECKIN_INFO),
                            request::codeOf(g_C2G_REQ_CHECKIN_GETREWARD),
                            request::codeOf(g_C2G_REQ_LOGINREWARD_INFO),
                            request::codeOf(g_C2G_REQ_LOGINREWARD_GETREWARD),
                            request::codeOf(g_C2G_REQ_GET_FIRSTRECHARGE_REWARD),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_CHARGE_TOTLE),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_CHARGE_SINGLE),
                            request::codeOf(g_C2G_REQ_VIPBOX_INFO),
                            request::codeOf(g_C2G_REQ_VIPBOX_BUY),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_FUND_INFO),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_BUY_FUND),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_FUND_GETREWARD),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_BONUS_INFO),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_BONUS_REWARD),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_INFO),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETCODE),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_SENDCODE),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETREWARD),
                            request::codeOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_INVITEDLIST)},
                           characterHandler([](RequestContext& ctx, heroes::Character& ch) {
                               return activities::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
                           })};
    return f;
}

// A new Activities is made for each request, inside the callback, so that refusals from its
// methods pass through heroes::refusable.
json handle(int code, Store& store, heroes::Character& character, const json& body, std::int64_t now) {
    return heroes::refusable(store, character, [&] { return Activities(store, character, now).dispatch(code, body); });
}

json timeTable() {
    json rows = json::array();
    for (int id = 1; id <= kActivityCount; ++id) {
        // Windows are minutes of the day with both ends included: 720 is 12 x 60, or 12:00, and
        // 839 is 13:59.
        json windows = id == kSalesActivity ? json::array({{720, 839}, {1080, 1319}}) : json::array({{0, 1439}});
        rows.push_back({id, kRunsFrom, kRunsUntil, windows});
    }
    return rows;
}

// The id is checked first because it is used as an index: rows are in id order from 1, so id 8 is
// at position 7, and its windows are the fourth value.
bool inWindow(int activityId, std::int64_t now) {
    if (activityId < 1 || activityId > kActivityCount || now < kRunsFrom || now > kRunsUntil) return false;
    int minute = fields::minuteOfDay(now);
    const json table = timeTable();  // the windows are read from it: it must outlive the loop
    // The end minute counts in full: activity 8 is still open during minute 839 and closed at 840.
    for (const auto& w : table[std::size_t(activityId - 1)][3])
        if (w[0].get<int>() <= minute && minute <= w[1].get<int>()) return true;
    return false;
}

// Amounts of 0 or less leave no row, so they count neither towards the total nor as a recharge of
// the tier. Each call adds a row, so the caller must report a recharge once.
void recordRecharge(Store& store, const std::string& characterId, int tier, std::int64_t diamonds, std::int64_t now) {
    if (diamonds <= 0) return;
    store.exec("INSERT INTO act_recharges (character_id, tier, diamonds, at) VALUES (?1, ?2, ?3, ?4)",
               {characterId, tier, diamonds, now});
}

std::int64_t checkInTipsValue(Store& store, const std::string& characterId, std::int64_t now) {
    Days d = loadDays(store, characterId);
    std::int64_t bits = checkInBits(d, now);
    int today = monthAndDay(now).second, n = 0;
    // Counts the days checkIn() would still accept, including missed ones. On day 5 with bits 3,
    // days 1 and 2 are claimed and 3 is returned if the table has rows for the other days.
    for (int day = 1; day <= today; ++day)
        if (!flagged(bits, day) && heroes::table("DB_thirty_day").row(day)) ++n;
    return n;
}

// Reads the days already counted and doesn't count a new one; that happens in loginInfo(). The
// time is therefore not needed and its parameter has no name.
std::int64_t loginTipsValue(Store& store, const std::string& characterId, std::int64_t) {
    Days d = loadDays(store, characterId);
    std::int64_t n = 0;
    for (int day = 1; day <= d.loginDays; ++day)
        if (!flagged(d.loginBits, day)) ++n;
    return n;
}

}  // namespace standin::activities
