// arenaMgr: the arena ladder and its cooldown watch.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/define/cooldowns.h"

// An opponent of the ladder, as the battle reads it.
struct ArenaEnemyRecord {
    int rank = 0;
    std::int64_t playerId = 0;
    int playerLvl = 0;
    std::string playerName;
    int headId = 0;
};

namespace arenaMgr {

void init();
// The cooldown watch: once armed, the first tick after the cooldown has run out lights the arena
// module and works out the special-dungeon dot again.
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();

// The time of the last arena fight, in seconds of the server clock.
void setLastFightTime(double seconds);
// Seconds left of the cooldown after the last fight, on the server clock; never below 0.
double getCurFightLeftCD(bool serverClock = true);
void setNeedUpdate(bool armed);
bool getNeedUpdate();

// Stand-in until the arena comes: the selected opponent, its team (monster ids of a robot) and the
// challenge's cost are set by whoever starts the fight.
void setSelectedEnemyInfo(std::optional<ArenaEnemyRecord> enemy);
const ArenaEnemyRecord* getSelectedEnemyInfo();
void setEnemyMonsterIdTable(std::vector<std::int64_t> monsterIds);
// The opponent's team and the robot flag (monster ids when true).
std::pair<std::vector<std::int64_t>, bool> getEnemyMonsterIdTable();
void setFightCost(int diamonds);
int getFightCost();

// The battle result. Stand-in: kept and answered at once with the stand-in reply.
void requestArenaFightResult(const std::function<void(const std::string&)>& callback, int rank, std::int64_t opponentId,
                             int opponentLevel, const std::string& opponentName, int opponentIcon,
                             const std::string& heroList, int outcome, int cost);
bool processArenaFightResult(const std::string& reply);
const nlohmann::json& lastFightResultRequest();
void setStandInResultReply(const std::string& reply);

}  // namespace arenaMgr
