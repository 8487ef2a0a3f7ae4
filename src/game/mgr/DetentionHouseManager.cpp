// Stand-in: what the frame and the battle call; to come: the detention house's floors, rooms and resets.
#include "game/mgr/DetentionHouseManager.h"

#include "game/mgr/standInResult.h"

namespace detentionHouseMgr {
namespace {
struct State {
    int floor = 0, room = 0;
    std::vector<std::int64_t> team;
    StandInResultRequest result;
};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }
// Stand-in: the floors' used-hero lists come with the detention house.
int checkCareerIdIsInList(long long) { return 3; }

void setCurRoomInfo(int floor, int room) {
    g.floor = floor;
    g.room = room;
}
std::pair<int, int> getCurRoomInfo() { return {g.floor, g.room}; }
void setEnemyMonsterIdTable(std::vector<std::int64_t> monsterIds) { g.team = std::move(monsterIds); }
std::pair<std::vector<std::int64_t>, bool> getEnemyMonsterIdTable() { return {g.team, true}; }

void requestDetentionFightResultInfo(std::function<void(const std::string&)> callback, int floor, int room,
                                     const std::string& heroList, const std::string& ownFallen,
                                     const std::string& enemyFallen, int outcome) {
    g.result.send(callback, {{"code", "260003"}, {"floor", floor}, {"room_id", room}, {"career_list", heroList},
                             {"dead_list", ownFallen}, {"enemy_list", enemyFallen}, {"iswin", outcome}});
}
bool processDetentionFightResultInfo(const std::string& reply) { return StandInResultRequest::accepted(reply); }
void fightResultProcess(const std::vector<std::int64_t>&, const std::vector<std::int64_t>&, bool) {}
const nlohmann::json& lastFightResultRequest() { return g.result.last; }
void setStandInResultReply(const std::string& reply) { g.result.reply = reply; }

}  // namespace detentionHouseMgr
