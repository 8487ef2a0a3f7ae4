// Stand-in: what the frame and the battle call; to come: the arena ladder and its cooldown watch.
#include "game/mgr/arenaManager.h"

#include "game/mgr/standInResult.h"

namespace arenaMgr {
namespace {
struct State {
    std::optional<ArenaEnemyRecord> enemy;
    std::vector<std::int64_t> team;
    int cost = 0;
    StandInResultRequest result;
};
State g;
}  // namespace

void init() { g = State{}; }
void update(float) {}
void reload() { g = State{}; }

void setSelectedEnemyInfo(std::optional<ArenaEnemyRecord> enemy) { g.enemy = std::move(enemy); }
const ArenaEnemyRecord* getSelectedEnemyInfo() { return g.enemy ? &*g.enemy : nullptr; }
void setEnemyMonsterIdTable(std::vector<std::int64_t> monsterIds) { g.team = std::move(monsterIds); }
std::pair<std::vector<std::int64_t>, bool> getEnemyMonsterIdTable() { return {g.team, true}; }
void setFightCost(int diamonds) { g.cost = diamonds; }
int getFightCost() { return g.cost; }

void requestArenaFightResult(std::function<void(const std::string&)> callback, int rank, std::int64_t opponentId,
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
