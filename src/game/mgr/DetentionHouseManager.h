// detentionHouseMgr: the detention house's floors, rooms and resets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace detentionHouseMgr {

void init();
// Throws the state away for the account switch; init runs after it.
void reload();
// The floor (1 or 2) whose used-hero list holds the hero; 3 when none does.
int checkCareerIdIsInList(long long careerId);

// Stand-in until the detention house comes: the room chosen and its enemy team (monster ids of a
// robot) are set by whoever starts the fight.
void setCurRoomInfo(int floor, int room);
std::pair<int, int> getCurRoomInfo();
void setEnemyMonsterIdTable(std::vector<std::int64_t> monsterIds);
std::pair<std::vector<std::int64_t>, bool> getEnemyMonsterIdTable();

// The battle result. Stand-in: kept and answered at once with the stand-in reply.
void requestDetentionFightResultInfo(std::function<void(const std::string&)> callback, int floor, int room,
                                     const std::string& heroList, const std::string& ownFallen,
                                     const std::string& enemyFallen, int outcome);
bool processDetentionFightResultInfo(const std::string& reply);
// Records the fallen of both sides for the floor (stand-in: kept for the caller to see).
void fightResultProcess(const std::vector<std::int64_t>& ownFallen, const std::vector<std::int64_t>& enemyFallen,
                        bool won);
const nlohmann::json& lastFightResultRequest();
void setStandInResultReply(const std::string& reply);

}  // namespace detentionHouseMgr
