// dungeonMgr: around one campaign stage: the fight report (130002, and the special one's reply, which
// fills the same reward summary), the recording of a won stage, attempts and bought resets (130005),
// sweeps (130003) and the chapter chests (130004).
#include <algorithm>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonState.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"

namespace dungeonMgr {

using detail::member;
using detail::record;
using detail::sectionRecord;
using detail::st;
using nlohmann::json;

namespace {

// Bounds the id walk in chestRows, which tries ids 1 to 999 and skips the gaps. A chest row with a
// higher id would not be found.
constexpr int kMaxRowWalk = 999;

// The daily attempts of the selected stage; 0 without one.
int selectedStageTimes() {
    auto row = getSectionInfoByIdx(st().stageIdx);
    return row ? int((*row)[DB_dungeon::col::times].integer()) : 0;
}

// Copies position, item id and count out of the parsed server rows, so the stored sweep result
// does not depend on the reply after it is gone.
std::vector<SweepItemRow> sweepRows(const std::vector<serverRows::ItemServerRow>& rows) {
    std::vector<SweepItemRow> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back({r.pos, r.itemId, r.count});
    return out;
}

}  // namespace

namespace detail {
namespace {

// The data_list of a fight reply, [strength, coin, exp, hero exp, item rows], checked whole before
// anything is applied; nothing when it does not fit.
std::optional<FightRewardData> fightRewardData(const json& reply) {
    const json& d = member(reply, "data_list");
    // The size is tested before any indexing, because reading past the end of a const JSON array
    // is undefined. Elements after the fifth are ignored.
    if (!d.is_array() || d.size() < 5) return std::nullopt;
    auto strength = serverRows::integer(d[0]), coin = serverRows::integer(d[1]), exp = serverRows::integer(d[2]),
         heroExp = serverRows::integer(d[3]);
    if (!strength || !coin || !exp || !heroExp || !d[4].is_array()) return std::nullopt;
    return FightRewardData{*strength, *coin, *exp, *heroExp, serverRows::itemRows(d[4], "data_list items")};
}

// Strength is set as the new value, while coin, exp and hero exp are amounts gained and go through
// the modify calls. The caller passes data that fightRewardData has already checked, so nothing
// here can stop halfway on a bad field.
void applyFightReward(const FightRewardData& r, int fighters) {
    player::setStrength(r.strength);
    player::modifyCoin(r.coin);
    player::modifyExp(r.exp);
    // Formation indexes start at 1, and an index without a hero is skipped. The hero exp is not
    // shared out: with 3 fighters and a value of 50, each of the three gets 50.
    for (int i = 1; i <= fighters; ++i)
        if (auto hero = player::getBallteFellowByIndex(i)) hero->modifyExp(r.heroExp);
    bagMgr::addItemToBag(g_Bag_All, r.items);
    st().rewardCoin = r.coin;
    st().rewardExp = r.exp;
    // Items are appended, whereas coin and exp above are overwritten. releaseReward therefore has
    // to run between two reports, or the rows of the earlier fight stay in the summary.
    for (const auto& item : r.items) st().rewardItems.push_back({item.pos, item.itemId, item.count});
}

}  // namespace

// Common path of the campaign and special fight replies; the pair tells request::accepted which
// request the reply belongs to. A false return means no reward was applied, either because the
// reply was not accepted or because its data_list could not be read.
bool processFightReply(const request::Pair& pair, const std::string& reply) {
    auto j = request::accepted(pair, reply);
    if (!j) return false;
    auto data = fightRewardData(*j);
    if (!data) {
        Log::warn("dungeonMgr: %s reply without a readable data_list; nothing applied", pair.code);
        smgr::processErrorMsg(kUnreadableReply);
        return false;
    }
    // The number of fighters is asked of fightMgr when the reply is handled, not when the report
    // was sent.
    applyFightReward(*data, fightMgr::GetLeftOrRightRoleCount(true));
    return true;
}

}  // namespace detail

// --- Stage results ---

void requestDungeonFightResult(HttpCallback callback, int difficulty, int sectionId, const std::string& heroList,
                               int win, int stars, const std::string& battleList) {
    // Sent after every stage battle: written directly rather than through a JSON tree.
    tool::FlatRecord body;
    body.add("type", difficulty)
        .add("dungeon_id", sectionId)
        .add("career_list", heroList)
        .add("iswin", win)
        .add("battle_star", stars)
        .add("battle_list", battleList);
    request::postFlat(requests::kFightResult, std::move(callback), std::move(body));
}

bool processDungeonFightResult(const std::string& reply) {
    return detail::processFightReply(requests::kFightResult, reply);
}

// Updates the local record of a won stage without reading a server reply; the rewards come
// separately through processDungeonFightResult. Nothing happens, and no event is sent, when the
// difficulty has no record.
void processWinSection(int difficulty, int sectionId, int stars) {
    auto* r = record(difficulty);
    if (!r) return;
    // Read once, before maxSctionId is moved, because both tests below ask whether this stage was
    // the next available one before the win.
    int next = getAvailableSectionId();
    if (next == sectionId) r->maxSctionId = sectionId;
    // A stage already recorded keeps one record, so every query reads the same one.
    if (auto* s = sectionRecord(difficulty, sectionId)) {
        s->SectionStar = stars;
        s->challenge_times += 1;
    } else if (r->sectionList.empty() || next == sectionId) {
        r->sectionList.push_back({sectionId, stars, 1, 0});
    }
    // Both events go out after the record has been changed, so that a screen redrawing on them
    // reads the new stars and attempts.
    eventmgr::dispatchEvent(g_Event_Refresh_DungeonSecondary, 0);
    eventmgr::dispatchEvent(g_Event_Refresh_Dungeon, 0);
}

std::int64_t getPlayerExpReward() { return st().rewardExp; }
std::int64_t getCoinReward() { return st().rewardCoin; }
int getItemRewardCount() { return int(st().rewardItems.size()); }
// The index starts at 1, and null is returned outside the list. The pointer refers into the stored
// list, so it must not be kept past releaseReward or the next fight reply.
const FightRewardItemRecord* getItemRewardByIndex(int index) {
    if (index < 1 || std::size_t(index) > st().rewardItems.size()) return nullptr;
    return &st().rewardItems[std::size_t(index - 1)];
}
void releaseReward() {
    st().rewardCoin = 0;
    st().rewardExp = 0;
    st().rewardItems.clear();
}

// --- Attempts and bought resets ---

int getSectionChallengeTimesById(int sectionId) {
    // Looks only in the record of the currently selected difficulty. A stage with no record there
    // has used no attempts, hence 0.
    auto* s = sectionRecord(st().difficulty, sectionId);
    return s ? s->challenge_times : 0;
}

// Does nothing for a stage that has no record under the selected difficulty. A negative delta
// gives attempts back, which is how a bought reset works.
void modifySectionChallengeTimesById(int sectionId, int delta) {
    if (auto* s = sectionRecord(st().difficulty, sectionId)) s->challenge_times += delta;
}

int getCurSectionLeftChallengeTimes() {
    // The limit is found through stageIdx and the used count through sectionId, so both must point
    // at the same stage. With 5 daily attempts and 2 used the result is 3; a count above the limit
    // gives 0 instead of a negative number.
    return std::max(0, selectedStageTimes() - getSectionChallengeTimesById(st().sectionId));
}

// A sweep uses up attempts, so the count offered is capped both by the general sweep maximum and
// by what is left of this stage today.
int getCurSectionCanSweepCount() { return std::min(g_Dungeon_Max_Sweep_Count, getCurSectionLeftChallengeTimes()); }

int getSectionDungeonBuyTimes(int difficulty, int sectionId) {
    auto* s = sectionRecord(difficulty, sectionId);
    return s ? s->buy_times : 0;
}
int getCurSectionDungeonBuyTimes() { return getSectionDungeonBuyTimes(st().difficulty, st().sectionId); }

// Takes the difficulty explicitly, unlike modifySectionChallengeTimesById, which works on the
// selected one. A stage without a record is left without one.
void modifySectionDungeonBuyTimes(int difficulty, int sectionId, int delta) {
    auto* r = record(difficulty);
    if (!r) return;
    for (auto& s : r->sectionList)
        if (s.SectionId == sectionId) s.buy_times += delta;
}
void modifyCurSectionDungeonBuyTimes(int delta) {
    modifySectionDungeonBuyTimes(st().difficulty, st().sectionId, delta);
}

// The purchase number is itself the row id of the price table. 0 is returned when the table has no
// row for that number.
int getSectionBuyTimesCost(int purchase) {
    auto row = DB_buy_dungeon::getDataById(purchase);
    return row ? int((*row)[DB_buy_dungeon::col::dungeon_cost].integer()) : 0;
}

void requestDungeonBuyFightCount(HttpCallback callback, int difficulty, int sectionId, int cost) {
    request::post(requests::kBuyFightCount, std::move(callback),
                  detail::withUserId({{"type", difficulty}, {"dungeon_id", sectionId}, {"cost", cost}}));
}

bool processDungeonBuyFightCount(const std::string& reply) {
    if (!request::accepted(requests::kBuyFightCount, reply)) return false;
    // A reset subtracts one day's attempts instead of zeroing the count, so unused ones are kept:
    // with 5 a day and 3 used, the count becomes -2 and 7 are left. It applies to the stage
    // selected when the reply is handled. Neither the purchase counter nor the cost is touched
    // here; the counter has its own modify functions.
    modifySectionChallengeTimesById(st().sectionId, -selectedStageTimes());
    return true;
}

// --- Sweeps ---

void requestDungeonSweep(HttpCallback callback, int difficulty, int sectionId, int times, std::int64_t cardPos,
                         std::int64_t cardId) {
    request::post(requests::kSweep, std::move(callback),
                  detail::withUserId({{"type", difficulty},
                                      {"dungeon_id", sectionId},
                                      {"count", times},
                                      {"item_pos", cardPos},
                                      {"item_id", cardId}}));
}

bool processDungeonSweep(const std::string& reply) {
    auto j = request::accepted(requests::kSweep, reply);
    if (!j) return false;
    const json& d = member(*j, "data");
    // These stay empty when data is not an array or has fewer than five elements, which lets the
    // single check below cover both a wrong shape and a wrong number.
    std::optional<std::int64_t> strength, coin, exp;
    if (d.is_array() && d.size() >= 5) {
        strength = serverRows::integer(d[0]);
        coin = serverRows::integer(d[1]);
        exp = serverRows::integer(d[2]);
    }
    // The order of the tests matters: the three values can only be set when data has at least five
    // elements, so d[3] and d[4] are not indexed on a shorter or different value.
    if (!strength || !coin || !exp || !d[3].is_array() || !d[4].is_array()) {
        Log::warn("dungeonMgr: 130003 reply without a readable data; nothing applied");
        smgr::processErrorMsg(detail::kUnreadableReply);
        return false;
    }
    SweepResultRecord result;
    // The fourth element holds one list of item rows per round swept. Each becomes its own entry
    // of itemList, so the size of itemList is the number of rounds.
    for (std::size_t i = 0; i < d[3].size(); ++i)
        result.itemList.push_back(sweepRows(serverRows::itemRows(d[3][i], "sweep round items")));
    auto bonus = serverRows::itemRows(d[4], "sweep bonus items");
    result.bonusList = sweepRows(bonus);
    // Per time swept; a reply without rounds has nothing to divide.
    double rounds = double(result.itemList.size());
    // The reply carries totals, and the result shows them per round: 300 coins over 3 rounds are
    // stored as 100.0. Doubles keep the fraction when the total does not divide evenly.
    result.vList = {{g_Virtual_Item_Coin, rounds > 0 ? double(*coin) / rounds : 0.0},
                    {g_Virtual_Item_Exp, rounds > 0 ? double(*exp) / rounds : 0.0}};

    // The player receives the full totals, not the per-round figures above. Strength is again a
    // new value and the other two are gains.
    player::setStrength(*strength);
    player::modifyCoin(*coin);
    player::modifyExp(*exp);
    for (std::size_t i = 0; i < d[3].size(); ++i) bagMgr::addItemToBag(g_Bag_All, d[3][i]);
    bagMgr::addItemToBag(g_Bag_All, bonus);
    // Replaces the previous sweep as a whole, so no release call is needed between sweeps.
    // References handed out by getSweepResult then show the new result.
    st().sweep = std::move(result);
    return true;
}

const SweepResultRecord& getSweepResult() { return st().sweep; }

// --- Chests ---

int getChapterGetRewardCountById(int bigraidId) {
    auto* r = record(st().difficulty);
    if (!r) return 0;
    for (const auto& b : r->rewardList)
        if (b.ChapterId == bigraidId) return b.getRewardCount;
    return 0;
}

// Stores an absolute count, not an increment, and adds the chapter's entry on its first claim.
// Callers add the one themselves, as processDungeonGetReward does.
void setDungeonBoxGetRewardCount(int difficulty, int bigraidId, int count) {
    auto* r = record(difficulty);
    if (!r) return;
    for (auto& b : r->rewardList)
        if (b.ChapterId == bigraidId) {
            b.getRewardCount = count;
            return;
        }
    r->rewardList.push_back({bigraidId, count});
}

namespace {
// The chest rows of a chapter and difficulty in row-id order.
tables::RowList chestRows(int chapterIdx, int difficulty) {
    tables::RowList out;
    for (int id = 1; id <= kMaxRowWalk; ++id) {
        auto row = DB_dungeon_box::getDataById(id);
        if (!row) continue;
        // The name column holds the chapter index plus 100, so index 3 matches rows with 103. The
        // fallback of -1 keeps a row without a usable is_hard value from passing as difficulty 0.
        if ((*row)[DB_dungeon_box::col::is_hard].integer(-1) == difficulty &&
            (*row)[DB_dungeon_box::col::name].integer() == 100 + chapterIdx)
            out.push_back(row);
    }
    return out;
}
}  // namespace

std::vector<int> getConditionStarList(int chapterIdx, int difficulty) {
    std::vector<int> out;
    for (const auto& row : chestRows(chapterIdx, difficulty))
        out.push_back(int((*row)[DB_dungeon_box::col::star_target].integer()));
    return out;
}

bool getBoxIsCanGet() {
    int stars = getChapterCurStar(st().chapterIdx);
    int reached = 0;
    // Counts the targets already reached and stops at the first one out of reach, which relies on
    // the rows having rising targets. With targets 5, 10 and 15 and 12 stars, two are reached: one
    // claimed chest gives true, two give false.
    for (int target : getConditionStarList(st().chapterIdx, st().difficulty)) {
        if (target > stars) break;
        ++reached;
    }
    return getChapterGetRewardCountById(st().bigraidId) < reached;
}

// Finds the star target of the next chest to claim, the one whose order is one above the number
// already taken. Once no such chest is left, the chapter's maximum star count is shown instead.
// The name column is compared with bigraidId directly, so that id is in the same 100-based form
// chestRows builds.
int getShouldShowStarCount() {
    int taken = getChapterGetRewardCountById(st().bigraidId);
    for (const auto& row : DB_dungeon_box::getArrDataByField(DB_dungeon_box::col::name, st().bigraidId))
        if ((*row)[DB_dungeon_box::col::is_hard].integer(-1) == st().difficulty &&
            (*row)[DB_dungeon_box::col::order].integer() == taken + 1)
            return int((*row)[DB_dungeon_box::col::star_target].integer());
    return getMaxStarCountByChapterIdx(st().chapterIdx);
}

// n counts from 1 within the chapter's rows in id order; outside that range the result is null.
tables::RowPtr getDungeonRewardInfo(int chapterIdx, int difficulty, int n) {
    auto rows = chestRows(chapterIdx, difficulty);
    if (n < 1 || std::size_t(n) > rows.size()) return nullptr;
    return rows[std::size_t(n - 1)];
}

void requestDungeonGetReward(HttpCallback callback, int difficulty, int bigraidId, int num) {
    request::post(requests::kGetReward, std::move(callback),
                  detail::withUserId({{"type", difficulty}, {"id", bigraidId}, {"num", num}}));
}

bool processDungeonGetReward(const std::string& reply) {
    auto j = request::accepted(requests::kGetReward, reply);
    if (!j) return false;
    const json& data = member(*j, "data");
    if (!data.is_object()) {
        // The chest stays claimable: without its data the claim did not happen here.
        Log::warn("dungeonMgr: 130004 reply without data; the chest stays claimable");
        smgr::processErrorMsg(detail::kUnreadableReply);
        return false;
    }
    int taken = getChapterGetRewardCountById(st().bigraidId);
    player::getVirtualItem(serverRows::integerRows(member(data, "money_list"), 2, "money_list"));
    bagMgr::addItemToBag(g_Bag_All, member(data, "item_list"));
    // Cleared first so that the flag afterwards tells whether this chest brought a new hero, not
    // whether an earlier reward did.
    player::setIsAddNewFellow(false);
    bool gained = false;
    for (const auto& row : serverRows::fellowRows(member(data, "career_list"), "career_list")) {
        // A hero the player already owns is passed over: it is neither rebuilt nor counted for the
        // task.
        if (player::getFellowByFellowId(row.careerId)) continue;
        auto hero = player::buildFellow(row);
        if (!hero) continue;
        // A new hero has to be given the current star-track level here, because applyStarMark
        // hands it only to heroes owned at the time it runs.
        hero->setDungeonStar(st().starLevel);
        player::setIsAddNewFellow(true);
        player::addFellow(row.careerId, hero);
        gained = true;
        taskMgr::modifyMainTaskProgress(g_MainTask_Type_Fellow_RisingStar, 1);
    }
    // Sorting and the formation check run once after the whole list, and only if a hero was really
    // added.
    if (gained) {
        player::sortAllFellowList();
        player::CheckFellowCanOnFormation();
    }
    // The claim is recorded last, using the count read before the rewards were applied. Chapter
    // and difficulty come from the current selection, not from the reply.
    setDungeonBoxGetRewardCount(st().difficulty, st().bigraidId, taken + 1);
    return true;
}

}  // namespace dungeonMgr
