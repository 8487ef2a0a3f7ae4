/*
 * Answers the campaign requests of one character: stage fights, sweeps, star chests, attempt
 * resets, the special stages tied to weekdays and the star-mark card track. handle builds a
 * Campaign for the single request and dispatch picks the method. The methods that change something
 * share one path: check the body against the tables and the stored rows, build a Grant, hand it to
 * pay, then write the progress rows. A failed check throws a Refusal, which leaves through
 * heroes::refusable in handle. Because the progress rows are written only after pay returns, a
 * refused grant never reaches those writes.
 */
#include "standin/dungeon/dungeon.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <random>
#include <set>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"
#include "standin/tasks/tasks.h"

namespace standin::dungeon {

namespace {

using heroes::num;
using heroes::table;
using heroes::text;
using nlohmann::json;

// Result codes of the game server's code table.
constexpr int kCards = 7;

// Caps count before sweep multiplies energy, coin and experience by it and rolls that many rounds
// of drops.
constexpr int kMaxSweep = 10;
constexpr std::size_t kMaxTeam = 6;
// The item a sweep uses up, one for each round; the request has to name this id and its current
// bag position.
constexpr std::int64_t kSweepCard = 1009;

using fields::fail;
using fields::localDate;
using fields::need;
using fields::Refusal;

// "102,105" as ids; anything else is a parameter error.
std::vector<std::int64_t> heroIds(const json& body) {
    // A missing list, a value that is not a string and text that does not parse all end in the
    // same refusal, so callers get either parsed ids or no return at all. Ownership, repeats and
    // length are left to lineup.
    auto it = body.find("career_list");
    if (it == body.end() || !it->is_string()) throw Refusal{result::kParameterError};
    auto ids = fields::ids(it->get<std::string>(), ',');
    if (!ids) throw Refusal{result::kParameterError};
    return *ids;
}

std::mt19937_64& rng() {
    // Seeded once, on first use, and then shared by every later roll in the process. Seeding on
    // each call would throw away the generator's state between the rolls of one drop list.
    static std::mt19937_64 r{std::random_device{}()};
    return r;
}

// The campaign's layout from the tables.
int bigraidOf(std::int64_t chapter, std::int64_t type) {
    // Any type other than 0 reads the hard column, so a type from a request must be checked to be
    // 0 or 1 first, as playableStage and chest do. 0 stands for a chapter the table does not have.
    const auto* row = table("DB_dungeon_resouse").row(chapter);
    return row ? int(num(row, type == 0 ? "normal_bigraid_id" : "hard_bigraid_id")) : 0;
}
std::vector<const json*> stagesOf(std::int64_t type, std::int64_t chapter) {
    // An unknown chapter gives an empty list. nextSection and openChapter use the size of this
    // list as the number of the chapter's last stage, so the table must hold one row per stage and
    // difficulty.
    std::vector<const json*> out;
    int big = bigraidOf(chapter, type);
    if (big == 0) return out;
    for (const auto* r : table("DB_dungeon").where("bigraid_id", big))
        if (num(r, "is_hard") == type) out.push_back(r);
    return out;
}
// Finds the row by section and difficulty together, since a section number alone does not tell
// normal from hard. Null means there is no such stage, which playableStage turns into a refusal.
const json* stageRow(std::int64_t type, std::int64_t section) {
    for (const auto* r : table("DB_dungeon").where("smallraid_id", section))
        if (num(r, "is_hard") == type) return r;
    return nullptr;
}

// Holds references to the store and the character, so it must not outlive the request it was built
// for. today_ is worked out once in the constructor: every day comparison and every saved day
// within a request then agree, even if midnight passes while it runs.
class Campaign {
public:
    Campaign(Store& s, heroes::Character& ch, std::int64_t now) : s_(s), ch_(ch), now_(now), today_(localDate(now)) {}

    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_DUNGEON_INFO): return info();
            case request::codeOf(g_C2G_REQ_DUNGEON_FIGHT_RESULT): return fightResult(body);
            case request::codeOf(g_C2G_REQ_DUNGEON_SWEEP): return sweep(body);
            case request::codeOf(g_C2G_REQ_DUNGEON_GET_REWARD): return chest(body);
            case request::codeOf(g_C2G_REQ_DUNGEON_BUY_FIGHT_COUNT): return buy(body);
            case request::codeOf(g_C2G_REQ_SPECIAL_DUNGEON_INFO): return specialInfo();
            case request::codeOf(g_C2G_REQ_SPECIAL_DUNGEON_RESULT): return specialResult(body);
            case request::codeOf(g_C2G_REQ_GET_STAR_MARK_INFO): return starMarkInfo();
            case request::codeOf(g_C2G_REQ_ADD_STAR_MARK_LEVEL): return starMarkBuy(body);
            // A code without a case is answered with a returned failure, not a thrown one. The
            // cases must cover the codes listed in feature().
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    std::int64_t now_;
    std::string today_;

    struct Stage {
        std::int64_t stars = 0, used = 0, bought = 0;
        bool exists = false;
    };

    std::int64_t maxSection(std::int64_t type) {
        // 0 means nothing has been won in this difficulty. Other values are chapter * 100 + stage,
        // so 203 is the third stage of chapter 2, and plain number comparison follows the order of
        // play.
        auto rows =
            s_.query("SELECT max_section FROM dungeon_progress WHERE character_id = ?1 AND type = ?2", {ch_.id, type});
        return rows.empty() ? 0 : rows[0].integer(0);
    }
    void setMaxSection(std::int64_t type, std::int64_t section) {
        // Overwrites whatever is stored without comparing, so a lower section would move the
        // character back. fightResult calls it only for the next section after the current
        // maximum.
        s_.exec(
            "INSERT INTO dungeon_progress (character_id, type, max_section) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(character_id, type) DO UPDATE SET max_section = ?3",
            {ch_.id, type, section});
    }
    // The stage's record; the attempts and resets count for today only.
    Stage stage(std::int64_t type, std::int64_t section) {
        auto rows = s_.query(
            "SELECT stars, challenge_times, buy_times, day FROM dungeon_stages WHERE character_id = ?1 "
            "AND type = ?2 AND section_id = ?3",
            {ch_.id, type, section});
        if (rows.empty()) return {};
        // Stars last for good, while attempts and resets are read as 0 once the stored day is not
        // today. Nothing is written at midnight; the old counts stay in the row until the next
        // saveStage replaces them.
        bool today = rows[0].text(3) == today_;
        return Stage{rows[0].integer(0), today ? rows[0].integer(1) : 0, today ? rows[0].integer(2) : 0, true};
    }
    void saveStage(std::int64_t type, std::int64_t section, const Stage& st) {
        // Stamps the row with today's date whatever the counts are, so the Stage passed in must
        // come from stage() in the same request. Counts read straight from an older row would
        // otherwise become today's.
        s_.exec(
            "INSERT INTO dungeon_stages (character_id, type, section_id, stars, challenge_times, buy_times, day) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(character_id, type, section_id) DO UPDATE SET "
            "stars = ?4, challenge_times = ?5, buy_times = ?6, day = ?7",
            {ch_.id, type, section, st.stars, st.used, st.bought, today_});
    }

    // The next section to win in a difficulty.
    std::int64_t nextSection(std::int64_t type) {
        // With nothing won the answer is 101. If chapter 1 has 8 stages, a maximum of 107 gives
        // 108, and 108 gives c = 1, s = 8, equal to the stage count, so (1 + 1) * 100 + 1 = 201.
        // Past the last chapter the result names a section with no table row, which playableStage
        // refuses.
        std::int64_t m = maxSection(type);
        if (m == 0) return 101;
        std::int64_t c = m / 100, s = m - 100 * c;
        return s == std::int64_t(stagesOf(type, c).size()) ? (c + 1) * 100 + 1 : m + 1;
    }
    std::int64_t openChapter(std::int64_t type) {
        // The chapter now being played: that of the last win, or the one after it when that win
        // was the chapter's final stage. With no wins both m and c are 0, and as long as the table
        // has no stages for chapter 0 the sizes match and the answer is 1.
        std::int64_t m = maxSection(type), c = m / 100;
        if (m - 100 * c == std::int64_t(stagesOf(type, c).size())) ++c;
        return c;
    }
    // Whether the stage may be fought: cleared before, or the next one, in an open chapter.
    bool isOpen(std::int64_t type, std::int64_t section) {
        std::int64_t chapter = section / 100;
        if (type == 1) {
            // A hard chapter opens only after the normal chapter of the same number is finished.
            // At the start both difficulties are at chapter 1, so hard drops to 0 and hard chapter
            // 1 is refused; once normal moves on to chapter 2 the two differ and hard chapter 1
            // can be played.
            std::int64_t hard = openChapter(1);
            if (hard == openChapter(0)) --hard;
            if (chapter > hard) return false;
        }
        return section <= maxSection(type) || section == nextSection(type);
    }
    // The stage named by the body, open, with the player's level.
    const json* playableStage(std::int64_t type, std::int64_t section) {
        // The order matters: the type is checked before the table helpers see it, and the row is
        // tested for null before its level limit is read. The returned row is therefore never
        // null.
        if (type != 0 && type != 1) throw Refusal{result::kParameterError};
        const json* row = stageRow(type, section);
        if (!row || !isOpen(type, section)) throw Refusal{result::kIllegalRequest};
        if (ch_.level < num(row, "level_limit")) throw Refusal{result::kTeamLevelLimit};
        return row;
    }
    // The heroes who fought: the character's own, each once, six at most.
    std::vector<std::int64_t> lineup(const json& body, const heroes::AccountView& acc) {
        // The ids keep the order the request gave them. The set catches repeats, because insert
        // reports false for an id already seen; without it one hero could fill several seats and
        // be listed several times in the grant.
        auto ids = heroIds(body);
        std::set<std::int64_t> seen;
        if (ids.empty() || ids.size() > kMaxTeam) throw Refusal{result::kHeroCannotJoin};
        for (auto id : ids)
            if (std::find(acc.ownedHeroes.begin(), acc.ownedHeroes.end(), id) == acc.ownedHeroes.end() ||
                !seen.insert(id).second)
                throw Refusal{result::kHeroCannotJoin};
        return ids;
    }
    static std::pair<std::int64_t, std::int64_t> outcome(const json& body) {
        // Both fields are required even for callers that use only one. specialResult ignores the
        // stars but still refuses a value outside the range.
        std::int64_t win = need(body, "iswin"), stars = need(body, "battle_star");
        // A win earns one to three stars; a loss none.
        if ((win != 0 && win != 1) || stars < 0 || stars > 3 || (win == 1 && stars < 1))
            throw Refusal{result::kParameterError};
        return {win, stars};
    }
    void spendEnergy(std::int64_t cost) {
        // Lowers the energy on the character in memory, ahead of pay. The replies read ch_.energy
        // afterwards, so they show the amount left after the charge.
        if (ch_.energy < cost) throw Refusal{result::kNotEnoughStrength};
        ch_.energy -= int(cost);
    }
    // The drops of a stage: all of them, or up to drop_limit drawn one in three each.
    static std::vector<std::pair<std::int64_t, std::int64_t>> drops(const std::vector<const json*>& rows, bool all,
                                                                    std::int64_t limit) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const auto* r : rows) {
            // The two table columns are added together, and a row with nothing in either still
            // gives one item.
            std::int64_t amount = std::max<std::int64_t>(1, num(r, "amount") + num(r, "amount_min"));
            // With all set, the limit is ignored. Otherwise rows are rolled in table order and
            // rolling stops once the limit is reached: with a limit of 2 and hits on the first and
            // third rows, a fourth row is never rolled. A limit of 0 gives nothing.
            if (all) {
                out.emplace_back(num(r, "item_id"), amount);
            } else if (std::int64_t(out.size()) < limit && rng()() % 3 == 0) {
                out.emplace_back(num(r, "item_id"), amount);
            }
        }
        return out;
    }
    std::vector<const json*> stageDrops(std::int64_t type, std::int64_t section) {
        std::vector<const json*> out;
        for (const auto* r : table("DB_dungeon_drop").where("raid_id", section))
            if (num(r, "is_hard") == type) out.push_back(r);
        return out;
    }
    heroes::Granted pay(const heroes::Grant& g) {
        // Turns a refusal code inside the result into a thrown Refusal, so code after a pay call
        // runs only when the grant was accepted. Progress writes belong after it for that reason.
        auto out = heroes::applyGrant(s_, ch_, g, now_);
        if (out.refusal) throw Refusal{out.refusal};
        return out;
    }

    // ---- requests ----
    json info() {
        json list = json::array();
        for (std::int64_t type : {0, 1}) {
            json stages = json::array(), chests = json::array();
            for (const auto& r : s_.query("SELECT section_id FROM dungeon_stages WHERE character_id = ?1 AND type = ?2 "
                                          "ORDER BY section_id",
                                          {ch_.id, type})) {
                // Goes through stage() instead of reading the counts in the query above, so
                // attempts and resets from an earlier day are listed as 0.
                Stage st = stage(type, r.integer(0));
                stages.push_back({r.integer(0), st.stars, st.used, st.bought});
            }
            for (const auto& r : s_.query("SELECT bigraid_id, taken FROM dungeon_chests WHERE character_id = ?1 AND "
                                          "type = ?2 ORDER BY bigraid_id",
                                          {ch_.id, type}))
                chests.push_back({r.integer(0), r.integer(1)});
            list.push_back({type, maxSection(type), stages, chests});
        }
        return json{{"result", 0}, {"dungeon_list", list}};
    }

    json fightResult(const json& body) {
        std::int64_t type = need(body, "type"), section = need(body, "dungeon_id");
        auto [win, stars] = outcome(body);
        const json* row = playableStage(type, section);
        auto acc = heroes::account(s_, ch_, now_);
        auto team = lineup(body, acc);
        Stage st = stage(type, section);
        // Checked for losses too, so a stage with no attempts left cannot be reported at all.
        if (st.used >= num(row, "times")) throw Refusal{result::kNoStageAttemptsLeft};
        // A loss ends here: no energy is spent, no attempt is counted and no row is written.
        if (!win) return json{{"result", 0}, {"data_list", {ch_.energy, 0, 0, 0, json::array()}}};
        spendEnergy(num(row, "expend_power"));
        // Must be worked out before setMaxSection, after which the section would no longer count
        // as new. A first clear pays every drop row of the stage; later wins go through the random
        // roll and its limit.
        bool firstClear = section > maxSection(type);
        heroes::Grant g;
        g.coin = num(row, "money");
        g.exp = num(row, "exp");
        g.heroExp = num(row, "career_exp");
        g.heroes = team;
        g.rewards = drops(stageDrops(type, section), firstClear, num(row, "drop_limit"));
        // The stars gained over the best go to the star-mark track.
        if (stars > st.stars) g.dungeonStars = stars - st.stars;
        auto paid = pay(g);
        if (firstClear && section == nextSection(type)) setMaxSection(type, section);
        // A weaker win leaves the best result in place, while the attempt is counted either way.
        st.stars = std::max(st.stars, stars);
        st.used += 1;
        saveStage(type, section, st);
        tasks::report(s_, ch_.id, type == 0 ? g_DailyTask_Type_Dungeon : g_DailyTask_Type_Hard_Dungeon, 1, now_);
        return json{{"result", 0}, {"data_list", {ch_.energy, g.coin, g.exp, g.heroExp, paid.itemList}}};
    }

    json sweep(const json& body) {
        std::int64_t type = need(body, "type"), section = need(body, "dungeon_id"), count = need(body, "count");
        if (count < 1 || count > kMaxSweep) throw Refusal{result::kParameterError};
        const json* row = playableStage(type, section);
        // playableStage also admits the next, still unwon section, so a sweep needs this extra
        // test that the stage has been cleared.
        if (section > maxSection(type)) throw Refusal{result::kIllegalRequest};
        Stage st = stage(type, section);
        if (st.stars < 3) throw Refusal{result::kNotEnoughStageStars};
        // The whole batch has to fit in what is left of the day: with 3 attempts and 1 used, a
        // count of 2 passes and a count of 3 is refused outright, not shortened.
        if (st.used + count > num(row, "times")) throw Refusal{result::kNoStageAttemptsLeft};
        auto acc = heroes::account(s_, ch_, now_);
        if (need(body, "item_id") != kSweepCard || !acc.bagPos.count(kSweepCard) ||
            acc.bagPos.at(kSweepCard) != need(body, "item_pos"))
            throw Refusal{result::kWrongMaterial};
        spendEnergy(num(row, "expend_power") * count);
        heroes::Grant g;
        g.take = {{kSweepCard, count}};
        g.coin = num(row, "money") * count;
        g.exp = num(row, "exp") * count;
        std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> rounds;
        auto dropRows = stageDrops(type, section);
        for (std::int64_t i = 0; i < count; ++i) {
            // Each round is its own random roll plus the fixed sweep_drop items. The items go into
            // the grant as one flat list, and the round is kept as well so its size can split the
            // paid rows again.
            auto round = drops(dropRows, false, num(row, "drop_limit"));
            for (auto item : fields::itemCounts(text(row, "sweep_drop"))) round.push_back(item);
            for (auto item : round) g.rewards.push_back(item);
            rounds.push_back(std::move(round));
        }
        auto paid = pay(g);
        // The bag rows come back in grant order; each round takes its share of them.
        json roundLists = json::array();
        // next runs on across the rounds: with rounds of 2 and 3 items, the first takes rows 0 and
        // 1 and the second rows 2 to 4. If fewer rows come back, the later lists end up short
        // instead of reading past the end.
        std::size_t next = 0;
        for (const auto& round : rounds) {
            json list = json::array();
            for (std::size_t k = 0; k < round.size() && next < paid.itemList.size(); ++k)
                list.push_back(paid.itemList[next++]);
            roundLists.push_back(list);
        }
        st.used += count;
        saveStage(type, section, st);
        tasks::report(s_, ch_.id, type == 0 ? g_DailyTask_Type_Dungeon : g_DailyTask_Type_Hard_Dungeon, count, now_);
        return json{{"result", 0}, {"data", {ch_.energy, g.coin, g.exp, roundLists, json::array()}}};
    }

    json chest(const json& body) {
        std::int64_t type = need(body, "type"), big = need(body, "id"), n = need(body, "num");
        if (type != 0 && type != 1) throw Refusal{result::kParameterError};
        auto rows =
            s_.query("SELECT taken FROM dungeon_chests WHERE character_id = ?1 AND type = ?2 AND bigraid_id = ?3",
                     {ch_.id, type, big});
        // The stored number is how many of the chapter's chests have been taken, so asking for
        // chest taken + 1 enforces both their order and that each is paid once.
        std::int64_t taken = rows.empty() ? 0 : rows[0].integer(0);
        const json* box = nullptr;
        for (const auto* r : table("DB_dungeon_box").where("name", big))
            if (num(r, "is_hard") == type && num(r, "order") == n) box = r;
        if (!box || n != taken + 1) throw Refusal{result::kRewardClaimError};
        std::int64_t stars = 0;
        // The chest id is the chapter number plus 100, so id 103 adds up the stars of chapter 3.
        // Stages never won add 0, and an earlier day's stars still count because stage() resets
        // only attempts and resets.
        for (const auto* r : stagesOf(type, big - 100)) stars += stage(type, num(r, "smallraid_id")).stars;
        if (stars < num(box, "star_target")) throw Refusal{result::kNotEnoughStageStars};
        heroes::Grant g;
        std::string reward = text(box, "reward");
        std::size_t start = 0;
        // Entries are split at '*' and need at least two bars. In "1|205|1*2|7|300" the first
        // entry has kind 1 and passes "205|1" to itemCounts, whose id becomes a new hero; the
        // second has another kind and passes "7|300" on as an ordinary reward. An entry with fewer
        // bars is skipped.
        while (start < reward.size()) {
            auto end = reward.find('*', start);
            if (end == std::string::npos) end = reward.size();
            auto entry = reward.substr(start, end - start);
            auto a = entry.find('|'), b = entry.rfind('|');
            if (a != std::string::npos && b != a) {
                auto kind = entry.substr(0, a);
                auto pair = fields::itemCounts(entry.substr(a + 1));
                if (!pair.empty()) {
                    if (kind == "1")
                        g.newHeroes.push_back(pair[0].first);
                    else
                        g.rewards.push_back(pair[0]);
                }
            }
            start = end + 1;
        }
        auto paid = pay(g);
        // Written after pay, so a refused grant leaves the chest waiting. The upsert covers both
        // the chapter's first chest and the later ones.
        s_.exec(
            "INSERT INTO dungeon_chests (character_id, type, bigraid_id, taken) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT(character_id, type, bigraid_id) DO UPDATE SET taken = ?4",
            {ch_.id, type, big, taken + 1});
        return json{
            {"result", 0},
            {"data", {{"money_list", paid.moneyList}, {"item_list", paid.itemList}, {"career_list", paid.careerList}}}};
    }

    json buy(const json& body) {
        std::int64_t type = need(body, "type"), section = need(body, "dungeon_id"), cost = need(body, "cost");
        const json* row = playableStage(type, section);
        Stage st = stage(type, section);
        // A reset restores the day's attempts once they are used up, not before.
        if (st.used < num(row, "times")) throw Refusal{result::kIllegalRequest};
        auto acc = heroes::account(s_, ch_, now_);
        // Stays 0 when the table has no row for the VIP level, which refuses the purchase.
        std::int64_t allowance = 0;
        for (const auto* r : table("DB_vip").where("vip_level", acc.vipLevel)) allowance = num(r, "dungeon_times");
        if (st.bought >= allowance) throw Refusal{result::kNoStagePurchasesLeft};
        // Prices are numbered by purchase of the day: with one reset already bought, row 2
        // applies. Running out of price rows ends the purchases even when the VIP allowance is
        // higher.
        const json* price = table("DB_buy_dungeon").row(st.bought + 1);
        if (!price) throw Refusal{result::kNoStagePurchasesLeft};
        // The request must state the exact table price, so a client showing a different price is
        // refused instead of being charged an amount it did not show.
        if (cost != num(price, "dungeon_cost")) throw Refusal{result::kWrongDiamondCost};
        heroes::Grant g;
        g.diamonds = -cost;
        pay(g);
        // Takes one full set off the count: 3 used out of 3 becomes 0. bought goes up in the same
        // save, and both fall back to 0 on the next day through stage().
        st.used -= num(row, "times");
        st.bought += 1;
        saveStage(type, section, st);
        return json{{"result", 0}};
    }

    // Today's weekday, 1 Monday to 7 Sunday.
    int weekDay() {
        // Uses the server's local time, and the C library counts Sunday as 0, so it is moved to 7
        // to match the schedule's row numbers.
        std::time_t tt = std::time_t(now_);
        std::tm tm{};
        ::localtime_r(&tt, &tm);
        return tm.tm_wday == 0 ? 7 : tm.tm_wday;
    }
    std::int64_t specialWins(std::int64_t chapter) {
        auto rows = s_.query("SELECT wins, day FROM dungeon_special WHERE character_id = ?1 AND chapter_id = ?2",
                             {ch_.id, chapter});
        // A row from an earlier day counts as no wins. It stays as it is until the next win
        // overwrites both the count and the day.
        return rows.empty() || rows[0].text(1) != today_ ? 0 : rows[0].integer(0);
    }
    // The wins allowed today in a special chapter; 0 when it is not on today's schedule.
    std::int64_t allowedToday(std::int64_t chapter) {
        for (auto [id, wins] : fields::itemCounts(text(table("DB_dungeon_special_total").row(weekDay()), "raid_id")))
            if (id == chapter) return wins;
        return 0;
    }

    json specialInfo() {
        // Lists only chapters won today; a chapter without a win today is absent, not shown with
        // 0.
        json list = json::array();
        for (const auto& r : s_.query("SELECT chapter_id FROM dungeon_special WHERE character_id = ?1 AND day = ?2 "
                                      "ORDER BY chapter_id",
                                      {ch_.id, today_}))
            list.push_back({r.integer(0), specialWins(r.integer(0))});
        return json{{"result", 0}, {"week_day", weekDay()}, {"dungeon_list", list}};
    }

    // Whether the hero may fight under the stage's team rule: 1 investigators only, 2 the monster faction
    // only, 3 anyone.
    static bool fitsRule(std::int64_t heroId, std::int64_t rule) {
        // The rule numbers and the careertype values run crosswise: rule 1 needs careertype 2 and
        // rule 2 needs careertype 1. Under either rule a hero without a table row is refused.
        if (rule != 1 && rule != 2) return true;
        const json* row = table("DB_career").row(heroId);
        return row && num(row, "careertype") == (rule == 1 ? 2 : 1);
    }

    // A special stage is played on its chapter's day, within the day's wins, by the player's level, with
    // heroes its team rule admits. Only a win counts against the day's wins and pays.
    json specialResult(const json& body) {
        std::int64_t id = need(body, "dungeon_id");
        auto [win, stars] = outcome(body);
        (void)stars;
        auto rows = table("DB_dungeon_special").where("smallraid_id", id);
        // The id has to name exactly one row; none or several are both refused before the row is
        // used.
        if (rows.size() != 1) throw Refusal{result::kIllegalRequest};
        const json* row = rows.front();
        std::int64_t chapter = num(row, "bigraid_id");
        std::int64_t allowed = allowedToday(chapter);
        if (allowed == 0) throw Refusal{result::kIllegalRequest};  // not on today's schedule
        if (ch_.level < num(row, "level_limit")) throw Refusal{result::kTeamLevelLimit};
        std::int64_t wins = specialWins(chapter);
        if (wins >= allowed) throw Refusal{result::kNoStageAttemptsLeft};
        auto acc = heroes::account(s_, ch_, now_);
        auto team = lineup(body, acc);
        for (auto hero : team)
            if (!fitsRule(hero, num(row, "raid_limit"))) throw Refusal{result::kHeroCannotJoin};
        if (!win) return json{{"result", 0}, {"data_list", {ch_.energy, 0, 0, 0, json::array()}}};
        spendEnergy(num(row, "expend_power"));
        heroes::Grant g;
        g.coin = num(row, "money");
        g.exp = num(row, "exp");
        g.heroExp = num(row, "career_exp");
        g.heroes = team;
        // Every drop row is paid on every win here, with no first-clear rule, so the limit of 0
        // has no effect.
        g.rewards = drops(table("DB_dungeon_drop_special").where("raid_id", id), true, 0);
        auto paid = pay(g);
        tasks::report(s_, ch_.id, g_DailyTask_Type_Trial, 1, now_);
        // wins came from specialWins, so the first win of a new day stores 1 over the old count.
        s_.exec(
            "INSERT INTO dungeon_special (character_id, chapter_id, wins, day) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT(character_id, chapter_id) DO UPDATE SET wins = ?3, day = ?4",
            {ch_.id, chapter, wins + 1, today_});
        return json{{"result", 0}, {"data_list", {ch_.energy, g.coin, g.exp, g.heroExp, paid.itemList}}};
    }

    // The cards opened in the current tier of the star-mark track, in opening order.
    std::vector<std::int64_t> openedCards() {
        auto rows = s_.query("SELECT opened FROM dungeon_starmark WHERE character_id = ?1", {ch_.id});
        // A character without a row and a stored list that does not parse both count as no cards
        // opened.
        if (rows.empty()) return {};
        return fields::ids(rows[0].text(0), ',').value_or(std::vector<std::int64_t>{});
    }
    json starMarkData(const heroes::AccountView& acc, const std::vector<std::int64_t>& opened) {
        return {{"star_count", acc.starCount}, {"dungeon_stars", acc.dungeonStars}, {"star_list", opened}};
    }
    json starMarkInfo() {
        return json{{"result", 0}, {"data", starMarkData(heroes::account(s_, ch_, now_), openedCards())}};
    }
    // Turning card `index` of the tier buys the next level for its row's stars and coin; the seventh
    // card of a tier starts the next tier.
    json starMarkBuy(const json& body) {
        std::int64_t index = need(body, "index");
        if (index < 1 || index > kCards) throw Refusal{result::kParameterError};
        auto acc = heroes::account(s_, ch_, now_);
        // The level bought depends on how many have been bought so far, not on the card chosen: at
        // starCount 9 any unopened card buys row 10. The index only records which card was turned.
        const json* row = table("DB_star_track").row(acc.starCount + 1);
        if (!row) throw Refusal{result::kNoCardLeft};
        auto opened = openedCards();
        if (std::find(opened.begin(), opened.end(), index) != opened.end()) throw Refusal{result::kCardTurned};
        heroes::Grant g;
        g.starCount = 1;
        // Costs go into the grant as negative amounts: item 7 is taken from the dungeon stars and
        // item 2 from the coin. Other ids in the cost column have no effect.
        for (auto [id, n] : fields::itemCounts(text(row, "cost"))) {
            if (id == 7) g.dungeonStars -= n;
            if (id == 2) g.coin -= n;
        }
        pay(g);
        opened.push_back(index);
        // The seventh card empties the list, so the next tier starts with all seven cards closed,
        // while starCount keeps rising across tiers.
        if (opened.size() >= std::size_t(kCards)) opened.clear();
        std::string list;
        for (auto id : opened) list += (list.empty() ? "" : ",") + std::to_string(id);
        s_.exec(
            "INSERT INTO dungeon_starmark (character_id, opened) VALUES (?1, ?2) "
            "ON CONFLICT(character_id) DO UPDATE SET opened = ?2",
            {ch_.id, list});
        // Read again because the earlier account view holds the star count, stars and coin from
        // before the payment.
        acc = heroes::account(s_, ch_, now_);
        json data = starMarkData(acc, opened);
        data["money"] = acc.coin;
        return json{{"result", 0}, {"data", data}};
    }
};

}  // namespace

bool migrate(Store& store, std::string& error) {
    // The upserts above name these primary keys in their ON CONFLICT clauses, so a key changed
    // here has to be changed there too. The day columns hold the text from localDate and are
    // compared for equality.
    return store.migrate(
        "dungeon",
        {"CREATE TABLE dungeon_progress (character_id TEXT NOT NULL, type INTEGER NOT NULL, max_section INTEGER NOT "
         "NULL, "
         "PRIMARY KEY (character_id, type));"
         "CREATE TABLE dungeon_stages (character_id TEXT NOT NULL, type INTEGER NOT NULL, section_id INTEGER NOT NULL, "
         "stars INTEGER NOT NULL, challenge_times INTEGER NOT NULL, buy_times INTEGER NOT NULL, day TEXT NOT NULL, "
         "PRIMARY KEY (character_id, type, section_id));"
         "CREATE TABLE dungeon_chests (character_id TEXT NOT NULL, type INTEGER NOT NULL, bigraid_id INTEGER NOT NULL, "
         "taken INTEGER NOT NULL, PRIMARY KEY (character_id, type, bigraid_id));"
         "CREATE TABLE dungeon_special (character_id TEXT NOT NULL, chapter_id INTEGER NOT NULL, wins INTEGER NOT "
         "NULL, "
         "day TEXT NOT NULL, PRIMARY KEY (character_id, chapter_id));",
         "CREATE TABLE dungeon_starmark (character_id TEXT PRIMARY KEY, opened TEXT NOT NULL);"},
        error);
}

const Feature& feature() {
    // Built once and shared. The code list should match the cases in Campaign::dispatch: a code
    // listed here without a case there is answered with a parameter error.
    static const Feature f{
        "dungeon",
        migrate,
        {request::codeOf(g_C2G_REQ_DUNGEON_INFO), request::codeOf(g_C2G_REQ_DUNGEON_FIGHT_RESULT),
         request::codeOf(g_C2G_REQ_DUNGEON_SWEEP), request::codeOf(g_C2G_REQ_DUNGEON_GET_REWARD),
         request::codeOf(g_C2G_REQ_DUNGEON_BUY_FIGHT_COUNT), request::codeOf(g_C2G_REQ_SPECIAL_DUNGEON_INFO),
         request::codeOf(g_C2G_REQ_SPECIAL_DUNGEON_RESULT), request::codeOf(g_C2G_REQ_GET_STAR_MARK_INFO),
         request::codeOf(g_C2G_REQ_ADD_STAR_MARK_LEVEL)},
        characterHandler([](RequestContext& ctx, heroes::Character& ch) {
            return dungeon::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
        })};
    return f;
}

json progressSummary(Store& store, const std::string& characterId) {
    // Gives one pair of type and highest section for each difficulty with a win. A difficulty
    // without progress is left out, so a new character yields an empty array.
    json out = json::array();
    for (const auto& r : store.query(
             "SELECT type, max_section FROM dungeon_progress WHERE character_id = ?1 ORDER BY type", {characterId}))
        out.push_back({r.integer(0), r.integer(1)});
    return out;
}

json handle(int code, Store& store, heroes::Character& character, const json& body, std::int64_t now) {
    // The Campaign is built and run inside the callback, so every Refusal thrown while it works
    // passes through heroes::refusable, and it is gone again before handle returns.
    return heroes::refusable(store, character, [&] { return Campaign(store, character, now).dispatch(code, body); });
}

}  // namespace standin::dungeon
