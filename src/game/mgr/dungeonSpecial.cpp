// dungeonMgr: the special dungeons on their weekday schedule (130006, 130007), the pre-fight check of
// campaign and special stages, and the star-mark track (290001, 290002) with its main-menu dot.
#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/define/funcIds.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/dungeonState.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/sceneManager.h"

namespace dungeonMgr {

using detail::member;
using detail::st;
using nlohmann::json;

namespace {
// Bounds the id walk in getSDungeonDifficultyTable, which normally ends earlier, at the first id
// without a row.
constexpr int kMaxRowWalk = 999;
// The number of cards on the star-mark track. openOrder and openFlags are both indexed with it, so
// each needs at least this many slots.
constexpr int kCards = 7;

// (chapter id, wins allowed) of the schedule day's row; none without a row.
std::optional<std::vector<std::pair<int, int>>> scheduleOfToday() {
    auto row = DB_dungeon_special_total::getDataById(st().weekDay);
    if (!row) return std::nullopt;
    std::vector<std::pair<int, int>> out;
    const std::string cell = (*row)[DB_dungeon_special_total::col::raid_id].toText();
    // Entries are separated by '*' and their two fields by '|': "101|2*103|1" gives (101, 2) and
    // (103, 1). An entry without exactly two readable numbers is dropped and the rest are kept. A
    // row with no usable entry gives an empty list, which is not the same as no row.
    for (auto entry : tables::splitCell(cell, '*')) {
        auto fields = tables::splitCell(entry, '|');
        std::int64_t chapter = 0, wins = 0;
        if (fields.size() == 2 && tables::parseField(fields[0], chapter) && tables::parseField(fields[1], wins))
            out.emplace_back(int(chapter), int(wins));
    }
    return out;
}

// The special-dungeon dot: lit by a chapter of today's schedule not played yet, cleared once every
// chapter has used its wins, left as it is otherwise. The whole schedule is walked, so a chapter
// with wins left never hides a later one not played today.
void refreshSpecialDot() {
    auto schedule = scheduleOfToday();
    if (!schedule) return;
    bool allDone = true;
    for (auto [chapter, allowed] : *schedule) {
        // A chapter missing from specialToday has not been won today, so the first one found
        // decides the dot and the walk can end.
        const auto* entry = getSDungeonInfoById(chapter);
        if (!entry) {
            mainLayerMgr::setTipsCountByType(g_MOUDLE_TRIAL, 1);
            eventmgr::dispatchEvent(g_Event_Special_Dungeon_Notify, 0);
            return;
        }
        // More wins than allowed (a day's schedule that changed under the count) is done as well.
        if ((*entry)[1] < allowed) allDone = false;
    }
    // Some chapter has been won but still has wins left, for example 1 of 2. The dot then keeps
    // its state and no event is sent.
    if (!allDone) return;
    mainLayerMgr::setTipsCountByType(g_MOUDLE_TRIAL, 0);
    eventmgr::dispatchEvent(g_Event_Special_Dungeon_Notify, 0);
}

}  // namespace

// --- Special dungeons ---

void requestSpecialDungeonInfo(HttpCallback callback) {
    request::post(requests::kSpecialInfo, std::move(callback), detail::withUserId());
}

bool processSpecialDungeonInfo(const std::string& reply) {
    auto j = request::accepted(requests::kSpecialInfo, reply);
    if (!j) return false;
    auto day = detail::intValue(member(*j, "week_day"));
    const json& list = member(*j, "dungeon_list");
    // Both fields are checked before the stored list is cleared, so an unreadable reply leaves the
    // previous day and progress in place.
    if (!day || !list.is_array()) {
        Log::warn("dungeonMgr: 130006 reply without week_day or dungeon_list; nothing applied");
        smgr::processErrorMsg(detail::kUnreadableReply);
        return false;
    }
    st().specialToday.clear();
    // Each row is a chapter id followed by its wins today, the layout getSDungeonInfoById and
    // winCurSpecialSection index into.
    for (const auto& row : serverRows::integerRows(list, 2, "special dungeon_list"))
        st().specialToday.push_back({int(row[0]), int(row[1])});
    st().weekDay = *day;
    return true;
}

int getSDungeonDayIdx() { return st().weekDay; }
const std::vector<SpecialDungeonProgressEntry>& getSDungeonTodayInfo() { return st().specialToday; }

// Entries with fewer than two values are passed over, which is why callers may read the win count
// without a size check. The pointer refers into specialToday and must not be kept once that list
// is refilled or grows.
const SpecialDungeonProgressEntry* getSDungeonInfoById(int chapterId) {
    for (const auto& e : st().specialToday)
        if (e.size() >= 2 && e[0] == chapterId) return &e;
    return nullptr;
}

// The stage lookups below read this chapter, so it has to be set before they are called and before
// setCurSDungeonSectionId.
void setSDungeonChapterId(int chapterId) { st().specialChapterId = chapterId; }
int getSDungeonChapterId() { return st().specialChapterId; }

tables::RowList getSDungeonDifficultyTable(int chapterId) {
    tables::RowList out;
    for (int id = 1; id <= kMaxRowWalk; ++id) {
        auto row = DB_dungeon_special::getDataById(id);
        // The walk ends at the first missing id, so the table's ids must run from 1 without gaps.
        // chestRows, by contrast, skips gaps.
        if (!row) break;
        if ((*row)[DB_dungeon_special::col::bigraid_id].integer() == chapterId) out.push_back(row);
    }
    return out;
}

// stageIdx counts from 1 among the selected chapter's rows in id order; outside that range the
// result is null.
tables::RowPtr getSDungeonInfoBySectionIdx(int stageIdx) {
    auto rows = getSDungeonDifficultyTable(st().specialChapterId);
    if (stageIdx < 1 || std::size_t(stageIdx) > rows.size()) return nullptr;
    return rows[std::size_t(stageIdx - 1)];
}

namespace {
// Builds the id used by the stage and drop tables: chapter 103 with stage 2 gives (103 - 100) *
// 100 + 2 = 302. Stage indexes must stay below 100, or they would run into the next chapter's ids.
int specialStageId(int stageIdx) { return (st().specialChapterId - 100) * 100 + stageIdx; }
}  // namespace

std::vector<std::int64_t> getSDungeonDropBySectionIdx(int stageIdx) {
    std::vector<std::int64_t> out;
    for (const auto& row :
         DB_dungeon_drop_special::getArrDataByField(DB_dungeon_drop_special::col::raid_id, specialStageId(stageIdx)))
        out.push_back((*row)[DB_dungeon_drop_special::col::item_id].integer());
    return out;
}

// Returns 0 when the stage has no row. That alone would pass the strength check, but checkCanFight
// asks checkSDungeonLvl first, and that one refuses a stage without a row.
int getSDungeonPowerCostBySectionIdx(int stageIdx) {
    auto rows = DB_dungeon_special::getArrDataByField(DB_dungeon_special::col::smallraid_id, specialStageId(stageIdx));
    return rows.empty() ? 0 : int((*rows.front())[DB_dungeon_special::col::expend_power].integer());
}

// The id is worked out once, from the chapter selected at this moment. Changing the chapter later
// does not update it, so this must be called again after setSDungeonChapterId.
void setCurSDungeonSectionId(int stageIdx) {
    st().specialStageIdx = stageIdx;
    st().specialStageId = specialStageId(stageIdx);
}
int getCurSDungeonSectionId() { return st().specialStageId; }

// Uses the stored stage id. A stage without a row is refused without a message; a level equal to
// the limit is enough.
bool checkSDungeonLvl() {
    auto rows = DB_dungeon_special::getArrDataByField(DB_dungeon_special::col::smallraid_id, st().specialStageId);
    if (rows.empty()) return false;
    if ((*rows.front())[DB_dungeon_special::col::level_limit].integer() > player::getLevel()) {
        smgr::OpenPopBar("等级不够");
        return false;
    }
    return true;
}

bool checkSDungeonPowerCost() {
    // The cost is looked up again from the stage index and the current chapter, not from the
    // stored id that the level check uses. Strength equal to the cost is enough.
    if (getSDungeonPowerCostBySectionIdx(st().specialStageIdx) > player::getStrength()) {
        smgr::OpenPopBar("体力不足");
        return false;
    }
    return true;
}

// The level is checked before the strength, and a failed level check skips the second one, so at
// most one of the special-stage messages appears. Fight kinds other than these two have no check
// here.
bool checkCanFight() {
    switch (st().fightKind) {
        case g_Dungeon_Type_Normal: return checkCurSctionLvl() && checkCurSectionPower();
        case g_Dungeon_Type_Special: return checkSDungeonLvl() && checkSDungeonPowerCost();
        default: return true;
    }
}

void requestSpecialDungeonResult(HttpCallback callback, int stageId, const std::string& heroList, int win, int stars,
                                 const std::string& battleList) {
    request::post(requests::kSpecialResult, std::move(callback),
                  detail::withUserId({{"dungeon_id", stageId},
                                      {"career_list", heroList},
                                      {"iswin", win},
                                      {"battle_star", stars},
                                      {"battle_list", battleList}}));
}

// Applies the rewards only. The win itself is counted separately by winCurSpecialSection.
bool processSpecialDungeonResult(const std::string& reply) {
    return detail::processFightReply(requests::kSpecialResult, reply);
}

// Adds one win to the selected chapter in the local progress, creating its entry on the first win
// of the day.
void winCurSpecialSection() {
    bool found = false;
    for (auto& e : st().specialToday)
        if (e.size() >= 2 && e[0] == st().specialChapterId) {
            e[1] += 1;
            found = true;
            break;
        }
    if (!found) st().specialToday.push_back({st().specialChapterId, 1});
    // Must follow the count: with 2 wins allowed, it is the change from 1 to 2 that lets the dot
    // be cleared.
    refreshSpecialDot();
}

// --- Star mark ---

void getDungeonStarMarkInfo(HttpCallback callback) { request::post(requests::kStarMarkInfo, std::move(callback)); }

void addDungeonStarMarkLevel(HttpCallback callback, int cardIdx) {
    request::post(requests::kAddStarMarkLevel, std::move(callback), {{"index", cardIdx}});
}

namespace {
// A star-mark reply after checking. money stays empty for an info reply, which tells applyStarMark
// to leave the coins alone.
struct StarMarkData {
    int level = 0, spare = 0;
    std::vector<std::int64_t> opened;
    std::optional<std::int64_t> money;
};

// The star-mark data of a reply, checked whole; none when a field does not fit.
std::optional<StarMarkData> starMarkData(const json& data, bool withMoney) {
    auto level = detail::intValue(member(data, "star_count"));
    auto spare = detail::intValue(member(data, "dungeon_stars"));
    const json& list = member(data, "star_list");
    if (!level || !spare || !list.is_array()) return std::nullopt;
    StarMarkData out{*level, *spare, serverRows::idList(list, "star_list"), std::nullopt};
    // Only a purchase reply has to carry the coin balance. For an info reply the field is not even
    // looked at.
    if (withMoney) {
        out.money = serverRows::integer(member(data, "money"));
        if (!out.money) return std::nullopt;
    }
    return out;
}

void applyStarMark(const StarMarkData& d) {
    st().starLevel = d.level;
    // The track's bonus is the account's: every owned hero takes it, whichever formation type is
    // current (a faction or detention type lists only some of them).
    for (auto id : player::getOwnedFellowIds())
        if (auto hero = player::getFellowByFellowId(id)) hero->setDungeonStar(d.level);
    // This is the balance after the purchase, so it is set and the price is not subtracted here.
    if (d.money) player::setCoin(*d.money);
    st().spareStars = d.spare;
    // The reply lists all opened cards, so both arrays are emptied first; otherwise cards from the
    // previous state would remain.
    st().openOrder.fill(0);
    st().openFlags.fill(0);
    // openOrder keeps the cards by their place in the list, openFlags by card number. For [3, 1]
    // the order begins 3, 1 and is 0 after that, while the flags of cards 1 and 3 are set. The
    // bounds in both loops keep long lists and odd card numbers from writing outside the arrays.
    for (std::size_t i = 0; i < d.opened.size() && i < std::size_t(kCards); ++i) st().openOrder[i] = int(d.opened[i]);
    for (auto card : d.opened)
        if (card >= 1 && card <= kCards) st().openFlags[std::size_t(card - 1)] = 1;
}

// The two star-mark replies: the screen that asked removes the spinner.
bool processStarMark(const std::string& reply, bool purchase) {
    auto j = request::accepted(purchase ? requests::kAddStarMarkLevel : requests::kStarMarkInfo, reply);
    if (!j) return false;
    const json& data = member(*j, "data");
    // Must come before starMarkData, which would reject null. A purchase reply with null data goes
    // on and fails there.
    if (data.is_null() && !purchase) return true;  // nothing new about the track
    auto d = starMarkData(data, purchase);
    if (!d) {
        // A purchase must say what was bought: without it no card turns.
        Log::warn("dungeonMgr: star-mark reply without readable data; nothing applied");
        smgr::processErrorMsg(detail::kUnreadableReply);
        return false;
    }
    applyStarMark(*d);
    return true;
}
}  // namespace

bool processStarMarkInfoData(const std::string& reply) { return processStarMark(reply, false); }
bool processAddStarMarkLevelData(const std::string& reply) { return processStarMark(reply, true); }

int getCurDungeonStarLevel() { return st().starLevel; }
// Changes only the stored level. Unlike applyStarMark, it does not pass the level on to the owned
// heroes.
void setCurDungeonStarLevel(int level) { st().starLevel = level; }
int getLeftDungeonStar() { return st().spareStars; }
void setLeftDungeonStar(int stars) { st().spareStars = stars; }

int getOpenCount() {
    int n = 0;
    for (int card : st().openOrder)
        if (card != 0) ++n;
    return n;
}

// Returns the place, counted from 1, at which the card was opened, or 0 if it was not: with an
// order of 3, 1 card 1 gives 2. Card numbers start at 1, since 0 marks an empty slot.
int getOpenCardByIndex(int cardIdx) {
    for (int slot = 0; slot < kCards; ++slot)
        if (st().openOrder[std::size_t(slot)] == cardIdx) return slot + 1;
    return 0;
}

// Gives 1 for an opened card and 0 for a closed one; a number outside the track also gives 0.
int getCardIsOpenByIndex(int cardIdx) {
    if (cardIdx < 1 || cardIdx > kCards) return 0;
    return st().openFlags[std::size_t(cardIdx - 1)];
}

// Returns nothing; the answer goes straight to the menu dots. The row after the current level
// holds the price of the next step.
void getIsStarCanLevelUp() {
    auto row = DB_star_track::getDataById(st().starLevel + 1);
    if (!row) return;  // the track is complete
    // Starting from the unlock state means a locked feature ends the loop at once and clears the
    // dot, whatever the player could pay.
    bool affordable = guideMgr::checkIsUnlock(g_Func_Star_Id, true);
    const std::string cost = (*row)[DB_star_track::col::cost].toText();
    for (auto entry : tables::splitCell(cost, '*')) {
        if (!affordable) break;
        auto fields = tables::splitCell(entry, '|');
        std::int64_t id = 0, count = 0;
        // Every part of the price must be covered, so one failure decides. With 12 spare stars and
        // 4000 coins, a price of 10 stars and 5000 coins passes the first entry, fails the second
        // and gives dot 0. An unreadable entry, or an item other than stars and coins, counts as
        // not affordable.
        affordable = fields.size() >= 2 && tables::parseField(fields[0], id) && tables::parseField(fields[1], count) &&
                     ((id == g_Virtual_Item_DungeonStar && count <= st().spareStars) ||
                      (id == g_Virtual_Item_Coin && count <= player::getCoin()));
    }
    int dot = affordable ? 1 : 0;
    mainLayerMgr::setTipsCountByType(g_MODULE_STAR, dot);
    mainLayerMgr::setMainMenuNotify(g_STAR_TAG, dot, g_Tips_Type_Btn);
}

}  // namespace dungeonMgr
