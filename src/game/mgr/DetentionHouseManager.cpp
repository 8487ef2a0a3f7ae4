/*
 * Keeps a character's progress through a run of two floors of rooms and exchanges it with the
 * server. Request functions go out through send(); the process functions check the replies, and
 * those for the run's information and the enemy store them in the one state g, which the getters
 * read. fightResultProcess() books a battle locally, apart from the request that reports it, and
 * takes its floor from setCurRoomInfo(), which must therefore come first. Each floor's battle team
 * is kept in a cookie and filtered when it is read back.
 */
#include "game/mgr/DetentionHouseManager.h"

#include <algorithm>
#include <set>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/bagDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/rewardReply.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/vipManager.h"

namespace detentionHouseMgr {
namespace {

using nlohmann::json;

constexpr const request::Pair& kInfo = request::pairOf(g_C2G_REQ_DETENTION_INFO);
constexpr const request::Pair& kEnemyInfo = request::pairOf(g_C2G_REQ_DETENTION_ENEMY_INFO);
constexpr const request::Pair& kFightResult = request::pairOf(g_C2G_REQ_DETENTION_FIGHT_RESULT);
constexpr const request::Pair& kReward = request::pairOf(g_C2G_REQ_DETENTION_REWARD);
constexpr const request::Pair& kClearTimes = request::pairOf(g_C2G_REQ_DETENTION_CLEAR_TIMES);

// A reply that was accepted but cannot be read: shown as the code table's unknown code, nothing applied.
constexpr int kUnreadableReply = 999;
constexpr std::size_t kMaxBattle = 6;
constexpr const char* kCookieKey = "detentionBattleList";

// info is true only while the record comes from an accepted information reply that no reset has
// made stale. floor and room are the pair last chosen; a floor of 0 matches no record, since
// floorRow() admits only 1 and 2.
struct State {
    DetentionRecord record;
    bool info = false;
    DetentionEnemyRecord enemy;
    int floor = 0, room = 0;
};
State g;

// The pointer reaches into g.record.floorList, so it must not be held across init(), reload() or
// an accepted information reply, which replace that list.
DetentionFloorRecord* floorById(int floor) {
    for (auto& f : g.record.floorList)
        if (f.floor == floor) return &f;
    return nullptr;
}

bool contains(const std::vector<std::int64_t>& list, std::int64_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// One cookie per floor: floor 1 gives detentionBattleList1.
std::string cookieKey(int floor) { return kCookieKey + std::to_string(floor); }
std::int64_t characterId() { return netmgr::getCurUserInfo().character_ID; }

// extra holds the request's own fields. user_id is written last, so it replaces one the caller
// might have put there.
void send(const request::Pair& pair, HttpCallback callback, json extra = json::object()) {
    const auto& user = netmgr::getCurUserInfo();
    if (user.game_session.empty()) return;  // no session: nothing is sent and nobody is called back
    extra["user_id"] = user.gameUserID;
    request::post(pair, std::move(callback), extra);
}

// The accepted reply's data object; an accepted reply without one is refused as unreadable.
std::optional<json> acceptedData(const request::Pair& pair, const std::string& reply, bool needData = true) {
    auto accepted = request::accepted(pair, reply);
    if (!accepted) return std::nullopt;
    auto it = accepted->find("data");
    if (it != accepted->end() && it->is_object()) return *it;
    if (!needData) return json::object();
    Log::warn("detentionHouseMgr: accepted reply without data", pair.code);
    smgr::processErrorMsg(kUnreadableReply);
    return std::nullopt;
}

// A missing key yields a shared null value, so the callers' readers treat absent and null alike.
// The result may refer into obj, which must outlive it.
const json& member(const json& obj, const char* key) {
    static const json none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

// [floor, room_id, reward_id, [career ids]]
std::optional<DetentionFloorRecord> floorRow(const json& row) {
    if (!row.is_array() || row.size() < 4 || !row[3].is_array()) return std::nullopt;
    auto floor = serverRows::integer(row[0]), room = serverRows::integer(row[1]), reward = serverRows::integer(row[2]);
    // The bounds also make the casts to int below lossless. A row [1, 5, 4, [101, 102]] becomes
    // floor 1, room 5, reward 4 with two careers; floor 3 or room 100 drops the row.
    if (!floor || !room || !reward || *floor < 1 || *floor > 2 || *room < 0 || *room > 99 || *reward < 0 ||
        *reward > 99)
        return std::nullopt;
    return DetentionFloorRecord{int(*floor), int(*room), int(*reward), serverRows::idList(row[3], "floor careers")};
}

}  // namespace

// Empties the record only; the info flag, the enemy and the chosen room stay, whereas reload()
// resets them too.
void init() {
    g.record = DetentionRecord{};
    DB_detetion_reward::getdatalen();
}

void reload() { g = State{}; }

bool isGetDetentionInfo() { return g.info; }
const DetentionRecord& getDetentionRecord() { return g.record; }
const DetentionFloorRecord* getFloorListById(int floor) { return floorById(floor); }

void addFloorRewardCount(int floor) {
    if (auto* f = floorById(floor)) f->rewardId += 1;
}

// An allowance of 3 with 1 reset used leaves 2. The count used may be negative, and then it adds:
// -1 leaves 4.
int getLeftClearTimes() { return vipMgr::getMyPrivilegeCount(DB_vip::col::detetion_times) - g.record.times; }
const DetentionEnemyRecord& getEnemyInfo() { return g.enemy; }
std::int64_t getSuggestFightCap() { return g.enemy.fightCap; }

// Gives the first row of the floor with that room, or null when the table has none, so the result
// must be tested before use.
tables::RowPtr getRewardInfo(int floor, int room) {
    for (const auto& row : DB_detetion_reward::getArrDataByField(DB_detetion_reward::col::floor, floor))
        if ((*row)[DB_detetion_reward::col::room_id].integer() == room) return row;
    return nullptr;
}

void setCurRoomInfo(int floor, int room) {
    g.floor = floor;
    g.room = room;
}
std::pair<int, int> getCurRoomInfo() { return {g.floor, g.room}; }
// Replaces the record's list only. readFloorBattleList() goes by the player's own list, so a
// change here alone does not alter who may be fielded.
void setDeadList(const std::vector<std::int64_t>& ids) { g.record.deadList = ids; }
void addToDeadList(std::int64_t id) { g.record.deadList.push_back(id); }
void addToEnemyDeadList(std::int64_t id) { g.enemy.deadList.push_back(id); }

// Returns the floor whose list holds the career, or 3, which is no floor, when neither does.
int checkCareerIdIsInList(std::int64_t careerId) {
    for (const auto& f : g.record.floorList)
        if (contains(f.careerlist, careerId)) return f.floor;
    return 3;
}

// Does nothing for a floor without a record, and adds no career twice.
void insertIntoCareerIdList(std::int64_t careerId, int floor) {
    auto* f = floorById(floor);
    if (f && !contains(f->careerlist, careerId)) f->careerlist.push_back(careerId);
}

void clearFloorCareerIdList() {
    std::int64_t character = characterId();
    // Both floors go in one call. A failed write is only logged; whatever the cookies still hold
    // is filtered again on reading.
    if (!tool::writeCookies({{std::to_string(character), cookieKey(g_UpFloorTeam), ""},
                             {std::to_string(character), cookieKey(g_DownFloorTeam), ""}}))
        Log::warn("detentionHouseMgr: the floors' battle lists could not be cleared");
}

std::vector<std::int64_t> readFloorBattleList(int floor) {
    std::vector<std::int64_t> out;
    auto value = tool::readCookie(characterId(), cookieKey(floor));
    if (!value || value->empty()) return out;
    const auto& dead = player::getDetentionDeadIdList();
    // With heroes 5 and 7 owned and alive, "5,5,abc,7" gives 5, 7: the repeat and the unreadable
    // piece are skipped and the order is kept.
    for (const auto& piece : tool::split(*value, ",")) {
        std::int64_t id = 0;
        // A damaged or edited cookie cannot field a hero the player lacks, a fallen one, one twice or a
        // seventh.
        if (!tables::parseField(piece, id) || !player::getFellowByFellowId(id) || contains(dead, id) ||
            contains(out, id))
            continue;
        // Tested after the filters, so skipped pieces take up none of the six places.
        if (out.size() == kMaxBattle) break;
        out.push_back(id);
    }
    return out;
}

// Builds the enemy side still able to fight: monster ids for a robot, fellow rows otherwise. Only
// the list for that kind is filled.
DetentionBattleEnemy getEnemyMonsterIdTable() {
    DetentionBattleEnemy out;
    out.robot = g.enemy.isRobot == 1;
    // Each dead id stands for one fighter that fell: it takes out one member, not every member that
    // shares its id.
    auto dead = g.enemy.deadList;
    // Works on the copy above, so g.enemy.deadList stays whole and a second call gives the same
    // answer. Monsters 7, 7, 9 with one dead 7 leave 7, 9.
    auto takeDead = [&dead](std::int64_t id) {
        auto it = std::find(dead.begin(), dead.end(), id);
        if (it == dead.end()) return false;
        dead.erase(it);
        return true;
    };
    if (out.robot) {
        // An id of 0 is passed through without consulting the dead. A fallen monster is left out,
        // not replaced by 0, so those after it move up.
        for (auto id : g.enemy.monsterList)
            if (id == 0 || !takeDead(id)) out.monsterIds.push_back(id);
    } else {
        for (const auto& r : g.enemy.careerList)
            if (!takeDead(r.id)) out.fellows.push_back(r);
    }
    return out;
}

// Books a finished battle in the local state before any fresh information arrives. The fallen, the
// battle team and its careers are recorded after a loss too; only the step to the next room needs
// a win.
void fightResultProcess(const std::vector<std::int64_t>& ownFallen, const std::vector<std::int64_t>& enemyFallen,
                        bool won) {
    int floor = g.floor;
    for (auto id : ownFallen) {
        // The player's list and the record's are extended together, because readFloorBattleList()
        // uses the first and getDetentionRecord() shows the second.
        player::addToDetentionDeadIdList(floor, id);
        g.record.deadList.push_back(id);
    }
    for (auto id : enemyFallen) g.enemy.deadList.push_back(id);
    auto* f = floorById(floor);
    if (won && f) f->roomId += 1;
    if (!tool::writeCookie(characterId(), cookieKey(floor), player::getFellowIdString()))
        Log::warn("detentionHouseMgr: the floor's battle list could not be kept", floor);
    // The formation type may have no battle list; then the floor's careers stay as they are.
    if (const auto* battle = player::getBattleIdListByType(player::getFormationType()))
        for (auto id : *battle) insertIntoCareerIdList(id, floor);
}

// The tip is a flag, 1 for any number of resets left. It is set before the event goes out, so
// listeners find the new value.
void getIsDetentionCmp() {
    mainLayerMgr::setTipsCountByType(g_MOUDLE_DETENTION, getLeftClearTimes() > 0 ? 1 : 0);
    eventmgr::dispatchEvent(g_Event_Special_Dungeon_Notify, 0);
}

void requestDetentionInfo(HttpCallback callback) { send(kInfo, std::move(callback)); }

// Everything is read into a local record first, so a refused reply leaves the old state untouched.
bool processDetentionInfo(const std::string& reply) {
    auto data = acceptedData(kInfo, reply);
    if (!data) return false;
    auto times = serverRows::integer(member(*data, "times"));
    // A missing count reads as null and is refused here too; the range makes the cast to int
    // lossless.
    if (!times || *times < -999 || *times > 999) {
        Log::warn("detentionHouseMgr: detention information without a reset count");
        smgr::processErrorMsg(kUnreadableReply);
        return false;
    }
    DetentionRecord record;
    record.times = int(*times);
    record.deadList = serverRows::idList(member(*data, "dead_list"), "detention dead_list");
    for (auto& f : serverRows::rows(member(*data, "floor_list"), "detention floor_list", floorRow)) {
        // One record per floor: a floor sent twice keeps its first row.
        if (std::none_of(record.floorList.begin(), record.floorList.end(),
                         [&f](const DetentionFloorRecord& r) { return r.floor == f.floor; }))
            record.floorList.push_back(std::move(f));
    }
    g.record = std::move(record);
    g.info = true;
    // Reads from g.record because the local record has been moved from. The tip is refreshed after
    // that, since it depends on the new reset count.
    player::initDetentionDeadIdList(g.record.deadList);
    getIsDetentionCmp();
    return true;
}

void requestDetentionEnemyInfo(HttpCallback callback, int floor, int room) {
    send(kEnemyInfo, std::move(callback), {{"floor", floor}, {"room_id", room}});
}

bool processDetentionEnemyInfo(const std::string& reply) {
    auto data = acceptedData(kEnemyInfo, reply);
    if (!data) return false;
    DetentionEnemyRecord e;
    // Any value but 1, or none, means a team of fellows; getEnemyMonsterIdTable() chooses its list
    // by this.
    e.isRobot = int(serverRows::field(*data, "is_robot", 0) == 1 ? 1 : 0);
    e.encourageList = serverRows::idList(member(*data, "partner_list"), "detention partner_list");
    e.careerList = serverRows::remoteFellowRows(member(*data, "career_list"), "detention career_list");
    // The ids are gathered in a pass of their own because each fellow's encourage list is worked
    // out against the whole team.
    std::vector<std::int64_t> team;
    team.reserve(e.careerList.size());
    for (const auto& r : e.careerList) team.push_back(r.id);
    for (auto& r : e.careerList)
        r.fellowEncourageList = fateMgr::getEncourageListInBattleList(r.id, team, e.encourageList);
    e.monsterList = serverRows::idList(member(*data, "monster_list"), "detention monster_list");
    e.deadList = serverRows::idList(member(*data, "dead_list"), "detention enemy dead_list");
    // A missing or negative value becomes 0.
    e.fightCap = std::max<std::int64_t>(0, serverRows::field(*data, "fight_values", 0));
    g.enemy = std::move(e);
    return true;
}

// The lists arrive as finished text and are sent as given. Nothing changes locally here; that is
// the work of fightResultProcess().
void requestDetentionFightResultInfo(HttpCallback callback, int floor, int room, const std::string& heroList,
                                     const std::string& ownFallen, const std::string& enemyFallen, int win) {
    send(kFightResult, std::move(callback),
         {{"floor", floor},
          {"room_id", room},
          {"career_list", heroList},
          {"dead_list", ownFallen},
          {"enemy_list", enemyFallen},
          {"iswin", win}});
}

// Only acceptance counts; no data is taken from the reply.
bool processDetentionFightResultInfo(const std::string& reply) {
    return request::accepted(kFightResult, reply).has_value();
}

void requestDetentionGetReward(HttpCallback callback, int floor, int room) {
    send(kReward, std::move(callback), {{"floor", floor}, {"room_id", room}});
}

bool processDetentionGetReward(const std::string& reply) {
    auto data = acceptedData(kReward, reply);
    if (!data) return false;
    // The whole reward is read before any of it is applied, so an unreadable reply grants nothing.
    // The floor's reward count is not moved here but by addFloorRewardCount().
    auto reward = RewardReply::read(*data, rewardReply::kMoneyList, rewardReply::Heroes::none);
    if (!reward) {
        request::unreadable(kReward);
        return false;
    }
    rewardReply::apply(*reward);
    smgr::openScreen(g_common_ui_confirm_item_dialog, reward->entries(), std::function<void()>());
    return true;
}

void requestDetentionClearTimesInfo(HttpCallback callback) { send(kClearTimes, std::move(callback)); }

bool processDetentionClearTimesInfo(const std::string& reply) {
    if (!request::accepted(kClearTimes, reply)) return false;
    player::clearDetentionEncourageList();
    // The server has started a fresh run: the kept battle lists go now, and the cached floors count as
    // stale until an information reply is accepted, so a failed follow-up never leaves the old map.
    clearFloorCareerIdList();
    // Only the flag drops: getDetentionRecord() still returns the old rows, so callers must ask
    // isGetDetentionInfo() before relying on them.
    g.info = false;
    return true;
}

}  // namespace detentionHouseMgr
