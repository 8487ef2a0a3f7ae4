// detentionHouseMgr: the detention house, a daily mode of two floors of rooms cleared in order. It caches
// the server's state (resets used, the player's dead, each floor's rooms cleared, chests opened and heroes
// used), sends the mode's five requests, hands the battle the enemy of the room being fought, applies an
// accepted fight, keeps each floor's last battle list in the cookie file and sets the mode's dot.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/base/remoteFellow.h"
#include "game/common/http.h"
#include "game/data/ConfigTableRow.h"
#include "game/define/detentionDefine.h"

// One floor: rooms n <= roomId are cleared, the chests of rooms n <= rewardId are open.
struct DetentionFloorRecord {
    int floor = 0;
    int roomId = 0;
    int rewardId = 0;
    std::vector<std::int64_t> careerlist;  // the player's heroes that fought on this floor today
};

struct DetentionRecord {
    int times = 0;                       // resets used today
    std::vector<std::int64_t> deadList;  // the player's heroes dead today
    std::vector<DetentionFloorRecord> floorList;
};

// The enemy of the room last previewed.
struct DetentionEnemyRecord {
    std::int64_t fightCap = 0;
    int isRobot = 0;                             // 1: a robot team of monsters
    std::vector<RemoteFellowRecord> careerList;  // another player's heroes
    std::vector<std::int64_t> monsterList;       // a robot's monster ids in seat order (0 an empty seat)
    std::vector<std::int64_t> deadList;          // members dead today: monster ids or career ids
    std::vector<std::int64_t> encourageList;     // that player's cheer heroes
};

// The enemy as the battle takes it: a robot's monster ids, or another player's heroes.
struct DetentionBattleEnemy {
    std::vector<std::int64_t> monsterIds;
    std::vector<RemoteFellowRecord> fellows;
    bool robot = false;
};

namespace detentionHouseMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();

bool isGetDetentionInfo();
const DetentionRecord& getDetentionRecord();
// The floor whose `floor` field is the argument, or null.
const DetentionFloorRecord* getFloorListById(int floor);
// A chest of the floor opened (the detention house screen, after an accepted chest reply).
void addFloorRewardCount(int floor);
// The VIP allowance of resets less those used today; may be 0 or below.
int getLeftClearTimes();
const DetentionEnemyRecord& getEnemyInfo();
std::int64_t getSuggestFightCap();
// The DB_detetion_reward row of that floor and room, or null.
tables::RowPtr getRewardInfo(int floor, int room);
void setCurRoomInfo(int floor, int room);
std::pair<int, int> getCurRoomInfo();
void setDeadList(const std::vector<std::int64_t>& ids);
void addToDeadList(std::int64_t id);
void addToEnemyDeadList(std::int64_t id);

// The floor (1 or 2) whose used-hero list holds the hero; 3 when none does.
int checkCareerIdIsInList(std::int64_t careerId);
// Adds the hero to that floor's used-hero list unless it is there already.
void insertIntoCareerIdList(std::int64_t careerId, int floor);
// Writes "" to both floors' battle-list cookies of the current character.
void clearFloorCareerIdList();
// The floor's battle list as its cookie keeps it, checked: heroes the player owns that have not fallen,
// each once, at most six; an empty list when there is no cookie or it is empty.
std::vector<std::int64_t> readFloorBattleList(int floor);

// The current enemy less its dead: each dead id takes out one member with that id, so of two identical
// robots one dying leaves the other. Before any enemy reply: nothing, not a robot.
DetentionBattleEnemy getEnemyMonsterIdTable();
// Applies an accepted fight on the current floor: the dead of both sides, a won room, the cookie of the
// survivors and the floor's used heroes.
void fightResultProcess(const std::vector<std::int64_t>& ownFallen, const std::vector<std::int64_t>& enemyFallen,
                        bool won);
// Module 106 is 1 while a reset is left, else 0; raises the modes' dot event.
void getIsDetentionCmp();

// The five requests. Each opens the waiting spinner; its process function removes it, applies an
// accepted reply and returns true, or shows the refusal and returns false with nothing changed. Without
// a game session nothing is sent and the callback never runs.
void requestDetentionInfo(HttpCallback callback);
bool processDetentionInfo(const std::string& reply);
void requestDetentionEnemyInfo(HttpCallback callback, int floor, int room);
bool processDetentionEnemyInfo(const std::string& reply);
void requestDetentionFightResultInfo(HttpCallback callback, int floor, int room, const std::string& heroList,
                                     const std::string& ownFallen, const std::string& enemyFallen, int win);
bool processDetentionFightResultInfo(const std::string& reply);
void requestDetentionGetReward(HttpCallback callback, int floor, int room);
// Credits the money and items and opens the reward dialog; the floor's chest count is the caller's.
bool processDetentionGetReward(const std::string& reply);
// An accepted reset clears the detention lists of the player model and both floors' cookies at once,
// and marks the cached information stale until the next information reply is accepted.
void requestDetentionClearTimesInfo(HttpCallback callback);
bool processDetentionClearTimesInfo(const std::string& reply);

}  // namespace detentionHouseMgr
