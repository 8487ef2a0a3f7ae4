// arenaMgr: the arena ladder of the logged-in character: rank, today's fights, the cooldown and its
// watch, the opponents offered, the opponent chosen for the next battle, the battle log, and the five
// arena requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/remoteFellow.h"
#include "game/common/http.h"
#include "game/data/cellEncodings.h"
#include "game/define/cooldowns.h"
#include "game/define/requestCodes.h"
#include "game/mgr/request.h"

// One opponent of the ladder, from a row of nine cells.
struct ArenaEnemyRecord {
    int rank = 0;
    int isRobot = 0;       // 1: a robot team of monsters; anything else: another player's heroes
    std::string playerId;  // as sent; goes back as rival_char_id
    int playerLvl = 0;
    std::string playerName;
    std::int64_t headId = 0;
    std::vector<RemoteFellowRecord> careerList;  // a player's heroes, fates worked out on arrival
    std::vector<std::int64_t> monsterList;       // a robot's monster ids
    std::vector<std::int64_t> encourageList;     // the opponent's cheer heroes
    bool robot() const { return isRobot == 1; }
};

// One battle-log entry, from a row of six cells.
struct ArenaHistoryRecord {
    int isWin = 0;  // 0: a loss
    int lvl = 0;
    std::string name;
    std::int64_t careerId = 0;  // shown as the other player's head icon
    std::int64_t fightTime = 0;
    std::int64_t rankChange = 0;  // below 0: rank lost
};

// One reward entry of a band, as the table writes it.
struct ArenaRewardInfo {
    std::string id, count;
};

namespace arenaMgr {

inline constexpr int kChallengeFreeCount = 5;
inline constexpr int kBuyOnceToFight = 50;
inline constexpr int kClearFightCDCost = 50;

inline constexpr const request::Pair& kArenaInfo = request::pairOf(g_C2G_REQ_ARENA_INFO);
inline constexpr const request::Pair& kRefreshEnemy = request::pairOf(g_C2G_REQ_ARENA_REFRESH_ENEMY);
inline constexpr const request::Pair& kFightResult = request::pairOf(g_C2G_REQ_ARENA_FIGHT_RESULT);
inline constexpr const request::Pair& kClearCD = request::pairOf(g_C2G_REQ_ARENA_CLEAR_CD);
inline constexpr const request::Pair& kFightHistory = request::pairOf(g_C2G_REQ_ARENA_FIGHT_HISTORY);

// Loads the reward bands; every piece of state starts afresh.
void init();
// The cooldown watch: while armed, checks about once a second whether the cooldown has ended.
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();

int getMyRank();
int getFightCountToday();
const std::vector<ArenaEnemyRecord>& getEnemyList();
const std::vector<RewardEntry>& getExtraRewardList();
const std::vector<ArenaHistoryRecord>& getFightHistoryList();
int getChallengeFreeCount();
// Paid challenges a day: the VIP allowance of challenges less the free ones, never below 0.
int getChallengePayCount();
int getBuyOnceToFight();
int getClearFightCDCost();
int getFightCost();
void setFightCost(int diamonds);

// Seconds of cooldown left on the server clock; never below 0.
double getCurFightLeftCD(bool serverClock = true);
void setLastFightTime(double seconds);
double getLastFightTime();
void setNeedUpdate(bool armed);
bool getNeedUpdate();

// True when the current formation has a hero to fight; otherwise the toast and false.
bool isCanFight();
// Chooses opponent index (from 1) for the next battle; an index outside the list keeps the last choice.
void setEnemyMonsterIdTableByIdx(int index);
// The battle's enemy: monster ids of a robot or the player's heroes.
const EnemyTeam& getEnemyMonsterIdTable();
const ArenaEnemyRecord* getSelectedEnemyInfo();
// Whether the opponents list is the server's latest: false while an opponents request is out, after
// a refused one and after a fight result moved the ranks.
bool isEnemyListFresh();
// Hands the normal team over to the arena screen (20007) when there is one.
void autoSetArenaTeam();

// The band of a rank: its reward entries in table order.
std::vector<ArenaRewardInfo> getRewardInfoByRank(int rank);
// The fight value of an opponent's team: a player's heroes rebuilt, or a robot's monsters.
int getFightCapacity(const ArenaEnemyRecord& enemy);
int getFightCapacity(const std::vector<RemoteFellowRecord>& heroes);
int getFightCapacity(const std::vector<std::int64_t>& monsterIds);
// How long ago a moment of the server clock was ("3分钟前"); never below 0 seconds.
std::string getTimeStr(double seconds);

void requestArenaInfo(HttpCallback callback);
bool processArenaInfo(const std::string& reply);
void requestRefreshEnemy(HttpCallback callback);
bool processRefreshEnemy(const std::string& reply);
void requestArenaFightResult(const HttpCallback& callback, int rank, const std::string& rivalId, int rivalLevel,
                             const std::string& rivalName, std::int64_t rivalIcon, const std::string& battleIds,
                             int win, int cost);
bool processArenaFightResult(const std::string& reply);
void requestArenaClearCD(HttpCallback callback, int cost);
bool processArenaClearCD(const std::string& reply);
void requestArenaFightHistory(HttpCallback callback);
bool processArenaFightHistory(const std::string& reply);

}  // namespace arenaMgr
