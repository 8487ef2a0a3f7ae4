/*
 * Runs the hero game's requests for one character on top of an SQL store: bag, heroes, equipment,
 * teams, naming, gifts and codes. Each call builds a Session, which makes the account row if it is
 * absent and loads it into memory; dispatch picks the method for the request code, and save()
 * writes the account back. Heroes and items go to the store as they change, while balances and
 * team lists wait in memory until save(), so both have to sit in one transaction. A Refusal thrown
 * on the way ends the request before the commit and becomes a failure reply or a refusal code. The
 * free functions at the end let other features pay, reward or look at a character, some through a
 * Session and some with plain SQL on the stored row.
 */
#include "standin/heroes/heroes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "game/define/taskTypes.h"
#include "standin/dungeon/dungeon.h"
#include "standin/feature.h"
#include "standin/fields.h"
#include "standin/heroes/tables.h"
#include "standin/tasks/tasks.h"

namespace standin::heroes {

namespace {

using nlohmann::json;

// 7 × 86400 seconds, so seven days must pass between two renames.
constexpr std::int64_t kRenameWaitSeconds = 604800;
// Taken from true_money; the first rename costs nothing, see rename().
constexpr std::int64_t kRenameCost = 998;

using fields::fail;
using fields::need;
using fields::Refusal;
// A missing key and a value of another type refuse alike. An empty string passes, so callers that
// need content check it themselves.
std::string needText(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) throw Refusal{result::kParameterError};
    return it->get<std::string>();
}

// Turns a failed parse into a refusal, so request code can use the list without testing an
// optional.
std::vector<std::int64_t> parseIds(const std::string& text, char sep) {
    auto ids = fields::ids(text, sep);
    if (!ids) throw Refusal{result::kParameterError};
    return *ids;
}

// Writes the form the team columns store: {102, 105} becomes "102,105" and an empty list becomes
// "". The comma depends on s being empty, so no comma leads or trails.
std::string joinIds(const std::vector<std::int64_t>& ids) {
    std::string s;
    for (auto id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

// Memory copy of one hero_accounts row. loadAccountOnly() fills it by position, so the order of
// the fields is part of the contract: nextPos stands before the four texts although its column is
// selected last.
struct Account {
    std::int64_t money = 0, trueMoney = 0, exp = 0, vip = 0, arena = 0, skelvar = 0, familyCoin = 0, iconId = 0,
                 guideId = 0, starCount = 0, dungeonStars = 0, renameTime = 0, nextPos = 1;
    std::string team, partners, arenaTeam, arenaPartners;
};

// One owned hero with its skills and equipment. id is the career id, so a character can own one
// hero per career. hero() fills this by position too, and its SELECT lists exp before level while
// the struct has it last.
struct Hero {
    std::int64_t id = 0;
    int star = 0, level = 0, evo = 0;
    std::int64_t exp = 0;
    std::map<int, int> skills;                  // pos -> level
    std::map<int, std::pair<int, int>> equips;  // slot -> (enhance, evo)
};

// Serves one character for one call. The constructor leaves a_ loaded, so the methods can rely on
// an existing account; whoever changes a_ must see that save() runs afterwards, inside the same
// transaction.
class Session {
public:
    Session(Store& store, Character& ch, std::int64_t now) : s_(store), ch_(ch), now_(now) {
        ensure();
        load();
    }

    json handle(int code, const json& body);

private:
    Store& s_;
    // The caller's own object: level, energy, name and icon are changed in place. The store's
    // transaction does not cover it, which is why refusable() keeps a copy to put back.
    Character& ch_;
    std::int64_t now_;
    // The working balances and lists. saveAccount() writes all of them at once, so an UPDATE made
    // to hero_accounts by other code while a session is open is lost when that session saves.
    Account a_;

    // ---- state ----
    void ensure() {
        // Makes the account, three heroes and the starting bag the first time a character is seen;
        // an existing row ends it here. It runs before load(), which expects the row to exist.
        if (!s_.query("SELECT 1 FROM hero_accounts WHERE character_id = ?1", {ch_.id}).empty()) return;
        Store::Transaction t(s_);
        s_.exec(
            "INSERT INTO hero_accounts (character_id, money, true_money, char_exp, vip_level, arena_point, "
            "detetion_pice, family_coin, icon_id, guide_id, star_count, dungeon_stars, rename_time, team_list, "
            "partner_list, arena_team, arena_partner, next_pos) VALUES (?1, 20000, 200, 0, 0, 0, 0, 0, ?2, ?3, 0, "
            "0, 0, '102,105', '', '', '', 1)",
            {ch_.id, std::int64_t(kStartingHead), std::int64_t(kFirstGuideStep)});
        // newHero() and saveHero() do not use a_, but addItem() below takes bag positions from
        // nextPos, which must agree with the next_pos of 1 just inserted.
        a_.nextPos = 1;
        // The team_list inserted above names 102 and 105, so these two heroes have to exist; 108
        // is owned but stands outside the team.
        for (std::int64_t career : {102, 105, 108}) saveHero(newHero(career));
        // Reads the inserted values into a_. Without it the saveAccount() below would write the
        // zeros and empty lists of a fresh Account over the starting coins and team.
        loadAccountOnly();
        for (auto [item, count] : std::vector<std::pair<std::int64_t, std::int64_t>>{{1001, 20},
                                                                                     {1002, 5},
                                                                                     {1010, 10},
                                                                                     {2001, 2},
                                                                                     {2002, 2},
                                                                                     {2003, 2},
                                                                                     {2004, 2},
                                                                                     {102, 30},
                                                                                     {111, 10},
                                                                                     {5001, 2}})
            addItem(item, count);
        // The ten different items took positions 1 to 10, so next_pos goes from 1 to 11. If this
        // were not stored, the next new item would ask for position 1 again and break the primary
        // key on (character_id, pos).
        saveAccount();
        t.commit();
    }
    void loadAccountOnly() {
        auto rows = s_.query(
            "SELECT money, true_money, char_exp, vip_level, arena_point, detetion_pice, family_coin, icon_id, "
            "guide_id, "
            "star_count, dungeon_stars, rename_time, team_list, partner_list, arena_team, arena_partner, next_pos "
            "FROM hero_accounts WHERE character_id = ?1",
            {ch_.id});
        // at() throws when there is no row, so this must not run before ensure().
        const Row& r = rows.at(0);
        // Column 16, next_pos, is passed ahead of columns 12 to 15 because Account declares
        // nextPos before its texts. A new column needs the same care here, in the SELECT, and in
        // saveAccount().
        a_ = Account{r.integer(0),  r.integer(1), r.integer(2), r.integer(3), r.integer(4),  r.integer(5),
                     r.integer(6),  r.integer(7), r.integer(8), r.integer(9), r.integer(10), r.integer(11),
                     r.integer(16), r.text(12),   r.text(13),   r.text(14),   r.text(15)};
    }
    void load() { loadAccountOnly(); }
    // Writes the whole row, changed or not. The values are bound by position: ?1 is the character,
    // then ?2 to ?18 follow the order of the SET list.
    void saveAccount() {
        s_.exec(
            "UPDATE hero_accounts SET money = ?2, true_money = ?3, char_exp = ?4, vip_level = ?5, arena_point = ?6, "
            "detetion_pice = ?7, family_coin = ?8, icon_id = ?9, guide_id = ?10, star_count = ?11, "
            "dungeon_stars = ?12, rename_time = ?13, team_list = ?14, partner_list = ?15, arena_team = ?16, "
            "arena_partner = ?17, next_pos = ?18 WHERE character_id = ?1",
            {ch_.id, a_.money, a_.trueMoney, a_.exp, a_.vip, a_.arena, a_.skelvar, a_.familyCoin, a_.iconId, a_.guideId,
             a_.starCount, a_.dungeonStars, a_.renameTime, a_.team, a_.partners, a_.arenaTeam, a_.arenaPartners,
             a_.nextPos});
    }

    // Builds a level 1 hero in memory; the caller must pass it to saveHero(). It starts with
    // skills 1 and 2, and evolution() may open a further one. All six equipment slots exist from
    // the start at enhance 0 and evo 1, so a slot missing from the map means an invalid slot
    // number.
    Hero newHero(std::int64_t career) {
        Hero h;
        h.id = career;
        h.star = int(num(table("DB_career").row(career), "init_star"));
        h.level = 1;
        h.evo = 1;
        h.skills = {{1, 1}, {2, 1}};
        for (int slot = 1; slot <= 6; ++slot) h.equips[slot] = {0, 1};
        return h;
    }
    // Lists heroes in the order they were gained. The upsert in saveHero() keeps the rowid of an
    // existing row, so raising a hero does not move it in the list. The ids come straight from the
    // table, so hero() finds each one and its result can be dereferenced.
    std::vector<Hero> heroes() {
        std::vector<Hero> out;
        for (const auto& r :
             s_.query("SELECT career_id FROM hero_fellows WHERE character_id = ?1 ORDER BY rowid", {ch_.id}))
            out.push_back(*hero(r.integer(0)));
        return out;
    }
    // Gives nothing when the character does not own the career; several callers use it just for
    // that test. The hero is a copy, so changes need saveHero().
    std::optional<Hero> hero(std::int64_t career) {
        auto rows =
            s_.query("SELECT star, exp, level, evo FROM hero_fellows WHERE character_id = ?1 AND career_id = ?2",
                     {ch_.id, career});
        if (rows.empty()) return std::nullopt;
        // The query returns star, exp, level, evo and the struct wants star, level, evo, exp,
        // hence the indexes 0, 2, 3, 1.
        Hero h{
            career, int(rows[0].integer(0)), int(rows[0].integer(2)), int(rows[0].integer(3)), rows[0].integer(1), {},
            {}};
        for (const auto& r : s_.query("SELECT pos, level FROM hero_skills WHERE character_id = ?1 AND career_id = ?2",
                                      {ch_.id, career}))
            h.skills[int(r.integer(0))] = int(r.integer(1));
        for (const auto& r :
             s_.query("SELECT slot, enhance, evo FROM hero_equips WHERE character_id = ?1 AND career_id = ?2",
                      {ch_.id, career}))
            h.equips[int(r.integer(0))] = {int(r.integer(1)), int(r.integer(2))};
        return h;
    }
    Hero needHero(const json& body) {
        auto h = hero(need(body, "career_id"));
        if (!h) throw Refusal{result::kNoSuchHero};
        return *h;
    }
    // Inserts or updates the hero with its skills and slots. It never deletes, so dropping a skill
    // or slot from the maps would leave the stored row in place and hero() would read it back.
    void saveHero(const Hero& h) {
        s_.exec(
            "INSERT INTO hero_fellows (character_id, career_id, star, exp, level, evo) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
            "ON CONFLICT(character_id, career_id) DO UPDATE SET star = ?3, exp = ?4, level = ?5, evo = ?6",
            {ch_.id, h.id, std::int64_t(h.star), h.exp, std::int64_t(h.level), std::int64_t(h.evo)});
        for (auto [pos, lv] : h.skills)
            s_.exec(
                "INSERT INTO hero_skills (character_id, career_id, pos, level) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT(character_id, career_id, pos) DO UPDATE SET level = ?4",
                {ch_.id, h.id, std::int64_t(pos), std::int64_t(lv)});
        for (auto [slot, e] : h.equips)
            s_.exec(
                "INSERT INTO hero_equips (character_id, career_id, slot, enhance, evo) VALUES (?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT(character_id, career_id, slot) DO UPDATE SET enhance = ?4, evo = ?5",
                {ch_.id, h.id, std::int64_t(slot), std::int64_t(e.first), std::int64_t(e.second)});
    }
    // The row layout sent to the client: [id, star, exp, level, evo, skills, equips]. teamOf()
    // builds the same order by hand and teamPower() reads it by index, so the three have to change
    // together.
    static json heroRow(const Hero& h) {
        // Starting from json::array() makes an empty list go out as [] and not as null.
        json skills = json::array(), equips = json::array();
        for (auto [pos, lv] : h.skills) skills.push_back({pos, lv});
        for (auto [slot, e] : h.equips) equips.push_back({slot, e.first, e.second});
        return json::array({h.id, h.star, h.exp, h.level, h.evo, skills, equips});
    }

    struct Entry {
        std::int64_t pos = 0, itemId = 0, count = 0;
    };
    // The table is unique on (character_id, item_id), so there is at most one row and the first is
    // the answer.
    std::optional<Entry> itemById(std::int64_t itemId) {
        auto rows =
            s_.query("SELECT pos, count FROM hero_items WHERE character_id = ?1 AND item_id = ?2", {ch_.id, itemId});
        if (rows.empty()) return std::nullopt;
        return Entry{rows[0].integer(0), itemId, rows[0].integer(1)};
    }
    // The entry named by position and id, both as the client's bag holds them.
    Entry needItem(const json& body, const char* posKey = "item_pos") {
        // An item that is not owned and a position that does not match give the same refusal. The
        // count is not looked at here; callers compare it or leave that to takeItem().
        auto e = itemById(need(body, "item_id"));
        if (!e || e->pos != need(body, posKey)) throw Refusal{result::kWrongMaterial};
        return *e;
    }
    // Adds count (positive) to the item's entry, making it at the next bag position; the entry.
    Entry addItem(std::int64_t itemId, std::int64_t count) {
        // An item already held keeps its position and just grows, which upholds the
        // one-row-per-item rule.
        if (auto e = itemById(itemId)) {
            s_.exec("UPDATE hero_items SET count = count + ?3 WHERE character_id = ?1 AND item_id = ?2",
                    {ch_.id, itemId, count});
            return Entry{e->pos, itemId, e->count + count};
        }
        // Positions come from a counter and are not reused: if the item at position 3 is used up
        // and gained again while the counter is 11, it returns at 11. The counter moves in memory
        // alone, so saveAccount() has to follow before the commit.
        std::int64_t pos = a_.nextPos++;
        s_.exec("INSERT INTO hero_items (character_id, pos, item_id, count) VALUES (?1, ?2, ?3, ?4)",
                {ch_.id, pos, itemId, count});
        return Entry{pos, itemId, count};
    }
    // Refuses when the bag holds too few. Taking the full count deletes the row, so no entry with
    // a count of 0 stays in the bag.
    void takeItem(std::int64_t itemId, std::int64_t count) {
        auto e = itemById(itemId);
        if (!e || e->count < count) throw Refusal{result::kWrongMaterial};
        if (e->count == count)
            s_.exec("DELETE FROM hero_items WHERE character_id = ?1 AND item_id = ?2", {ch_.id, itemId});
        else
            s_.exec("UPDATE hero_items SET count = count - ?3 WHERE character_id = ?1 AND item_id = ?2",
                    {ch_.id, itemId, count});
    }
    // Every (item, count) of a materials cell is in the bag; then they are taken.
    void spendMaterials(const std::string& cell) {
        // The first loop looks at each pair alone. If a cell named one item twice, 3 and 3 with 5
        // in the bag, both would pass it, and the second takeItem() would refuse with 2 left; the
        // transaction then undoes the first take.
        auto mats = fields::itemCounts(cell);
        for (auto [id, n] : mats) {
            auto e = itemById(id);
            if (!e || e->count < n) throw Refusal{result::kWrongMaterial};
        }
        for (auto [id, n] : mats)
            if (n > 0) takeItem(id, n);
    }
    // The client's materials text "pos,id,count|..." must name the same materials as the table.
    void checkItemUse(const json& body, const std::string& cell) {
        // Compares (id, count) pairs as multisets, so the order does not matter but repeats do.
        // The bag is not consulted; spendMaterials() does that and takes the table's amounts.
        std::string use = needText(body, "item_use");
        std::multiset<std::pair<std::int64_t, std::int64_t>> given, wanted;
        std::size_t start = 0;
        // With "3,1010,2|1,1001,5" the first piece ends at index 8 and start moves to 9; the
        // second has no '|' after it, ends at 17, and start becomes 18, past the size. An empty
        // text skips the loop and matches only a cell without materials. A trailing '|' yields an
        // empty piece, which is refused.
        while (start <= use.size() && !use.empty()) {
            auto end = use.find('|', start);
            if (end == std::string::npos) end = use.size();
            auto parts = parseIds(use.substr(start, end - start), ',');
            if (parts.size() != 3) throw Refusal{result::kParameterError};
            given.insert({parts[1], parts[2]});
            start = end + 1;
        }
        for (auto m : fields::itemCounts(cell)) wanted.insert(m);
        if (given != wanted) throw Refusal{result::kWrongMaterialCount};
    }

    // Changes the balance in memory and allows spending it down to exactly 0.
    void spendCoin(std::int64_t cost) {
        if (a_.money < cost) throw Refusal{result::kNotEnoughCoin};
        a_.money -= cost;
    }
    // Account level for the stored experience (never below the current level).
    int expLevel() {
        // A row's exp is the most a level can hold, and the first row that covers the stored
        // experience is the level. If rows 1 and 2 held 100 and 300, 100 would give level 1 and
        // 101 level 2. This relies on exp rising with the level; experience beyond the last row
        // gives 80.
        const auto& t = table("DB_exp_ranks");
        for (int lv = 1; lv <= 80; ++lv)
            if (auto r = t.row(lv); r && num(r, "exp") >= a_.exp) return std::max(lv, ch_.level);
        return std::max(80, ch_.level);
    }
    // The same search in the hero table, where a row's exp again is the top of its level. Unlike
    // expLevel(), it falls back to the current level when no row covers the experience.
    static int heroLevel(std::int64_t exp, int current) {
        const auto& t = table("DB_exp_career");
        for (int lv = 1; lv <= 80; ++lv)
            if (auto r = t.row(lv); r && exp <= num(r, "exp")) return std::max(lv, current);
        return current;
    }
    void grantVirtual(std::int64_t kind, std::int64_t amount) {
        // Kind 3 changes the Character and the others change the account. Kind 4 stops at the
        // experience of level 80, the same cap as grantExperience(), and does not raise the level
        // itself; that waits for levelUp().
        switch (kind) {
            case 1: a_.trueMoney += amount; break;
            case 2: a_.money += amount; break;
            case 3: ch_.energy += int(amount); break;
            case 4: a_.exp = std::min<std::int64_t>(a_.exp + amount, num(table("DB_exp_ranks").row(80), "exp")); break;
            case 5: a_.arena += amount; break;
            case 6: a_.skelvar += amount; break;
            case 8: a_.familyCoin += amount; break;
            default: break;
        }
    }
    // Grants (item, count) pairs: currencies into money_list, items into item_list.
    void grant(const std::vector<std::pair<std::int64_t, std::int64_t>>& rewards, json& money, json& items) {
        // Ids 1 to 8 are currencies and other ids must be in DB_item; an unknown id or a count of
        // 0 or less is left out without a refusal. An item row carries the amount gained, not the
        // new total, unlike the rows of bagInfo().
        for (auto [id, n] : rewards) {
            if (n <= 0) continue;
            if (id >= 1 && id <= 8) {
                grantVirtual(id, n);
                money.push_back({id, n});
            } else if (table("DB_item").row(id)) {
                auto e = addItem(id, n);
                items.push_back({e.pos, id, n});
            }
        }
    }

    // ---- requests ----
    json baseInfo() {
        // The stored texts go out as number lists, so "102,105" is sent as [102, 105].
        json team = json::array(), partners = json::array();
        for (auto id : parseIds(a_.team, ',')) team.push_back(id);
        for (auto id : parseIds(a_.partners, ',')) partners.push_back(id);
        return json{{"result", 0},
                    {"data",
                     {{"money", a_.money},
                      {"true_money", a_.trueMoney},
                      {"energy", ch_.energy},
                      {"char_level", ch_.level},
                      {"char_exp", a_.exp},
                      {"vip_level", a_.vip},
                      {"arena_point", a_.arena},
                      {"detetion_pice", a_.skelvar},
                      {"family_coin", a_.familyCoin},
                      {"icon_id", a_.iconId},
                      {"char_id", ch_.id},
                      {"char_name", ch_.name},
                      {"guide_id", a_.guideId},
                      {"star_count", a_.starCount},
                      {"dungeon_stars", a_.dungeonStars},
                      {"dungeon_list", dungeon::progressSummary(s_, ch_.id)},
                      {"team_list", team},
                      {"partner_list", partners},
                      {"rename_time", a_.renameTime}}}};
    }

    json levelUp(const json& body) {
        std::int64_t target = need(body, "up_level");
        // expLevel() gives the highest level the experience has earned, and a request may climb
        // several levels at once up to it. Experience is not spent.
        if (target <= ch_.level || target > expLevel()) throw Refusal{result::kTeamLevelLimit};
        std::int64_t grant = 0;
        // Adds up the energy of each level reached: going from 5 to 8 sums rows 6, 7 and 8, not
        // row 5. It must run before ch_.level is changed.
        for (std::int64_t lv = ch_.level + 1; lv <= target; ++lv)
            grant += num(table("DB_exp_ranks").row(lv), "energy_get");
        ch_.level = int(target);
        ch_.energy += int(grant);
        return json{{"result", 0}, {"data", {{"energy_get", grant}}}};
    }

    json heroList() {
        json list = json::array();
        for (const auto& h : heroes()) list.push_back(heroRow(h));
        return json{{"result", 0}, {"career_list", list}};
    }

    json bagInfo() {
        json list = json::array();
        for (const auto& r :
             s_.query("SELECT pos, item_id, count FROM hero_items WHERE character_id = ?1 ORDER BY pos", {ch_.id}))
            list.push_back({r.integer(0), r.integer(1), r.integer(2)});
        return json{{"result", 0}, {"item_list", list}};
    }

    json sell(const json& body) {
        // Flag 1 sells and flag 0 just discards: three items with a price of 50 bring 150 with
        // flag 1 and 0 with flag 0.
        std::int64_t flag = need(body, "flag"), n = need(body, "item_num");
        if ((flag != 0 && flag != 1) || n <= 0) throw Refusal{result::kParameterError};
        auto e = needItem(body);
        if (e.count < n) throw Refusal{result::kWrongMaterialCount};
        std::int64_t gain = flag == 1 ? num(table("DB_item").row(e.itemId), "sell_price") * n : 0;
        takeItem(e.itemId, n);
        a_.money += gain;
        return json{{"result", 0}, {"get_money", gain}};
    }

    json resetHead(const json& body) {
        std::int64_t icon = need(body, "icon_id");
        const auto* head = table("DB_head").row(icon);
        if (!head) throw Refusal{result::kNoSuchAvatar};
        // An avatar belongs to a career and a star, so the character must own that hero with at
        // least that many stars. The Character's own icon follows later, in save().
        auto h = hero(num(head, "career_id"));
        if (!h || h->star < num(head, "star")) throw Refusal{result::kNotEnoughHeroStars};
        a_.iconId = icon;
        return json{{"result", 0}};
    }

    // 240001: the tutorial's resume point, given back as guide_id of the base information. Only a value
    // the tutorial records (a for_record of DB_guide) is kept.
    json setGuide(const json& body) {
        std::int64_t guide = need(body, "guide_id");
        if (guide <= 0 || table("DB_guide").where("for_record", guide).empty()) throw Refusal{result::kParameterError};
        a_.guideId = guide;
        return json{{"result", 0}};
    }

    json rename(const json& body) {
        std::string name = needText(body, "character_name");
        std::int64_t cost = need(body, "cost");
        // Counts UTF-8 characters, not bytes, by skipping continuation bytes of the form 10xxxxxx.
        // "é" is C3 A9: C3 counts, A9 does not, so the length is 1. The limit of 6 therefore
        // treats all scripts alike.
        std::size_t len = 0;
        for (unsigned char c : name)
            if ((c & 0xC0) != 0x80) ++len;
        if (len < 1 || len > 6) throw Refusal{result::kNameLength};
        if (name.find_first_of(" \t\r\n|") != std::string::npos) throw Refusal{result::kNameNotAllowed};
        // A renameTime of 0 means no rename so far, so there is no wait. After a rename at 1000000
        // the next one passes from 1604800 on.
        if (a_.renameTime != 0 && now_ - a_.renameTime < kRenameWaitSeconds) throw Refusal{result::kRenameTooSoon};
        // Keeping one's current name skips the test, and without a nameTaken callback no test is
        // made.
        if (name != ch_.name && ch_.nameTaken && ch_.nameTaken(name)) throw Refusal{result::kNameTaken};
        // The client sends the price it showed, and it must equal this one: 0 for the first
        // rename, kRenameCost afterwards.
        std::int64_t price = a_.renameTime == 0 ? 0 : kRenameCost;
        if (cost != price) throw Refusal{result::kWrongCost};
        if (a_.trueMoney < price) throw Refusal{result::kNotEnoughDiamonds};
        a_.trueMoney -= price;
        a_.renameTime = now_;
        ch_.name = name;
        return json{{"result", 0}};
    }

    // A hero that starts above one star costs the materials of all stars up to its first: if rows
    // 1 to 3 asked for 10, 20 and 50, a hero with init_star 3 would cost 80.
    std::int64_t summonCost(std::int64_t career) {
        std::int64_t initStar = num(table("DB_career").row(career), "init_star"), cost = 0;
        for (int star = 1; star <= 5; ++star)
            if (auto r = table("DB_rising_star").row(star); r && num(r, "star") <= initStar)
                cost += num(r, "material_num");
        return cost;
    }

    json callFellow(const json& body) {
        auto e = needItem(body);
        const nlohmann::json* career = nullptr;
        // Finds the career whose summoning material this item is; if several rows matched, the
        // last would win.
        for (const auto* r : table("DB_career").where("material_id", e.itemId)) career = r;
        if (!career) throw Refusal{result::kWrongMaterial};
        std::int64_t id = num(career, "id");
        if (hero(id)) throw Refusal{result::kHeroExists};
        std::int64_t cost = summonCost(id);
        // The client's number has to equal the computed cost. Whether the bag holds that many is
        // settled by takeItem() on the next line.
        if (need(body, "use_num") != cost) throw Refusal{result::kWrongMaterialCount};
        takeItem(e.itemId, cost);
        Hero h = newHero(id);
        saveHero(h);
        return json{{"result", 0}, {"data", heroRow(h)}};
    }

    json heroLevelUp(const json& body) {
        Hero h = needHero(body);
        auto e = needItem(body);
        std::int64_t n = need(body, "use_num");
        const nlohmann::json* expRow = nullptr;
        for (const auto* r : table("DB_item_exp").where("item_id", e.itemId)) expRow = r;
        if (!expRow) throw Refusal{result::kWrongMaterial};
        if (n <= 0 || e.count < n) throw Refusal{result::kWrongMaterialCount};
        // A hero at the account level still fills its bar; one whose experience reached the cap takes none.
        std::int64_t cap = num(table("DB_exp_career").row(ch_.level), "exp");
        if (h.level > ch_.level || h.exp >= cap) throw Refusal{result::kHeroLevelLimit};
        // All n items are used even when the cap cuts the gain: with a cap of 1000, 900 experience
        // and 3 items of 50, the hero ends at 1000 and the 3 items are gone.
        takeItem(e.itemId, n);
        h.exp = std::min(h.exp + num(expRow, "exp_value") * n, cap);
        h.level = heroLevel(h.exp, h.level);
        saveHero(h);
        return json{{"result", 0}};
    }

    json starUp(const json& body) {
        Hero h = needHero(body);
        // No row for the next star means the hero is at the top. The row gives the materials for
        // that one step, not a running total.
        const auto* next = table("DB_rising_star").row(h.star + 1);
        if (!next) throw Refusal{result::kGradeCap};
        auto e = needItem(body);
        if (e.itemId != num(table("DB_career").row(h.id), "material_id")) throw Refusal{result::kWrongMaterial};
        if (need(body, "use_num") != num(next, "material_num")) throw Refusal{result::kWrongMaterialCount};
        takeItem(e.itemId, num(next, "material_num"));
        h.star += 1;
        saveHero(h);
        return json{{"result", 0}};
    }

    json evolution(const json& body) {
        Hero h = needHero(body);
        const auto* next = table("DB_evolution").row(h.evo + 1);
        if (!next) throw Refusal{result::kGradeCap};
        if (h.level < num(next, "level_limit")) throw Refusal{result::kHeroLevelLimit};
        // Two steps: the client's list must agree with the table, then the table's amounts are
        // checked against the bag and taken. Dropping the second would evolve the hero for free.
        checkItemUse(body, text(next, "material"));
        spendMaterials(text(next, "material"));
        h.evo += 1;
        int pos = int(num(next, "unlock_skill"));
        // A new skill enters at level 1. The count() test keeps a skill that is already open from
        // falling back to 1.
        if (pos >= 1 && pos <= 3 && !h.skills.count(pos)) h.skills[pos] = 1;
        saveHero(h);
        return json{{"result", 0}};
    }

    json skillLevelUp(const json& body) {
        Hero h = needHero(body);
        int pos = int(need(body, "skill_id"));
        std::int64_t levels = need(body, "level_count"), money = need(body, "money");
        auto it = h.skills.find(pos);
        if (it == h.skills.end()) throw Refusal{result::kNoSuchSkill};
        if (levels < 1) throw Refusal{result::kParameterError};
        std::int64_t cost = 0;
        // Prices each level gained: from level 3 with 2 levels it adds rows 4 and 5. It refuses at
        // the first level without a row or above the hero's level, so once the loop ends the whole
        // raise is allowed.
        for (std::int64_t lv = it->second + 1; lv <= it->second + levels; ++lv) {
            const auto* row = table("DB_skill_cost").row(lv);
            if (!row) throw Refusal{result::kLevelCap};
            if (lv > h.level) throw Refusal{result::kHeroLevelLimit};
            cost += num(row, "cost");
        }
        if (money != cost) throw Refusal{result::kWrongCoinCost};
        spendCoin(cost);
        // it points into h.skills, so this changes the hero that saveHero() writes next.
        it->second += int(levels);
        saveHero(h);
        // Reported after the last refusal, with the number of levels and not 1, so a daily task
        // counts each level.
        tasks::report(s_, ch_.id, g_DailyTask_Type_Skill_LevelUp, levels, now_);
        return json{{"result", 0}, {"data", {{"skill_level", it->second}, {"money_left", a_.money}}}};
    }

    json enhance(const json& body) {
        Hero h = needHero(body);
        int slot = int(need(body, "equip_type"));
        auto it = h.equips.find(slot);
        if (it == h.equips.end()) throw Refusal{result::kNoSuchEquipment};
        // n is the present enhance level and row n + 1 prices the next one.
        int n = it->second.first;
        const auto* cost = table("DB_equip_strengthen_cost").row(n + 1);
        if (n >= 80 || !cost) throw Refusal{result::kLevelCap};
        // Equipment can reach the account level but not pass it: at account level 10 a slot at 9
        // may rise to 10, and a slot at 10 is refused.
        if (ch_.level <= n) throw Refusal{result::kTeamLevelLimit};
        if (need(body, "money") != num(cost, "strengthen_cost")) throw Refusal{result::kWrongCoinCost};
        spendCoin(num(cost, "strengthen_cost"));
        it->second.first = n + 1;
        saveHero(h);
        tasks::report(s_, ch_.id, g_DailyTask_Type_Equip_Enhance, 1, now_);
        return json{{"result", 0}};
    }

    json autoEnhance(const json& body) {
        Hero h = needHero(body);
        std::map<int, int> raised;
        std::int64_t gained = 0;
        bool shortOfCoin = false;
        // Raises slots in rounds, one level each in slot order, until a round changes nothing.
        // With account level 1, six slots at 0, a price of 100 and 250 coins, slots 1 and 2 rise
        // and 50 coins stay. It ends because each raise brings a slot nearer to its limit.
        for (bool more = true; more;) {
            more = false;
            // A reference is needed here, as the raises must land in h for saveHero().
            for (auto& [slot, e] : h.equips) {
                const auto* cost = table("DB_equip_strengthen_cost").row(e.first + 1);
                if (e.first >= 80 || !cost || e.first >= ch_.level) continue;
                if (a_.money < num(cost, "strengthen_cost")) {
                    shortOfCoin = true;
                    // Goes on to the next slot instead of stopping, since a slot at a lower level
                    // may have another price.
                    continue;
                }
                a_.money -= num(cost, "strengthen_cost");
                // Overwritten each round, so the reply holds the final level of each raised slot,
                // while gained counts the single raises for the daily task.
                raised[slot] = ++e.first;
                ++gained;
                more = true;
            }
        }
        // Nothing raised is a refusal. It names coins if at least one slot failed on price alone,
        // and the level limit otherwise.
        if (raised.empty()) throw Refusal{shortOfCoin ? result::kNotEnoughCoin : result::kTeamLevelLimit};
        saveHero(h);
        tasks::report(s_, ch_.id, g_DailyTask_Type_Equip_Enhance, gained, now_);
        json list = json::array();
        for (auto [slot, lv] : raised) list.push_back({slot, lv});
        return json{{"result", 0}, {"data", {{"money_left", a_.money}, {"equip_list", list}}}};
    }

    json equipEvolution(const json& body) {
        Hero h = needHero(body);
        int slot = int(need(body, "equip_type"));
        auto it = h.equips.find(slot);
        if (it == h.equips.end()) throw Refusal{result::kNoSuchEquipment};
        const nlohmann::json* next = nullptr;
        // Rows are picked by slot and target grade: new equipment has evo 1, so its first step
        // looks for evo_level 2. A missing row means the grade is at its cap.
        for (const auto* r : table("DB_equip_evolution").where("equip_type", slot))
            if (num(r, "evo_level") == it->second.second + 1) next = r;
        if (!next) throw Refusal{result::kGradeCap};
        checkItemUse(body, text(next, "material"));
        spendMaterials(text(next, "material"));
        it->second.second += 1;
        saveHero(h);
        return json{{"result", 0}};
    }

    json adjustTeam(const json& body) {
        // Flag 1 replaces the normal team and its partners, flag 2 the arena pair. Both lists are
        // replaced together, after the checks have passed.
        std::int64_t flag = need(body, "team_flag");
        auto team = parseIds(needText(body, "team_list"), ',');
        auto partners = parseIds(needText(body, "partner_list"), ',');
        if (flag != 1 && flag != 2) throw Refusal{result::kParameterError};
        if (team.empty()) throw Refusal{result::kEmptyArenaTeam};
        std::set<std::int64_t> seen;
        // One seat to begin with and one more at each listed level: level 10 has passed 2, 3 and
        // 9, which makes 4 seats, and level 25 gives all 6.
        int seats = 1;
        for (int lv : {2, 3, 9, 16, 25})
            if (ch_.level >= lv) ++seats;
        if (int(team.size()) > seats || team.size() > 6) throw Refusal{result::kHeroCannotJoin};
        // One set serves both lists, so a hero cannot appear twice in a list, nor be in the team
        // and among the partners at once. Each id must also be an owned hero.
        for (const auto* list : {&team, &partners})
            for (auto id : *list)
                if (!hero(id) || !seen.insert(id).second) throw Refusal{result::kHeroCannotJoin};
        int cheerSeats = 0;
        // Partner seats follow a table of their own: each position whose level the account has
        // reached adds one.
        for (int pos = 1; pos <= 6; ++pos)
            if (auto r = table("DB_cheer_unlock").row(pos); r && ch_.level >= num(r, "level")) ++cheerSeats;
        if (int(partners.size()) > cheerSeats) throw Refusal{result::kHeroCannotJoin};
        (flag == 1 ? a_.team : a_.arenaTeam) = joinIds(team);
        (flag == 1 ? a_.partners : a_.arenaPartners) = joinIds(partners);
        return json{{"result", 0}};
    }

    // Contents of one opened box. Rows in DB_box are fixed and are all given; without them one row
    // of DB_box_random is drawn by weight. A box known to neither table gives an empty list.
    std::vector<std::pair<std::int64_t, std::int64_t>> boxContents(std::int64_t boxId) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const auto* r : table("DB_box").where("box_id", boxId))
            out.emplace_back(num(r, "item_id"), num(r, "amount"));
        if (!out.empty()) return out;
        auto rows = table("DB_box_random").where("box_id", boxId);
        std::int64_t total = 0;
        for (const auto* r : rows) total += std::max<std::int64_t>(0, num(r, "rate"));
        // Also keeps the modulo below from dividing by zero.
        if (total <= 0) return out;
        // Static, so it is seeded once and then shared by all sessions.
        static std::mt19937_64 rng{std::random_device{}()};
        std::int64_t pick = std::int64_t(rng() % std::uint64_t(total));
        // Takes each weight off the pick until it falls below 0. With rates 50, 30 and 20 and a
        // pick of 65, the first leaves 15 and the second gives -15, so the second row is drawn.
        // The pick is below the total, so some row is reached; a rate of 0 or less cannot be.
        for (const auto* r : rows) {
            pick -= std::max<std::int64_t>(0, num(r, "rate"));
            if (pick < 0) {
                out.emplace_back(num(r, "item_id"), num(r, "amount"));
                break;
            }
        }
        return out;
    }

    json useGift(const json& body) {
        auto e = needItem(body);
        std::int64_t n = need(body, "use_num");
        // Type 11 marks the items that can be opened; anything else is refused before the bag is
        // touched.
        if (num(table("DB_item").row(e.itemId), "type") != 11) throw Refusal{result::kNoSuchGiftPack};
        if (n <= 0 || e.count < n) throw Refusal{result::kWrongMaterialCount};
        takeItem(e.itemId, n);
        std::map<std::int64_t, std::int64_t> sum;  // item -> amount, in id order
        std::vector<std::int64_t> order;
        // Each box is drawn separately and equal items are added up, so an item appears once in
        // the reply. order keeps the sequence in which items first came up, which the map, sorted
        // by id, would lose.
        for (std::int64_t k = 0; k < n; ++k)
            for (auto [id, amount] : boxContents(e.itemId)) {
                if (!sum.count(id)) order.push_back(id);
                sum[id] += amount;
            }
        std::vector<std::pair<std::int64_t, std::int64_t>> rewards;
        rewards.reserve(order.size());
        for (auto id : order) rewards.emplace_back(id, sum[id]);
        json money = json::array(), items = json::array();
        grant(rewards, money, items);
        return json{{"result", 0}, {"data", {{"money_list", money}, {"item_list", items}}}};
    }

    json cdkey(const json& body) {
        std::string code = needText(body, "cdkey");
        // Exactly ten ASCII letters or digits; anything else is answered as an unknown code
        // without a query.
        if (code.size() != 10 ||
            code.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                std::string::npos)
            throw Refusal{result::kNoSuchCode};
        auto rows =
            s_.query("SELECT items, used_by, kind, partner_id, expires FROM hero_cdkeys WHERE cdkey = ?1", {code});
        if (rows.empty()) throw Refusal{result::kNoSuchCode};
        const Row& r = rows[0];
        // used_by is NULL until the code is redeemed, so a code works once across all characters.
        // Kinds limit a character further: after one code of kind 1, another unused code of kind 1
        // is refused. Kind 0 has no such limit.
        if (!r.isNull(1)) throw Refusal{result::kCodeUsed};
        if (r.integer(4) != 0 && now_ >= r.integer(4)) throw Refusal{result::kCodeExpired};
        if (r.integer(3) != 0 && r.integer(3) != ch_.partnerId) throw Refusal{result::kCodeOtherChannel};
        std::int64_t kind = r.integer(2);
        if (kind != 0 &&
            !s_.query("SELECT 1 FROM hero_cdkey_kinds WHERE character_id = ?1 AND kind = ?2", {ch_.id, kind}).empty())
            throw Refusal{result::kCodeKindUsed};
        // Marking the code and its kind and giving the items must share the request's transaction;
        // otherwise a failure between them could use up the code without a reward.
        s_.exec("UPDATE hero_cdkeys SET used_by = ?2 WHERE cdkey = ?1", {code, ch_.id});
        if (kind != 0) s_.exec("INSERT INTO hero_cdkey_kinds (character_id, kind) VALUES (?1, ?2)", {ch_.id, kind});
        json money = json::array(), items = json::array();
        // The reply carries just an item list, so the currency ids up to 8 are filtered out before
        // grant() and money stays empty.
        std::vector<std::pair<std::int64_t, std::int64_t>> bagOnly;
        for (auto m : fields::itemCounts(r.text(0)))
            if (m.first > 8) bagOnly.push_back(m);
        grant(bagOnly, money, items);
        return json{{"result", 0}, {"data", {{"item_list", items}}}};
    }

public:
    // Applies costs and rewards on behalf of other features. The spends and takes, which can
    // refuse, come before grant(), which may raise the energy of the Character; applyGrant() keeps
    // no copy to restore, so this order matters.
    Granted pay(const Grant& g) {
        Granted out;
        // A negative delta is a cost and a positive one a gain. With 100 held, -100 leaves 0 and
        // -150 is refused.
        auto spend = [](std::int64_t& have, std::int64_t delta, int code) {
            if (delta < 0 && have < -delta) throw Refusal{code};
            have += delta;
        };
        spend(a_.money, g.coin, result::kNotEnoughCoin);
        spend(a_.trueMoney, g.diamonds, result::kNotEnoughDiamonds);
        spend(a_.dungeonStars, g.dungeonStars, result::kNotEnoughStageStars);
        spend(a_.arena, g.arenaPoints, result::kNotEnoughArenaPoints);
        spend(a_.skelvar, g.skelvar, result::kIllegalRequest);
        spend(a_.familyCoin, g.familyCoin, result::kIllegalRequest);
        a_.starCount += g.starCount;
        for (auto [id, n] : g.take) takeItem(id, n);
        if (g.exp > 0) grantVirtual(4, g.exp);
        for (auto id : g.heroes) {
            auto h = hero(id);
            // Heroes the character does not own are passed over and do not refuse the grant.
            if (!h || g.heroExp <= 0) continue;
            std::int64_t cap = num(table("DB_exp_career").row(ch_.level), "exp");
            // The inner max keeps a hero that is already above the cap from losing experience:
            // with a cap of 1000, 1200 held and 50 granted, min(1250, 1200) leaves 1200. The level
            // below is bounded in the same way.
            h->exp = std::min(h->exp + g.heroExp, std::max(cap, h->exp));
            h->level = std::min(heroLevel(h->exp, h->level), std::max(ch_.level, h->level));
            saveHero(*h);
        }
        grant(g.rewards, out.moneyList, out.itemList);
        for (auto id : g.newHeroes) {
            // A career already owned or absent from the table is skipped, so careerList names just
            // the heroes really added.
            if (hero(id) || !table("DB_career").row(id)) continue;
            Hero h = newHero(id);
            saveHero(h);
            out.careerList.push_back(heroRow(h));
        }
        return out;
    }
    AccountView view() {
        // A snapshot for other features, filled by position from a_. bag lists (item, count) and
        // bagPos gives the position of each item.
        AccountView v{a_.money, a_.trueMoney, a_.vip, a_.starCount, a_.dungeonStars, {}, {}, {}};
        for (const auto& h : heroes()) v.ownedHeroes.push_back(h.id);
        for (const auto& r : s_.query("SELECT pos, item_id, count FROM hero_items WHERE character_id = ?1", {ch_.id})) {
            v.bag.emplace_back(r.integer(1), r.integer(2));
            v.bagPos[r.integer(1)] = r.integer(0);
        }
        return v;
    }
    // feature() names the same 19 codes, so a new request has to be added in both places. An
    // unknown code returns a failure reply without throwing, so the session is still saved and
    // committed.
    json dispatch(int code, const json& body) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_GET_CHARACTER_BASE_INFO): return baseInfo();
            case request::codeOf(g_C2G_REQ_GET_BAG_INFO): return bagInfo();
            case request::codeOf(g_C2G_REQ_SELL_BAG_ITEM): return sell(body);
            case request::codeOf(g_C2G_REQ_RESET_HEAD): return resetHead(body);
            case request::codeOf(g_C2G_REQ_RESET_NAME): return rename(body);
            case request::codeOf(g_C2G_REQ_CALL_FELLOW): return callFellow(body);
            case request::codeOf(g_C2G_REQ_CHARACTER_LEVEL_UP): return levelUp(body);
            case request::codeOf(g_C2G_REQ_GET_FELLOW_LIST): return heroList();
            case request::codeOf(g_C2G_REQ_FELLOW_LEVEL_UP): return heroLevelUp(body);
            case request::codeOf(g_C2G_REQ_FELLOW_STAR_UP): return starUp(body);
            case request::codeOf(g_C2G_REQ_FELLOW_EVOLUTION): return evolution(body);
            case request::codeOf(g_C2G_REQ_FELLOW_SKILL_LEVEL_UP): return skillLevelUp(body);
            case request::codeOf(g_C2G_REQ_FELLOW_EQUIP_LEVEL_UP): return enhance(body);
            case request::codeOf(g_C2G_REQ_FELLOW_EQUIP_AUTO_LEVEL_UP): return autoEnhance(body);
            case request::codeOf(g_C2G_REQ_FELLOW_EQUIP_EVOLUTION): return equipEvolution(body);
            case request::codeOf(g_C2G_REQ_ARENA_ADJUST_TEAM): return adjustTeam(body);
            case request::codeOf(g_C2G_REQ_USE_GIFT_ITEM): return useGift(body);
            case request::codeOf(g_C2G_REQ_SET_GUIDE_ID): return setGuide(body);
            case request::codeOf(g_C2G_REQ_GET_CDKEY_REWARD): return cdkey(body);
            default: return fail(result::kParameterError);
        }
    }
    // Has to run after the handler or the grant, or the changes held in a_ are lost. The icon is
    // copied to the Character here, whether it changed or not.
    void save() {
        saveAccount();
        ch_.icon = int(a_.iconId);
    }
};

json Session::handle(int code, const json& body) { return dispatch(code, body); }

}  // namespace

// Two scripts whose order matters, as the second alters tables the first makes. The keys carry
// rules the code leans on: one hero per career, one bag row per item, one item per position, and
// the conflict targets used by saveHero().
bool migrate(Store& store, std::string& error) {
    // The second script also records the kinds of codes already redeemed, so the limit of one code
    // per kind covers earlier use. OR IGNORE is needed there because a character may have used two
    // codes of one kind, which would otherwise collide on the primary key.
    return store.migrate(
        "heroes",
        {"CREATE TABLE hero_accounts (character_id TEXT PRIMARY KEY, money INTEGER NOT NULL, true_money INTEGER NOT "
         "NULL, "
         "char_exp INTEGER NOT NULL, vip_level INTEGER NOT NULL, arena_point INTEGER NOT NULL, detetion_pice INTEGER "
         "NOT "
         "NULL, family_coin INTEGER NOT NULL, icon_id INTEGER NOT NULL, guide_id INTEGER NOT NULL, star_count INTEGER "
         "NOT "
         "NULL, dungeon_stars INTEGER NOT NULL, rename_time INTEGER NOT NULL, team_list TEXT NOT NULL, partner_list "
         "TEXT "
         "NOT NULL, arena_team TEXT NOT NULL, arena_partner TEXT NOT NULL, next_pos INTEGER NOT NULL);"
         "CREATE TABLE hero_fellows (character_id TEXT NOT NULL, career_id INTEGER NOT NULL, star INTEGER NOT NULL, "
         "exp INTEGER NOT NULL, level INTEGER NOT NULL, evo INTEGER NOT NULL, PRIMARY KEY (character_id, career_id));"
         "CREATE TABLE hero_skills (character_id TEXT NOT NULL, career_id INTEGER NOT NULL, pos INTEGER NOT NULL, "
         "level INTEGER NOT NULL, PRIMARY KEY (character_id, career_id, pos));"
         "CREATE TABLE hero_equips (character_id TEXT NOT NULL, career_id INTEGER NOT NULL, slot INTEGER NOT NULL, "
         "enhance INTEGER NOT NULL, evo INTEGER NOT NULL, PRIMARY KEY (character_id, career_id, slot));"
         "CREATE TABLE hero_items (character_id TEXT NOT NULL, pos INTEGER NOT NULL, item_id INTEGER NOT NULL, "
         "count INTEGER NOT NULL, PRIMARY KEY (character_id, pos), UNIQUE (character_id, item_id));"
         "CREATE TABLE hero_cdkeys (cdkey TEXT PRIMARY KEY, items TEXT NOT NULL, used_by TEXT);"
         "INSERT INTO hero_cdkeys (cdkey, items) VALUES ('QXGIFT0001', '1001|5*1010|3'), ('QXGIFT0002', "
         "'1001|5*1010|3'), "
         "('QXGIFT0003', '1002|3*2001|1'), ('QXGIFT0004', '1002|3*2001|1'), ('QXGIFT0005', '1003|1*5001|1');",
         // Gift codes have a kind of pack (one code of a kind per character), may be bound to a channel
         // (partner id, 0 any) and may expire (Unix seconds, 0 never). A new character's head is one
         // it may use; older characters still showing head 102 without hero 102 at star 4 get it too.
         "ALTER TABLE hero_cdkeys ADD COLUMN kind INTEGER NOT NULL DEFAULT 0;"
         "ALTER TABLE hero_cdkeys ADD COLUMN partner_id INTEGER NOT NULL DEFAULT 0;"
         "ALTER TABLE hero_cdkeys ADD COLUMN expires INTEGER NOT NULL DEFAULT 0;"
         "UPDATE hero_cdkeys SET kind = 1 WHERE cdkey IN ('QXGIFT0001', 'QXGIFT0002');"
         "UPDATE hero_cdkeys SET kind = 2 WHERE cdkey IN ('QXGIFT0003', 'QXGIFT0004');"
         "UPDATE hero_cdkeys SET kind = 3 WHERE cdkey = 'QXGIFT0005';"
         "INSERT INTO hero_cdkeys (cdkey, items, kind, partner_id, expires) VALUES "
         "('QXGIFT0006', '1001|5*1010|3', 4, 2, 0), ('QXGIFT0007', '1001|5*1010|3', 5, 0, 1700000000);"
         "CREATE TABLE hero_cdkey_kinds (character_id TEXT NOT NULL, kind INTEGER NOT NULL, "
         "PRIMARY KEY (character_id, kind));"
         "INSERT OR IGNORE INTO hero_cdkey_kinds (character_id, kind) "
         "SELECT used_by, kind FROM hero_cdkeys WHERE used_by IS NOT NULL AND kind <> 0;"
         "UPDATE hero_accounts SET icon_id = 133 WHERE icon_id = 102 AND NOT EXISTS (SELECT 1 FROM hero_fellows f "
         "WHERE f.character_id = hero_accounts.character_id AND f.career_id = 102 AND f.star >= 4);"},
        error);
}

// Built on first use and kept for the life of the program, so callers may hold the reference.
const Feature& feature() {
    static const Feature f{
        "heroes",
        migrate,
        {request::codeOf(g_C2G_REQ_GET_CHARACTER_BASE_INFO), request::codeOf(g_C2G_REQ_GET_BAG_INFO),
         request::codeOf(g_C2G_REQ_SELL_BAG_ITEM), request::codeOf(g_C2G_REQ_RESET_HEAD),
         request::codeOf(g_C2G_REQ_RESET_NAME), request::codeOf(g_C2G_REQ_CALL_FELLOW),
         request::codeOf(g_C2G_REQ_CHARACTER_LEVEL_UP), request::codeOf(g_C2G_REQ_GET_FELLOW_LIST),
         request::codeOf(g_C2G_REQ_FELLOW_LEVEL_UP), request::codeOf(g_C2G_REQ_FELLOW_STAR_UP),
         request::codeOf(g_C2G_REQ_FELLOW_EVOLUTION), request::codeOf(g_C2G_REQ_FELLOW_SKILL_LEVEL_UP),
         request::codeOf(g_C2G_REQ_FELLOW_EQUIP_LEVEL_UP), request::codeOf(g_C2G_REQ_FELLOW_EQUIP_AUTO_LEVEL_UP),
         request::codeOf(g_C2G_REQ_FELLOW_EQUIP_EVOLUTION), request::codeOf(g_C2G_REQ_ARENA_ADJUST_TEAM),
         request::codeOf(g_C2G_REQ_USE_GIFT_ITEM), request::codeOf(g_C2G_REQ_SET_GUIDE_ID),
         request::codeOf(g_C2G_REQ_GET_CDKEY_REWARD)},
        characterHandler([](RequestContext& ctx, Character& ch) {
            return heroes::handle(ctx.code, ctx.players.store(), ch, ctx.body, ctx.now);
        })};
    return f;
}

// Works on the stored row without a Session and makes no account: false means the character has
// none. It must not run while a Session for the same character is open, whose save would overwrite
// it. The same goes for setVipLevel(), grantDiamonds() and setCoin().
bool grantExperience(Store& store, const std::string& characterId, std::int64_t exp) {
    std::int64_t cap = num(table("DB_exp_ranks").row(80), "exp");
    return store.exec("UPDATE hero_accounts SET char_exp = MIN(char_exp + ?2, ?3) WHERE character_id = ?1",
                      {characterId, exp, cap}) > 0;
}

bool setVipLevel(Store& store, const std::string& characterId, std::int64_t level) {
    // Levels 0 to 15 are accepted. False stands for a bad level as well as a missing account.
    if (level < 0 || level > 15) return false;
    return store.exec("UPDATE hero_accounts SET vip_level = ?2 WHERE character_id = ?1", {characterId, level}) > 0;
}

// Sets the star directly, with no materials and no change to level or skills. False also when the
// character does not own the hero.
bool setHeroStar(Store& store, const std::string& characterId, std::int64_t careerId, std::int64_t star) {
    if (star < 1 || star > 5) return false;
    return store.exec("UPDATE hero_fellows SET star = ?3 WHERE character_id = ?1 AND career_id = ?2",
                      {characterId, careerId, star}) > 0;
}

bool grantDiamonds(Store& store, const std::string& characterId, std::int64_t diamonds) {
    // Bounds a single call to 1 to 1,000,000; the amount is added to the balance.
    if (diamonds <= 0 || diamonds > 1'000'000) return false;
    return store.exec("UPDATE hero_accounts SET true_money = true_money + ?2 WHERE character_id = ?1",
                      {characterId, diamonds}) > 0;
}

bool setCoin(Store& store, const std::string& characterId, std::int64_t coin) {
    // Replaces the balance, unlike grantDiamonds(), which adds.
    if (coin < 0 || coin > fields::kMaxBodyNumber) return false;
    return store.exec("UPDATE hero_accounts SET money = ?2 WHERE character_id = ?1", {characterId, coin}) > 0;
}

namespace {
// Reads a team with plain queries, so it needs no Character and makes no account; an unknown
// character gives an empty view.
TeamView teamOf(Store& store, const std::string& characterId, bool arena) {
    TeamView v;
    auto acc = store.query(
        "SELECT arena_team, arena_partner, team_list, partner_list, star_count FROM hero_accounts "
        "WHERE character_id = ?1",
        {characterId});
    if (acc.empty()) return v;
    // An arena team that was not saved falls back to the normal team. The same flag picks the
    // partner column, so the team and its partners come from the same pair.
    bool saved = arena && !acc[0].text(0).empty();
    auto team = fields::ids(acc[0].text(saved ? 0 : 2), ',');
    auto cheer = fields::ids(acc[0].text(saved ? 1 : 3), ',');
    std::int64_t track = acc[0].integer(4);
    // A list that does not parse counts as empty here, since no Refusal is caught on this path.
    for (auto id : team.value_or(std::vector<std::int64_t>{})) {
        auto rows =
            store.query("SELECT star, exp, level, evo FROM hero_fellows WHERE character_id = ?1 AND career_id = ?2",
                        {characterId, id});
        // A listed hero that is no longer stored is left out of both team and heroRows, which
        // keeps the two aligned by index.
        if (rows.empty()) continue;
        json skills = json::array(), equips = json::array();
        for (const auto& r :
             store.query("SELECT pos, level FROM hero_skills WHERE character_id = ?1 AND career_id = ?2 "
                         "ORDER BY pos",
                         {characterId, id}))
            skills.push_back({r.integer(0), r.integer(1)});
        for (const auto& r : store.query("SELECT slot, enhance, evo FROM hero_equips WHERE character_id = ?1 AND "
                                         "career_id = ?2 ORDER BY slot",
                                         {characterId, id}))
            equips.push_back({r.integer(0), r.integer(1), r.integer(2)});
        v.team.push_back(id);
        // The layout of heroRow() with the account's star_count added as an eighth element, the
        // same on each row.
        v.heroRows.push_back(json::array({id, rows[0].integer(0), rows[0].integer(1), rows[0].integer(2),
                                          rows[0].integer(3), skills, equips, track}));
    }
    v.cheer = cheer.value_or(std::vector<std::int64_t>{});
    return v;
}
}  // namespace

TeamView arenaTeam(Store& store, const std::string& characterId) { return teamOf(store, characterId, true); }
TeamView normalTeam(Store& store, const std::string& characterId) { return teamOf(store, characterId, false); }

// Runs work() in a transaction and turns a Refusal into a failure reply. Changes count only if
// work() returns, so a session used inside it must be saved there and not after this call.
json refusable(Store& store, Character& character, const std::function<json()>& work) {
    // The transaction covers the store alone; the Character lives in memory and needs this copy to
    // be put back.
    Character before = character;
    try {
        Store::Transaction t(store);
        json reply = work();
        t.commit();
        return reply;
    } catch (const Refusal& r) {
        character = before;  // a refused request changes nothing
        return fail(r.code);
    }
}

json handle(int code, Store& store, Character& character, const json& body, std::int64_t now) {
    // The Session is built inside the callback, so making the account, the request and the save
    // share one transaction. The reply is handed out after save() has succeeded.
    return refusable(store, character, [&] {
        Session session(store, character, now);
        json reply = session.handle(code, body);
        session.save();
        return reply;
    });
}

// The counterpart of handle() for other features: the refusal code comes back in Granted instead
// of a reply. The return from the catch leaves t without a commit.
Granted applyGrant(Store& store, Character& character, const Grant& grant, std::int64_t now) {
    Store::Transaction t(store);
    try {
        Session session(store, character, now);
        Granted out = session.pay(grant);
        session.save();
        t.commit();
        return out;
    } catch (const Refusal& r) {
        Granted out;
        out.refusal = r.code;
        return out;
    }
}

AccountView account(Store& store, Character& character, std::int64_t now) {
    // Looks like a pure read, but building the Session may make the account of a new character,
    // and the commit keeps it.
    Store::Transaction t(store);
    Session session(store, character, now);
    AccountView v = session.view();
    t.commit();
    return v;
}

// Weighs each hero row by index: star 1000, evo 500, level 100, skill level 20, equipment enhance
// 10 and evo 50. A new hero with one star scores 1000 + 500 + 100, two skills for 40 and six slots
// for 300, so 1940. Values that are not integers count as 0, and rows that are too short are
// skipped.
std::int64_t teamPower(const TeamView& team) {
    auto whole = [](const json& v) { return v.is_number_integer() ? v.get<std::int64_t>() : 0; };
    std::int64_t total = 0;
    for (const auto& h : team.heroRows) {
        if (!h.is_array() || h.size() < 7) continue;
        total += 100 * whole(h[3]) + 1000 * whole(h[1]) + 500 * whole(h[4]);
        for (const auto& s : h[5])
            if (s.is_array() && s.size() >= 2) total += 20 * whole(s[1]);
        for (const auto& e : h[6])
            if (e.is_array() && e.size() >= 3) total += 10 * whole(e[1]) + 50 * whole(e[2]);
    }
    return total;
}

bool addCoin(Store& store, Character& character, std::int64_t delta, std::int64_t now) {
    Store::Transaction t(store);
    // The session is not saved: save() would write the balance it loaded over the UPDATE below.
    Session session(store, character, now);  // makes the account of a new character
    auto rows = store.query("SELECT money FROM hero_accounts WHERE character_id = ?1", {character.id});
    std::int64_t money = rows.at(0).integer(0);
    // Tests for overflow before adding, as overflow of a signed integer is undefined in C++. With
    // a positive delta, MAX - delta cannot overflow, and neither can MIN - delta otherwise.
    if (delta > 0 ? money > INT64_MAX - delta : money < INT64_MIN - delta) return false;
    store.exec("UPDATE hero_accounts SET money = ?2 WHERE character_id = ?1", {character.id, money + delta});
    t.commit();
    return true;
}

}  // namespace standin::heroes
