/*
 * Keeps one in-memory record of the arena and answers every getter from it. Requests go out
 * through postArena; the matching process function checks the reply, and a refused one returns
 * false before the record is touched. The arena info reply sets the rank, the day's count, the
 * cooldown and both hero lists, then may arm a watch that update runs down to raise the hub's dot.
 * Choosing an opponent copies it out of the offered list for the battle, and a fight result
 * restarts the cooldown and marks that list as stale.
 */
#include "game/mgr/arenaManager.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/vipManager.h"

namespace arenaMgr {
namespace {

using nlohmann::json;

struct State {
    int rank = 0;
    // Server-clock seconds of the last fight; 0 means none is known, and update then leaves the
    // cooldown alone.
    double lastFight = 0;
    int fightsToday = 0;
    std::vector<ArenaEnemyRecord> enemies;
    // A copy, not an index into enemies, so a refreshed list does not change the opponent of a
    // battle already chosen.
    std::optional<ArenaEnemyRecord> chosen;
    EnemyTeam team;
    bool enemiesFresh = false;
    int cost = 0;
    std::vector<RewardEntry> extraRewards;
    std::vector<ArenaHistoryRecord> history;
    bool watch = false;
    float accumulator = 0;
};
State g;

// A missing key and a non-object both read as null. The result refers into obj or to the static
// null, so obj must outlive it; a temporary obj would leave it dangling.
const json& member(const json& obj, const char* key) {
    static const json none;
    if (!obj.is_object()) return none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

// A number outside the int range gives def instead of wrapping: 3000000000 reads as 0 by default.
int toInt(const json& v, int def = 0) {
    auto n = serverRows::integer(v);
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return def;
    return int(*n);
}

// A list cell of a row: a list, or null for an empty one; anything else does not fit.
std::optional<json> listCell(const json& v) {
    if (v.is_null()) return json::array();
    if (v.is_array()) return v;
    return std::nullopt;
}

// [rank, robot, player id, level, name, head, heroes, monster ids, cheer ids]
std::optional<ArenaEnemyRecord> enemyRow(const json& row) {
    if (!row.is_array() || row.size() < 9) return std::nullopt;
    auto rank = serverRows::integer(row[0]), robot = serverRows::integer(row[1]), level = serverRows::integer(row[3]),
         head = serverRows::integer(row[5]);
    auto id = serverRows::text(row[2]), name = serverRows::text(row[4]);
    auto heroes = listCell(row[6]), monsters = listCell(row[7]), cheers = listCell(row[8]);
    // One unreadable cell rejects the whole row, so no record is ever half filled.
    if (!rank || !robot || !level || !head || !id || !name || !heroes || !monsters || !cheers) return std::nullopt;
    // Rank and level are narrowed to int below, hence the upper bounds; the head id stays 64-bit
    // and needs none.
    if (*rank < 0 || *rank > INT32_MAX || *level < 0 || *level > INT32_MAX) return std::nullopt;
    ArenaEnemyRecord r;
    r.rank = int(*rank);
    r.isRobot = *robot == 1 ? 1 : 0;
    r.playerId = std::move(*id);
    r.playerLvl = int(*level);
    r.playerName = std::move(*name);
    r.headId = *head;
    r.monsterList = serverRows::idList(*monsters, "arena opponent monsters");
    r.encourageList = serverRows::idList(*cheers, "arena opponent cheer heroes");
    r.careerList = serverRows::remoteFellowRows(*heroes, "arena opponent heroes");
    // The fates depend on the cheer heroes as well as the team, so both lists have to be filled
    // before this call.
    remoteFellow::workOutFates(r.careerList, r.encourageList);
    return r;
}

// [win, level, name, head, fight time, rank change]
std::optional<ArenaHistoryRecord> historyRow(const json& row) {
    if (!row.is_array() || row.size() < 6) return std::nullopt;
    auto win = serverRows::integer(row[0]), level = serverRows::integer(row[1]), head = serverRows::integer(row[3]),
         time = serverRows::integer(row[4]), change = serverRows::integer(row[5]);
    auto name = serverRows::text(row[2]);
    // Only the level is checked for range: it alone is narrowed as a number, while win is reduced
    // to 0 or 1. The rank change may be negative.
    if (!win || !level || !head || !time || !change || !name || *level < 0 || *level > INT32_MAX) return std::nullopt;
    return ArenaHistoryRecord{*win == 0 ? 0 : 1, int(*level), std::move(*name), *head, *time, *change};
}

void postArena(const request::Pair& pair, HttpCallback callback, json extra = json::object()) {
    // Written last, so it replaces a user_id a caller might have put into extra.
    extra["user_id"] = netmgr::getCurUserInfo().gameUserID;
    request::post(pair, std::move(callback), extra);
}

// The arena module's count and the hub's dot, after the manager changed the count.
void hubChanged() {
    mainLayerMgr::getIsAllSDCmp();
    eventmgr::dispatchEvent(g_Event_Special_Dungeon_Notify, 0);
}

}  // namespace

void init() {
    // Replacing the whole record also disarms the watch and empties its accumulator.
    g = State{};
    DB_arena_reward::load();
}

void reload() { g = State{}; }

// The watch fires once: it disarms itself when the cooldown is over and stays off until arena info
// or setNeedUpdate arms it again.
void update(float dt) {
    if (!g.watch) return;
    g.accumulator += dt;
    if (g.accumulator < 1.0f) return;
    // The remainder is dropped, not carried over. With frames of 0.4 s the sum runs 0.4, 0.8, 1.2,
    // so the check happens on the third frame and counting restarts from 0.
    g.accumulator = 0;
    if (g.lastFight == 0 || netmgr::getSystemTime() < g.lastFight + g_Arena_Fight_CD) return;
    g.watch = false;
    // Raises the count only from 0, so a larger count already set is not overwritten.
    if (mainLayerMgr::getTipsCountByType(g_MOUDLE_ARENA) == 0) mainLayerMgr::setTipsCountByType(g_MOUDLE_ARENA, 1);
    hubChanged();
}

int getMyRank() { return g.rank; }
int getFightCountToday() { return g.fightsToday; }
const std::vector<ArenaEnemyRecord>& getEnemyList() { return g.enemies; }
const std::vector<RewardEntry>& getExtraRewardList() { return g.extraRewards; }
const std::vector<ArenaHistoryRecord>& getFightHistoryList() { return g.history; }
int getChallengeFreeCount() { return kChallengeFreeCount; }
int getChallengePayCount() {
    // A VIP allowance of 8 gives 8 - 5 = 3 paid challenges; an allowance of 3 gives 0, not -2.
    return std::max(0, vipMgr::getMyPrivilegeCount(DB_vip::col::arena_times) - kChallengeFreeCount);
}
int getBuyOnceToFight() { return kBuyOnceToFight; }
int getClearFightCDCost() { return kClearFightCDCost; }
int getFightCost() { return g.cost; }
void setFightCost(int diamonds) { g.cost = diamonds; }

// The argument is ignored; the server clock is used either way. If the cooldown were 600 s, a
// fight at 1000 read at 1200 would leave 400.
double getCurFightLeftCD(bool) { return std::max(0.0, g.lastFight + g_Arena_Fight_CD - netmgr::getSystemTime()); }
void setLastFightTime(double seconds) { g.lastFight = seconds; }
double getLastFightTime() { return g.lastFight; }
void setNeedUpdate(bool armed) { g.watch = armed; }
bool getNeedUpdate() { return g.watch; }

bool isCanFight() {
    if (player::getFellowBattleListCount() > 0) return true;
    smgr::OpenPopBar("请先设置竞技场队伍");
    return false;
}

void setEnemyMonsterIdTableByIdx(int index) {
    // The test against 1 comes first, so a negative index never reaches the unsigned cast.
    if (index < 1 || std::size_t(index) > g.enemies.size()) return;
    g.chosen = g.enemies[std::size_t(index) - 1];
    // Starting from an empty team keeps a robot's monster ids from surviving when a player is
    // chosen next.
    g.team = EnemyTeam{};
    g.team.robot = g.chosen->robot();
    if (g.team.robot)
        g.team.monsterIds = g.chosen->monsterList;
    else
        g.team.heroes = g.chosen->careerList;
}

const EnemyTeam& getEnemyMonsterIdTable() { return g.team; }
// Points into the record itself: null before the first choice, overwritten by the next choice and
// invalid after init or reload.
const ArenaEnemyRecord* getSelectedEnemyInfo() { return g.chosen ? &*g.chosen : nullptr; }
bool isEnemyListFresh() { return g.enemiesFresh; }

// Only announces that a normal team exists; the ids are not copied here.
void autoSetArenaTeam() {
    const IdList* normal = player::getBattleIdListByType(g_Formation_Type_Normal);
    if (normal && !normal->empty()) eventmgr::dispatchEvent(g_Event_Refresh_Arena_TeamHead, 0);
}

// Each row holds the first rank of its band, so the table must have ids from 1 without gaps and
// ascending ranks. With starts 1, 2 and 5, rank 3 falls between 2 and 5 and takes row 2, while
// rank 9 runs on to the last row.
std::vector<ArenaRewardInfo> getRewardInfoByRank(int rank) {
    std::vector<ArenaRewardInfo> out;
    tables::RowPtr band;
    for (int id = 1; id <= 999; ++id) {
        auto row = DB_arena_reward::getDataById(id);
        if (!row) break;
        auto next = DB_arena_reward::getDataById(id + 1);
        // The last row has no upper end. It also takes whatever matched no earlier band, including
        // rank 0, which the test below shuts out of the others.
        if (!next) {
            band = row;
            break;
        }
        std::int64_t from = (*row)[DB_arena_reward::col::rank].integer(),
                     to = (*next)[DB_arena_reward::col::rank].integer();
        if (rank != 0 && (rank == from || (rank > from && rank < to))) {
            band = row;
            break;
        }
    }
    if (!band) return out;
    // Entries are parted by "*", id and count by "|": "3|100*4|5" gives {3, 100} and {4, 5}. An
    // entry without "|" gets an empty count.
    for (const auto& entry : tool::split((*band)[DB_arena_reward::col::reward].toText(), "*")) {
        auto parts = tool::split(entry, "|");
        out.push_back({parts.empty() ? "" : parts[0], parts.size() > 1 ? parts[1] : ""});
    }
    return out;
}

// A hero that cannot be rebuilt adds nothing to the total.
int getFightCapacity(const std::vector<RemoteFellowRecord>& heroes) {
    int total = 0;
    for (const auto& r : heroes)
        if (auto hero = remoteFellow::rebuild(r)) total += attrMgr::getFightValueByFellow(hero);
    return total;
}

int getFightCapacity(const std::vector<std::int64_t>& monsterIds) {
    int total = 0;
    for (auto id : monsterIds) total += attrMgr::getFightValueByMonsterID(id);
    return total;
}

int getFightCapacity(const ArenaEnemyRecord& enemy) {
    return enemy.robot() ? getFightCapacity(enemy.monsterList) : getFightCapacity(enemy.careerList);
}

std::string getTimeStr(double seconds) {
    double d = netmgr::getSystemTime() - seconds;
    // A moment ahead of the server clock, or a value that is not finite, counts as 0 seconds.
    // Below, integer division keeps the largest whole unit, so 7300 s shows as 2 hours.
    auto n = std::int64_t(std::isfinite(d) && d > 0 ? std::floor(d) : 0);
    if (n >= 86400) return std::to_string(n / 86400) + "天前";
    if (n >= 3600) return std::to_string(n / 3600) + "小时前";
    if (n >= 60) return std::to_string(n / 60) + "分钟前";
    return std::to_string(n) + "秒前";
}

// ---- Requests ---------------------------------------------------------------------------------------

void requestArenaInfo(HttpCallback callback) { postArena(kArenaInfo, std::move(callback)); }

// The order matters: cheer heroes before the team, which leaves them out, and the fight time and
// server clock before the cooldown is worked out from them.
bool processArenaInfo(const std::string& reply) {
    auto j = request::accepted(kArenaInfo, reply);
    if (!j) return false;
    const json& data = request::dataOf(*j);
    g.fightsToday = std::max(0, toInt(member(data, "count")));
    // The reply is about the arena formation whichever formation is current.
    auto& cheer = player::getEncourageIdListByType(g_Formation_Type_Arena);
    // This is the player's own list, changed in place. Ids of heroes the player does not have and
    // repeated ids are left out.
    cheer.clear();
    for (auto id : serverRows::idList(member(data, "partner_list"), "arena cheer heroes"))
        if (player::CheckFellowIsExist(id) && std::find(cheer.begin(), cheer.end(), id) == cheer.end())
            cheer.push_back(id);
    player::clearArenaBattleIdList();
    auto team = serverRows::idList(member(data, "team_list"), "arena team");
    // A hero cannot both cheer and fight; the cheer list wins.
    for (auto id : team)
        if (player::CheckFellowIsExist(id) && std::find(cheer.begin(), cheer.end(), id) == cheer.end())
            player::initArenaBattleIdList(id);
    // Tests the ids read from the reply, not those that passed the filter above, so a team whose
    // heroes were all filtered out does not bring in the normal one.
    if (team.empty()) autoSetArenaTeam();
    g.lastFight = double(serverRows::field(data, "cd_time", 0));
    // Without a readable sys_time the clock keeps its present value.
    if (auto t = serverRows::integer(member(data, "sys_time"))) netmgr::setSystemTime(double(*t));
    g.rank = std::max(0, toInt(member(data, "rank")));
    // With no cooldown running, neither the watch nor the hub's count is touched.
    if (getCurFightLeftCD() > 0) {
        // Once the free fights are used up, the end of the cooldown is not announced, and a dot of
        // exactly 1 is taken down.
        if (g.fightsToday >= kChallengeFreeCount) {
            g.watch = false;
            if (mainLayerMgr::getTipsCountByType(g_MOUDLE_ARENA) == 1)
                mainLayerMgr::setTipsCountByType(g_MOUDLE_ARENA, 0);
        } else {
            // Free fights remain: the dot goes down for the cooldown and update raises it again at
            // the end.
            g.watch = true;
            mainLayerMgr::setTipsCountByType(g_MOUDLE_ARENA, 0);
        }
        hubChanged();
    }
    return true;
}

void requestRefreshEnemy(HttpCallback callback) {
    // Cleared on sending, so a refused reply leaves the flag false although the old opponents stay
    // in the list.
    g.enemiesFresh = false;
    postArena(kRefreshEnemy, std::move(callback));
}

bool processRefreshEnemy(const std::string& reply) {
    auto j = request::accepted(kRefreshEnemy, reply);
    if (!j) return false;
    // The list sits at the top level of the reply, not in the data part that arena info reads.
    g.enemies = serverRows::rows(member(*j, "data_list"), "arena opponents", enemyRow);
    g.enemiesFresh = true;
    return true;
}

void requestArenaFightResult(const HttpCallback& callback, int rank, const std::string& rivalId, int rivalLevel,
                             const std::string& rivalName, std::int64_t rivalIcon, const std::string& battleIds,
                             int win, int cost) {
    // The opponent is described by the arguments alone; the chosen record is not consulted.
    postArena(kFightResult, callback,
              {{"rank", rank},
               {"rival_char_id", rivalId},
               {"rival_char_level", rivalLevel},
               {"rival_char_name", rivalName},
               {"rival_icon_id", rivalIcon},
               {"career_list", battleIds},
               {"iswin", win},
               {"cost", cost}});
}

bool processArenaFightResult(const std::string& reply) {
    auto j = request::accepted(kFightResult, reply);
    if (!j) return false;
    // The count and the cooldown start are moved on here, without asking for arena info again.
    ++g.fightsToday;
    g.lastFight = netmgr::getSystemTime();
    // The ranks have moved: the opponents must be asked for again before the next challenge.
    g.enemiesFresh = false;
    // Emptied first, so a fight that pays nothing does not show the reward of the one before.
    g.extraRewards.clear();
    auto n = serverRows::field(request::dataOf(*j), "true_money_get", 0);
    if (n != 0) {
        player::modifyMoney(n);
        g.extraRewards.push_back(RewardEntry{0, g_Virtual_Item_Money, n});
    }
    return true;
}

void requestArenaClearCD(HttpCallback callback, int cost) {
    postArena(kClearCD, std::move(callback), {{"cost", cost}});
}

bool processArenaClearCD(const std::string& reply) {
    if (!request::accepted(kClearCD, reply)) return false;
    // Moving the last fight back by a full cooldown makes the time left 0 at once, and an armed
    // watch finds the cooldown over at its next check.
    g.lastFight = netmgr::getSystemTime() - g_Arena_Fight_CD;
    return true;
}

void requestArenaFightHistory(HttpCallback callback) { postArena(kFightHistory, std::move(callback)); }

bool processArenaFightHistory(const std::string& reply) {
    auto j = request::accepted(kFightHistory, reply);
    if (!j) return false;
    // A new log replaces the old one whole; a refused reply leaves the old one in place.
    g.history = serverRows::rows(member(*j, "data_list"), "arena battle log", historyRow);
    return true;
}

}  // namespace arenaMgr
