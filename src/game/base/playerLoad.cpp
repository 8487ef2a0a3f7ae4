// Character loading, the hero list, hero grants, and the development, profile, gift-code and team
// requests.
#include <algorithm>
#include <utility>

#include "game/base/player.h"
#include "game/base/playerState.h"
#include "game/base/playerView.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/requestCodes.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/taskManager.h"
#include "game/platform.h"
#include "native/CAppSdkManager.h"

namespace player {

using detail::formation;
using detail::st;
using nlohmann::json;

namespace {
// Gives a reference to one shared static null when obj is not an object or lacks the key, so
// lookups can be chained: member(member(*j, "data"), "item_list") ends in null instead of throwing
// when either level is missing. A found value is a reference into obj, which has to outlive it.
const json& member(const json& obj, const char* key) {
    static const json none;
    if (!obj.is_object()) return none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

// The request pairs: the loading requests run without the spinner, the player's own actions with it.
constexpr const request::Pair& kBaseInfo = request::pairOf(g_C2G_REQ_GET_CHARACTER_BASE_INFO);
// These names are constexpr references, so pairOf must return a pair with static storage. A
// function that sends a request and the one that reads its reply use the same name, which keeps
// the acceptance check matched to the request.
constexpr const request::Pair& kFellowList = request::pairOf(g_C2G_REQ_GET_FELLOW_LIST);
constexpr const request::Pair& kCallFellow = request::pairOf(g_C2G_REQ_CALL_FELLOW);
constexpr const request::Pair& kFellowLevelUp = request::pairOf(g_C2G_REQ_FELLOW_LEVEL_UP);
constexpr const request::Pair& kFellowStarUp = request::pairOf(g_C2G_REQ_FELLOW_STAR_UP);
constexpr const request::Pair& kFellowEvolution = request::pairOf(g_C2G_REQ_FELLOW_EVOLUTION);
constexpr const request::Pair& kFellowSkillLevelUp = request::pairOf(g_C2G_REQ_FELLOW_SKILL_LEVEL_UP);
constexpr const request::Pair& kFellowEnhance = request::pairOf(g_C2G_REQ_FELLOW_EQUIP_LEVEL_UP);
constexpr const request::Pair& kFellowAutoEnhance = request::pairOf(g_C2G_REQ_FELLOW_EQUIP_AUTO_LEVEL_UP);
constexpr const request::Pair& kFellowEquipEvolution = request::pairOf(g_C2G_REQ_FELLOW_EQUIP_EVOLUTION);
constexpr const request::Pair& kResetHead = request::pairOf(g_C2G_REQ_RESET_HEAD);
constexpr const request::Pair& kResetName = request::pairOf(g_C2G_REQ_RESET_NAME);
constexpr const request::Pair& kCDKeyReward = request::pairOf(g_C2G_REQ_GET_CDKEY_REWARD);
constexpr const request::Pair& kAdjustTeam = request::pairOf(g_C2G_REQ_ARENA_ADJUST_TEAM);

// heroesAsking goes up before the request leaves and stays up until processFellowList lowers it.
// In between, needHeroes sends nothing, so readers cannot pile up requests.
void askHeroes() {
    st().heroesAsking = true;
    st().heroesAskAgain = false;
    requestGetFellowInfo([](const std::string& r) { processFellowList(r); });
}

// A hero without table rows and a hero already owned both leave before the marks are touched.
// After a grant, addedFellowIds therefore holds only ids that were new to the account, even when
// the server sent a duplicate.
void addGrantedFellow(const serverRows::FellowServerRow& row) {
    auto hero = buildFellow(row);
    if (!hero || CheckFellowIsExist(row.careerId)) return;
    st().addedNewFellow = true;
    st().addedFellowIds.insert(row.careerId);
    addFellow(row.careerId, hero);
}
}  // namespace

// The order matters: old state is released first, and the tables are in place before the request
// goes out, because its reply leads through processCharacterBaseInfo to buildFellow, which needs
// the career and resource rows.
void load() {
    release();
    DB_career::load();
    DB_career_resouse::load();
    DB_exp_career::load();
    DB_exp_ranks::load();
    countMinAndMaxCareerId();
    requestCharacterBaseInfo([](const std::string& reply) { processCharacterBaseInfo(reply); });
}

// The callback is handed on as it is, so whoever passes one has to check the reply with
// request::accepted, as processCharacterBaseInfo does.
void requestCharacterBaseInfo(HttpCallback callback) {
    request::post(kBaseInfo, std::move(callback), {{"user_id", netmgr::getCurUserInfo().gameUserID}});
}

// A refused reply ends here and the view hears nothing. For an accepted one the model is filled
// first and the view told afterwards, so the scene it opens finds the character's values in place.
void processCharacterBaseInfo(const std::string& reply) {
    auto j = request::accepted(kBaseInfo, reply);
    if (!j) return;
    const json& data = member(*j, "data");
    if (data.is_object()) {
        // This has to come before askHeroes: it fills the battle and cheer lists and the dungeon
        // star level, and initFellowData reads all of them when the hero list arrives.
        initVirtualAttr(data);
        st().renameTime = serverRows::field(data, "rename_time");
        bagMgr::load();
        askHeroes();
    }
    // The flag is copied before it is cleared, since the view still needs the old value. A later
    // load then reports an existing character.
    bool newCharacter = guideMgr::getIsNewRole();
    if (newCharacter) guideMgr::setIsNewRole(false);
    view().characterLoaded(newCharacter);
    auto p = platform::getTargetPlatform();
    // Only one game id on the three mobile platforms reports the entry. The text is five fields
    // joined by bars, server id, server name, user id, character name and level, for example
    // "3|Dawn|1001|Ash|12". The name and level are read after initVirtualAttr has stored them.
    if (conf.gameId == g_Game_ID_Velmora &&
        (p == TargetPlatform::Android || p == TargetPlatform::IPhone || p == TargetPlatform::IPad)) {
        auto& server = netmgr::getSelectServerInfo();
        auto& user = netmgr::getCurUserInfo();
        CAppSdkManager::getInstance().doEnterGame(std::to_string(server.select_ServerId) + "|" +
                                                  server.select_ServerName + "|" + std::to_string(user.gameUserID) +
                                                  "|" + user.character_Name + "|" + std::to_string(getLevel()));
    }
}

// Sends the same request as the login but takes just six values from the reply. The teams, the
// guide and the hero list stay as they are, so it can run in the middle of play. The values go
// through the setters, whereas initVirtualAttr writes most of its values straight into the record.
void refreshVirtualItems() {
    request::post(kBaseInfo,
                  [](const std::string& reply) {
                      auto j = request::accepted(kBaseInfo, reply);
                      if (!j) return;
                      const json& data = member(*j, "data");
                      if (!data.is_object()) return;
                      // Only what the reply carries is taken.
                      auto take = [&](const char* key, auto set) {
                          if (auto v = serverRows::integer(member(data, key))) set(*v);
                      };
                      take("money", [](std::int64_t v) { setCoin(v); });
                      take("true_money", [](std::int64_t v) { setMoney(v); });
                      take("energy", [](std::int64_t v) { setStrength(v); });
                      take("arena_point", [](std::int64_t v) { setArenaCoin(v); });
                      take("detetion_pice", [](std::int64_t v) { setSkelvar(v); });
                      take("char_exp", [](std::int64_t v) { setExp(v, true); });
                  },
                  {{"user_id", netmgr::getCurUserInfo().gameUserID}});
}

// The first fill of the record at login. Besides the currencies it hands values to the network,
// guide and dungeon managers, so those hold the character's progress before the hero list is asked
// for.
void initVirtualAttr(const json& data) {
    if (!data.is_object()) return;
    auto& r = st().record;
    auto num = [&](const char* key) { return serverRows::field(data, key); };
    r.virtual_coin = num("money");
    r.virtual_money = num("true_money");
    r.virtual_strength = num("energy");
    r.virtual_level = num("char_level");
    setExp(num("char_exp"), true);
    r.virtual_vipLvl = num("vip_level");
    r.virtual_arenaCoin = num("arena_point");
    r.virtual_skelvar = num("detetion_pice");
    r.virtual_familyCoin = num("family_coin");
    r.icon_id = num("icon_id");
    // The id and the name are passed on only when they read, so a bad value does not overwrite
    // what the network manager already holds.
    if (auto id = serverRows::integer(member(data, "char_id"))) netmgr::setUserCID(*id);
    if (auto name = serverRows::text(member(data, "char_name"))) netmgr::setUserName(*name);
    guideMgr::setCurGuideId(int(num("guide_id")));
    dungeonMgr::setCurDungeonStarLevel(int(num("star_count")));
    dungeonMgr::setLeftDungeonStar(int(num("dungeon_stars")));
    // The 2 asks for rows of two integers, because both row[0] and row[1] are used below.
    for (const auto& row : serverRows::integerRows(member(data, "dungeon_list"), 2, "dungeon_list"))
        dungeonMgr::setChallengedMaxSectionId(int(row[0]), int(row[1]));
    guideMgr::IniteUnlockedIdList();
    // indexOf counts from 1 and gives 0 for an absent id, so the negation means "not in the list
    // yet". A team list of 5, 7, 5 becomes 5, 7 in the server's order. Ids are appended to what
    // the lists hold; load empties the state beforehand through release.
    auto& normal = formation(g_Formation_Type_Normal);
    for (auto id : serverRows::idList(member(data, "team_list"), "team_list"))
        if (!detail::indexOf(normal.battle, id)) normal.battle.push_back(id);
    for (auto id : serverRows::idList(member(data, "partner_list"), "partner_list"))
        if (!detail::indexOf(normal.cheer, id)) normal.cheer.push_back(id);
    // Runs last, after the guide id, the unlocked list, the dungeon progress and the teams have
    // been set from the same reply.
    guideMgr::smartResetGuideId();
}

void requestGetFellowInfo(HttpCallback callback) { request::post(kFellowList, std::move(callback)); }

// Sends only when the last reply failed, no request is out and no list has been applied. Readers
// may call it as often as they like: the first call starts one request and the following ones fall
// through.
void detail::needHeroes() {
    if (st().heroesAskAgain && !st().heroesAsking && !st().heroListArrived) {
        Log::warn("player: asking the server again for the hero list");
        askHeroes();
        // Marks the request as one a reader waits for, which makes processFellowList raise the
        // arrival event. The login's own request does not set it.
        st().heroesAskedByReader = true;
    }
}

void processFellowList(const std::string& reply) {
    // Lowered before the reply is judged, so that a failed request does not block needHeroes from
    // asking again.
    st().heroesAsking = false;
    int result = 0;
    auto j = request::accepted(kFellowList, reply, result);
    // A 103 sends the request again by itself; any other failure is asked again by the next reader.
    if (!j) st().heroesAskAgain = result != 103;
    if (!j || !j->contains("career_list")) return;
    initFellowData(serverRows::fellowRows((*j)["career_list"], "career_list"));
    // The exchange reads and clears the mark in one step, so one answered wait gives one event. It
    // comes after initFellowData, so listeners find the heroes in the model. A failed reply
    // returns earlier and leaves the mark up, so the event still comes when a repeated request
    // succeeds.
    if (std::exchange(st().heroesAskedByReader, false)) eventmgr::dispatchEvent(g_Event_Fellow_List_Arrived, 0);
}

// Only builds the hero; putting it among the owned ones is left to the caller through addFellow.
// The result is null when the tables do not know the career id, and both callers skip such a hero,
// so one bad row does not lose the rest of the list.
FellowPtr buildFellow(const serverRows::FellowServerRow& row) {
    auto hero = fellow::make(row.careerId);
    if (!hero) {
        Log::warn("player: hero %d has no career or resource row; skipped", row.careerId);
        return nullptr;
    }
    hero->setStarLevel(row.star);
    hero->setLevel(row.level);
    hero->setExp(row.exp);
    hero->setEvoLevel(row.evoLevel, false);
    hero->initSkillList(row.skills);
    hero->initFellowEquip(row.equipment);
    return hero;
}

void initFellowData(const std::vector<serverRows::FellowServerRow>& rows) {
    for (const auto& row : rows) {
        auto hero = buildFellow(row);
        if (!hero) continue;
        // The star-mark level belongs to the account, not to the row: every hero gets the same
        // dungeon star level, which initVirtualAttr stored earlier.
        hero->setDungeonStar(dungeonMgr::getCurDungeonStarLevel());
        addFellow(row.careerId, hero);
        // The hero is looked up by id here, so it has to be added first.
        fateMgr::initEncourageListOfFellow(getFellowByFellowId(row.careerId));
    }
    auto& normal = formation(g_Formation_Type_Normal);
    // When checkFormation holds, the rest list keeps its members and is only sorted. Otherwise it
    // is built anew in the order of ownedOrder: with 4, 9 and 12 owned and 9 cheering, it becomes
    // 4, 12.
    if (checkFormation()) {
        sortRestFellowIdList(normal.rest);
    } else {
        // Every owned hero rests, apart from the cheer heroes.
        IdList rest;
        for (auto id : st().ownedOrder)
            if (!detail::indexOf(normal.cheer, id)) rest.push_back(id);
        normal.rest = std::move(rest);
    }
    for (int type : {g_Formation_Type_Kaltor, g_Formation_Type_Grell, g_Formation_Type_Special_All})
        sortRestFellowIdList(formation(type).rest);
    // Raised before the dot check, so a reader reached from there does not ask for the list again.
    // From here on needHeroes does nothing.
    st().heroListArrived = true;
    checkDotsAfterLoginLists();
}

void requestAddNewFellow(HttpCallback callback, std::int64_t itemPos, std::int64_t itemId, std::int64_t count) {
    request::post(kCallFellow, std::move(callback), {{"item_pos", itemPos}, {"item_id", itemId}, {"use_num", count}});
}

// The result tells whether the server accepted the call, not whether a hero was added: an accepted
// reply without a readable row, or with a hero already owned, still gives true and still moves the
// task on by one.
bool processAddNewFellow(const std::string& reply) {
    auto j = request::accepted(kCallFellow, reply);
    if (!j) return false;
    st().addedNewFellow = false;
    st().addedFellowIds.clear();
    if (auto row = serverRows::fellowRow(member(*j, "data"))) {
        addGrantedFellow(*row);
        sortAllFellowList();
        CheckFellowCanOnFormation();
    } else {
        Log::warn("player: call-fellow reply without a hero row");
    }
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Fellow_RisingStar, 1);
    return true;
}

void addNewFellowList(const json& careerList) { addNewFellowList(serverRows::fellowRows(careerList, "career_list")); }

// The marks are cleared once, before the loop, so the ids of all the rows gather in one set. Task
// progress goes up once per row: three rows count three, even if one of the heroes was owned
// before.
void addNewFellowList(const std::vector<serverRows::FellowServerRow>& rows) {
    st().addedNewFellow = false;
    st().addedFellowIds.clear();
    for (const auto& row : rows) {
        addGrantedFellow(row);
        sortAllFellowList();
        CheckFellowCanOnFormation();
        taskMgr::modifyMainTaskProgress(g_MainTask_Type_Fellow_RisingStar, 1);
    }
}

bool getIsAddNewFellow() { return st().addedNewFellow; }
// Lowering the flag also empties the id set. Raising it adds no id.
void setIsAddNewFellow(bool flag) {
    st().addedNewFellow = flag;
    if (!flag) st().addedFellowIds.clear();
}
// This is the live set and not a copy; the next grant or setIsAddNewFellow(false) empties it under
// the caller.
const std::set<std::int64_t>& getAddedFellowIds() { return st().addedFellowIds; }

// ---- Development requests ----

std::optional<std::string> getItemUseList(const tables::Cell& materialCell) {
    std::string out;
    for (const auto& e : tables::parseItemCountList(materialCell.toText())) {
        auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, e.itemId);
        // The need is compared with the count of the one entry found, since only that entry's
        // position is sent.
        if (!entry || entry->getItemBaseInfo().itemCount < e.count) return std::nullopt;
        if (!out.empty()) out += '|';
        out += std::to_string(entry->getItemBaseInfo().itemPos) + "," + std::to_string(e.itemId) + "," +
               std::to_string(e.count);
    }
    return out;
}

// Nothing in the model changes when this is sent. Spending the items and raising the hero are left
// to onAccepted, so a refusal has nothing to undo here. The other development requests below work
// the same way.
void requestFellowLevelUp(std::int64_t careerId, std::int64_t itemPos, std::int64_t itemId, std::int64_t count,
                          request::Handler onAccepted, request::Refused onRefused) {
    request::send(kFellowLevelUp,
                  {{"career_id", careerId}, {"item_pos", itemPos}, {"item_id", itemId}, {"use_num", count}}, {},
                  std::move(onAccepted), std::move(onRefused));
}

// stones may be null; the position and the item id then go out as 0, and the count as the caller
// gave it.
void requestFellowStarUp(std::int64_t careerId, const ItemPtr& stones, std::int64_t count, request::Handler onAccepted,
                         request::Refused onRefused) {
    std::int64_t pos = stones ? stones->getItemBaseInfo().itemPos : 0;
    std::int64_t id = stones ? stones->getItemBaseInfo().itemId : 0;
    request::send(kFellowStarUp, {{"career_id", careerId}, {"item_pos", pos}, {"item_id", id}, {"use_num", count}}, {},
                  std::move(onAccepted), std::move(onRefused));
}

void requestFellowEvolution(std::int64_t careerId, const std::string& itemUse, request::Handler onAccepted,
                            request::Refused onRefused) {
    request::send(kFellowEvolution, {{"career_id", careerId}, {"item_use", itemUse}}, {}, std::move(onAccepted),
                  std::move(onRefused));
}

// The server's "skill_id" field carries the position of the skill, not the id of a skill row. The
// cost is the caller's own figure for all the levels asked together.
void requestFellowSkillLevelUp(std::int64_t careerId, int skillPos, std::int64_t cost, int levels,
                               request::Handler onAccepted, request::Refused onRefused) {
    request::send(kFellowSkillLevelUp,
                  {{"career_id", careerId}, {"skill_id", skillPos}, {"level_count", levels}, {"money", cost}}, {},
                  std::move(onAccepted), std::move(onRefused));
}

void requestFellowEnhance(std::int64_t careerId, int slot, std::int64_t cost, request::Handler onAccepted,
                          request::Refused onRefused) {
    request::send(kFellowEnhance, {{"career_id", careerId}, {"equip_type", slot}, {"money", cost}}, {},
                  std::move(onAccepted), std::move(onRefused));
}

// Names only the hero: unlike requestFellowEnhance it sends neither a slot nor a cost.
void requestFellowAutoEnhance(std::int64_t careerId, request::Handler onAccepted, request::Refused onRefused) {
    request::send(kFellowAutoEnhance, {{"career_id", careerId}}, {}, std::move(onAccepted), std::move(onRefused));
}

void requestFellowEquipEvolution(std::int64_t careerId, int slot, const std::string& itemUse,
                                 request::Handler onAccepted, request::Refused onRefused) {
    request::send(kFellowEquipEvolution, {{"career_id", careerId}, {"equip_type", slot}, {"item_use", itemUse}}, {},
                  std::move(onAccepted), std::move(onRefused));
}

// ---- Profile, gift-code and team requests ----

void requestResetHead(std::int64_t iconId, request::Handler onAccepted, request::Refused onRefused) {
    request::send(kResetHead, {{"icon_id", iconId}}, {}, std::move(onAccepted), std::move(onRefused));
}

// A clock at or below 0 is unknown and refuses. A renameTime of 0 means no rename is on record,
// which allows one at once. Otherwise the wait counts from the last rename and its end is
// included: after a rename at 1000 with a wait of 500, the time 1500 is allowed and 1499 is not.
bool canResetName(double now) {
    if (now <= 0) return false;
    return st().renameTime == 0 || now - double(st().renameTime) >= double(g_Rename_Wait_Seconds);
}

// With the clock unknown it returns false without sending, so the callback does not run.
// processResetName takes the time of the rename from that clock, and a stored 0 would read as no
// rename at all. The wait between renames is for canResetName to check.
bool requestResetName(HttpCallback callback, const std::string& name, std::int64_t cost) {
    if (netmgr::getSystemTime() <= 0) {
        Log::warn("player: rename refused while the server clock is unknown");
        return false;
    }
    request::post(kResetName, std::move(callback), {{"character_name", name}, {"cost", cost}});
    return true;
}

bool processResetName(const std::string& reply) {
    if (!request::accepted(kResetName, reply)) return false;
    // The time comes from the local copy of the server clock, not from the reply, so the wait
    // starts when the reply is handled.
    st().renameTime = std::int64_t(netmgr::getSystemTime());
    return true;
}

void requestGetCDKeyReward(HttpCallback callback, const std::string& code) {
    request::post(kCDKeyReward, std::move(callback),
                  {{"partner_id", conf.partnerId}, {"game_id", conf.gameId}, {"cdkey", code}});
}

bool processGetCDKeyReward(const std::string& reply) {
    auto j = request::accepted(kCDKeyReward, reply);
    if (!j) return false;
    // Nested member calls turn a missing "data" or "item_list" into a null that is passed on to
    // itemRows. The same rows fill the bag and the dialog below, so what is shown is what was
    // added.
    auto rows = serverRows::itemRows(member(member(*j, "data"), "item_list"), "cdkey item_list");
    bagMgr::addItemToBag(g_Bag_All, rows);
    std::vector<RewardEntry> rewards;
    rewards.reserve(rows.size());
    for (const auto& r : rows) rewards.push_back({0, r.itemId, r.count});
    view().rewardsGained(rewards);
    return true;
}

void requestAdjustTeam(HttpCallback callback, int teamFlag, const std::string& teamList,
                       const std::string& partnerList) {
    request::post(kAdjustTeam, std::move(callback),
                  {{"team_flag", teamFlag}, {"team_list", teamList}, {"partner_list", partnerList}});
}

// Reports only acceptance. The formations in the model are not touched here, so applying the new
// team is up to the caller.
bool processAdjustTeam(const std::string& reply) { return request::accepted(kAdjustTeam, reply).has_value(); }

}  // namespace player
