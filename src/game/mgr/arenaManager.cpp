// Stand-in: what the frame, the battle and the notification tips call; to come: the arena ladder.
#include "game/mgr/arenaManager.h"

#include <algorithm>

#include "game/define/GlobalDefine.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/standInResult.h"

namespace arenaMgr {
namespace {
struct State {
    std::optional<ArenaEnemyRecord> enemy;
    std::vector<std::int64_t> team;
    int cost = 0;
    StandInResultRequest result;
    double lastFight = 0;
    bool watch = false;
};
State g;
}  // namespace

void init() { g = State{}; }

void update(float) {
    if (!g.watch || getCurFightLeftCD(true) > 0) return;
    g.watch = false;
    mainLayerMgr::setTipsCountByType(g_MOUDLE_ARENA, 1);
    mainLayerMgr::getIsAllSDCmp();
}

void reload() { g = State{}; }

void setLastFightTime(double seconds) { g.lastFight = seconds; }
double getCurFightLeftCD(bool) { return std::max(0.0, g.lastFight + g_Arena_Fight_CD - netmgr::getSystemTime()); }
void setNeedUpdate(bool armed) { g.watch = armed; }
bool getNeedUpdate() { return g.watch; }

void setSelectedEnemyInfo(std::optional<ArenaEnemyRecord> enemy) { g.enemy = std::move(enemy); }
const ArenaEnemyRecord* getSelectedEnemyInfo() { return g.enemy ? &*g.enemy : nullptr; }
void setEnemyMonsterIdTable(std::vector<std::int64_t> monsterIds) { g.team = std::move(monsterIds); }
std::pair<std::vector<std::int64_t>, bool> getEnemyMonsterIdTable() { return {g.team, true}; }
void setFightCost(int diamonds) { g.cost = diamonds; }
int getFightCost() { return g.cost; }

void requestArenaFightResult(const std::function<void(const std::string&)>& callback, int rank, std::int64_t opponentId,
                             int opponentLevel, const std::string& opponentName, int opponentIcon,
                             const std::string& heroList, int outcome, int cost) {
    g.result.send(callback, {{"code", "170004"}, {"rank", rank}, {"rival_char_id", opponentId},
                             {"rival_char_level", opponentLevel}, {"rival_char_name", opponentName},
                             {"rival_icon_id", opponentIcon}, {"career_list", heroList}, {"iswin", outcome},
                             {"cost", cost}});
}
bool processArenaFightResult(const std::string& reply) { return StandInResultRequest::accepted(reply); }
const nlohmann::json& lastFightResultRequest() { return g.result.last; }
void setStandInResultReply(const std::string& reply) { g.result.reply = reply; }

}  // namespace arenaMgr
