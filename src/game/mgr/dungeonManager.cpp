// dungeonMgr: the fight kind, the campaign selection, chapter and stage lookups, the progress records
// with their queries, which chapters and stages are open, what the battle reads of the coming stage,
// the progress request (130001) and the stage dialogue choice.
#include "game/mgr/dungeonManager.h"

#include <algorithm>
#include <map>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/data/TableModule.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/dungeonState.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"

namespace dungeonMgr {
namespace detail {

namespace {
// Scene id that getCurDungeonSceneId falls back on when no row matches the selection or the row's
// scene cell holds no number.
constexpr int kDefaultBattleBackground = 120;
// Upper bound of the walk in index(); a stage row with a higher id does not enter the index.
constexpr int kMaxRowWalk = 999;

State g;

// Stage rows by (difficulty, big-raid id), walked from row id 1 to the first missing id. Built
// again once any table has been read since, so a reload after a package update reaches it.
struct StageIndex {
    bool built = false;
    std::uint64_t generation = 0;
    // Each list is in row id order, and that order defines the stage index: stage 1 is element 0.
    std::map<std::pair<int, int>, tables::RowList> stages;
    // -1 means not counted yet. getChapterCount fills it in, and rebuilding the index resets it,
    // so the count never outlives the tables it came from.
    int chapterCount = -1;
};
// The index is rebuilt in place, so a reference into it holds only until a later call finds a new
// data generation.
StageIndex& index() {
    static StageIndex idx;
    if (!idx.built || idx.generation != tables::TableModule::dataGeneration()) {
        idx = StageIndex{};
        idx.built = true;
        for (int id = 1; id <= kMaxRowWalk; ++id) {
            auto row = DB_dungeon::getDataById(id);
            // Row ids have to run without a gap: if id 57 were missing, rows 58 and up would not
            // be indexed.
            if (!row) break;
            // The fallback of -1 files a row without a usable difficulty under a key that is
            // neither normal nor hard, so it does not turn up among the normal stages.
            int hard = int((*row)[DB_dungeon::col::is_hard].integer(-1));
            int big = int((*row)[DB_dungeon::col::bigraid_id].integer());
            idx.stages[{hard, big}].push_back(row);
        }
        // Taken after the walk: its first lookup may be what reads the table.
        idx.generation = tables::TableModule::dataGeneration();
    }
    return idx;
}
}  // namespace

State& st() { return g; }

DungeonProgressRecord* record(int difficulty) {
    // The difficulty is used as an array index below, so other values must be turned away first.
    // Callers have to expect null.
    if (difficulty != g_Dungeon_Difficulty_Normal && difficulty != g_Dungeon_Difficulty_Hard) return nullptr;
    return &g.progress[std::size_t(difficulty)];
}

// The pointer leads into sectionList and dangles once that list grows or processDungeonInfo
// replaces the record; use it at once and do not keep it.
SectionProgressRecord* sectionRecord(int difficulty, int sectionId) {
    auto* r = record(difficulty);
    if (!r) return nullptr;
    for (auto& s : r->sectionList)
        if (s.SectionId == sectionId) return &s;
    return nullptr;
}

// A copy: the index may be built again while a caller still walks the rows.
tables::RowList stagesOf(int difficulty, int bigraidId) {
    auto& idx = index().stages;
    // find rather than the subscript operator, which would insert an empty list for each unknown
    // pair.
    auto it = idx.find({difficulty, bigraidId});
    return it == idx.end() ? tables::RowList{} : it->second;
}

int bigraidOf(int chapterIdx, int difficulty) {
    auto row = DB_dungeon_resouse::getDataById(chapterIdx);
    // 0 stands for no such chapter; stageCount and getChapterCurStar test for it before they look
    // up stages.
    if (!row) return 0;
    return int((*row)[difficulty == g_Dungeon_Difficulty_Normal ? DB_dungeon_resouse::col::normal_bigraid_id
                                                                : DB_dungeon_resouse::col::hard_bigraid_id]
                   .integer());
}

const nlohmann::json& member(const nlohmann::json& obj, const char* key) {
    // A static null value gives the missing case something to refer to. In the other case the
    // result points into obj, which must therefore outlive it.
    static const nlohmann::json none;
    if (!obj.is_object()) return none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

std::optional<int> intValue(const nlohmann::json& v) {
    auto n = serverRows::integer(v);
    // A number outside the int range is rejected instead of being cut down: 2147483648 gives
    // nothing, not a negative id.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return int(*n);
}

nlohmann::json withUserId(nlohmann::json body) {
    body["user_id"] = netmgr::getCurUserInfo().gameUserID;
    return body;
}

}  // namespace detail

using detail::g;
using detail::record;
using detail::sectionRecord;
using detail::stagesOf;

namespace {
// The stage count of a chapter in a difficulty.
int stageCount(int chapterIdx, int difficulty) {
    // Chapter 0 or an unknown chapter counts 0 stages, provided the chapter table has no row for
    // it; openChapter leans on this for a new player.
    int big = detail::bigraidOf(chapterIdx, difficulty);
    return big == 0 ? 0 : int(stagesOf(difficulty, big).size());
}

// The raw highest open chapter: the chapter after the last cleared one when that chapter is complete.
int openChapter(int difficulty) {
    int m = getMaxSectionIdByChapterType(difficulty);
    // A section id is chapter * 100 + stage. 305 gives chapter 3, stage 5; if chapter 3 has five
    // stages, chapter 4 is open, otherwise 3 stays. With nothing cleared, 0 gives chapter 0, stage
    // 0, which equals its stage count of 0, so chapter 1 is open. The result can pass the last
    // chapter; getAvailableChapterIdx limits it.
    int c = m / 100, s = m - 100 * c;
    if (s == stageCount(c, difficulty)) ++c;
    return c;
}
}  // namespace

void init() {
    for (bool (*load)() :
         {DB_dungeon::load, DB_dungeon_resouse::load, DB_dungeon_drop::load, DB_dungeon_special::load,
          DB_dungeon_box::load, DB_monster_battle::load, DB_dungeon_special_total::load, DB_dungeon_drop_special::load,
          DB_dungeon_specoal_res::load, DB_star_track::load, DB_dungeon_drama::load})
        load();
    // Only the progress is reset here; the selection and the fight kind stay, unlike in reload().
    g.progress = {};
    g.progress[1].chapterType = g_Dungeon_Difficulty_Hard;
}

void reload() {
    g = detail::State{};
    // A fresh record has chapterType 0, the normal difficulty, so the hard slot must be marked
    // again after each reset.
    g.progress[1].chapterType = g_Dungeon_Difficulty_Hard;
}

// --- Fight kind and selection ---

void setDungeonType(int fightKind) { g.fightKind = fightKind; }
int getDungeonType() { return g.fightKind; }

void setSelectedChapterIdx(int chapterIdx) {
    g.chapterIdx = chapterIdx;
    // Resolved with the difficulty set at this moment. A later setCurChapterType does not update
    // it, so the difficulty has to be set before the chapter.
    g.bigraidId = detail::bigraidOf(chapterIdx, g.difficulty);
}
int getSelectedChapterIdx() { return g.chapterIdx; }
int getCurChapterId() { return g.bigraidId; }
void setCurChapterType(int difficulty) { g.difficulty = difficulty; }
int getCurChapterType() { return g.difficulty; }

void setSectionId(int stageIdx) {
    g.stageIdx = stageIdx;
    if (auto row = getSectionInfoByIdx(stageIdx)) g.sectionId = int((*row)[DB_dungeon::col::smallraid_id].integer());
}
// Returns the stage index within the chapter, such as 5, whereas getCurSectionId returns the
// section id, such as 305.
int getSectionId() { return g.stageIdx; }
int getCurSectionId() { return g.sectionId; }

int selectJumpSection(int difficulty, int chapterIdx, int stageIdx) {
    setCurChapterType(difficulty);
    setSelectedChapterIdx(chapterIdx);
    int open = getChapterAvailableSectionIdx(difficulty, chapterIdx);
    // Both tests are needed. With nothing cleared, hard chapter 1 reports one open stage, because
    // its next section is 101, but getAvailableChapterIdx gives 0 for hard, and so the chapter
    // counts as locked.
    if (open < 1 || chapterIdx > getAvailableChapterIdx(difficulty)) {
        // A locked chapter: no stage of it is selected.
        g.stageIdx = 0;
        g.sectionId = 0;
        return 0;
    }
    // clamp needs its lower bound not to exceed the upper one, which the return above ensures.
    // With three stages open, 7 becomes 3 and 0 becomes 1.
    int stage = std::clamp(stageIdx, 1, open);
    setSectionId(stage);
    return stage;
}

// --- Chapters and stages ---

int getChapterCount() {
    // Going through index() first drops a count made from older table data.
    auto& idx = detail::index();
    if (idx.chapterCount < 0) {
        int id = 1;
        while (id <= 999 && DB_dungeon_resouse::getDataById(id)) ++id;
        // id has stopped at the first missing row: with rows 1 to 12 it is 13, so the count is 12.
        idx.chapterCount = id - 1;
    }
    return idx.chapterCount;
}

tables::RowPtr getChapterResInfoById(int chapterIdx) { return DB_dungeon_resouse::getDataById(chapterIdx); }

tables::RowPtr getSectionInfoByIdx(int stageIdx) {
    const auto& rows = stagesOf(g.difficulty, g.bigraidId);
    // Stage indexes start at 1. The lower test comes first, because a negative index cast to an
    // unsigned type would turn into a huge one.
    if (stageIdx < 1 || std::size_t(stageIdx) > rows.size()) return nullptr;
    return rows[std::size_t(stageIdx - 1)];
}

std::string getSectionNameByIdx(int stageIdx) {
    auto row = getSectionInfoByIdx(stageIdx);
    return row ? (*row)[DB_dungeon::col::smallraid_name].toText() : "";
}

int getSectionCountByChapterIdx(int chapterIdx) { return stageCount(chapterIdx, g.difficulty); }

std::vector<std::int64_t> getSectionDropByIdx(int stageIdx) {
    std::vector<std::int64_t> out;
    auto row = getSectionInfoByIdx(stageIdx);
    if (!row) return out;
    // The lookup by section id does not separate the difficulties, so the rows are filtered by
    // is_hard afterwards.
    for (const auto& drop : DB_dungeon_drop::getArrDataByField(DB_dungeon_drop::col::raid_id,
                                                               (*row)[DB_dungeon::col::smallraid_id].integer()))
        if ((*drop)[DB_dungeon_drop::col::is_hard].integer(-1) == g.difficulty)
            out.push_back((*drop)[DB_dungeon_drop::col::item_id].integer());
    return out;
}

// --- Progress ---

bool getDungeonInfoIsReq() { return g.progressLoaded; }

int getMaxSectionIdByChapterType(int difficulty) {
    auto* r = record(difficulty);
    // 0 can mean that nothing is cleared or that the difficulty is unknown.
    return r ? r->maxSctionId : 0;
}

void setChallengedMaxSectionId(int difficulty, int sectionId) {
    // Stores the id as given without comparing it with the old one, so a caller can also lower it.
    if (auto* r = record(difficulty)) r->maxSctionId = sectionId;
}

int getSectionStarCountByIdx(int stageIdx) {
    if (g.chapterIdx == 0) return 0;
    auto row = getSectionInfoByIdx(stageIdx);
    if (!row) return 0;
    auto* s = sectionRecord(g.difficulty, int((*row)[DB_dungeon::col::smallraid_id].integer()));
    return s ? s->SectionStar : 0;
}

int getChapterCurStar(int chapterIdx) {
    if (chapterIdx < 1) return 0;
    int big = detail::bigraidOf(chapterIdx, g.difficulty);
    if (big == 0) return 0;
    int sum = 0;
    // Goes by the stage table, not by the progress list, so a stage without a record adds nothing
    // and records of other chapters are left out.
    for (const auto& row : stagesOf(g.difficulty, big))
        if (auto* s = sectionRecord(g.difficulty, int((*row)[DB_dungeon::col::smallraid_id].integer())))
            sum += s->SectionStar;
    return sum;
}

// Three stars per stage: a chapter of five stages gives 15.
int getMaxStarCountByChapterIdx(int chapterIdx) { return stageCount(chapterIdx, g.difficulty) * 3; }

const DungeonProgressRecord& getProgressRecord(int difficulty) {
    auto* r = record(difficulty);
    return r ? *r : g.progress[0];
}

// --- Availability ---

int getAvailableChapterIdx(int difficulty) {
    int c = openChapter(difficulty);
    // A hard chapter level with the open normal one is held back by one. If normal and hard both
    // come to 3, hard gets 2; for a new player both come to 1 and hard gets 0, meaning none is
    // open.
    if (difficulty == g_Dungeon_Difficulty_Hard && c == openChapter(g_Dungeon_Difficulty_Normal)) --c;
    // Everything cleared: the last chapter stays the one shown.
    return std::min(c, getChapterCount());
}

namespace {
int nextSectionId(int difficulty) {
    int m = getMaxSectionIdByChapterType(difficulty);
    int c = m / 100, s = m - 100 * c;
    if (m == 0) return 101;
    // With 305 as the highest, the next is 401 if chapter 3 has five stages and 306 if it has
    // more. Once the last chapter is complete, the id names a chapter beyond it.
    return s == stageCount(c, difficulty) ? (c + 1) * 100 + 1 : m + 1;
}
}  // namespace

int getAvailableSectionId() { return nextSectionId(g.difficulty); }
int getAvailableSectionIdx() {
    int next = getAvailableSectionId();
    // Strips the chapter part: 306 gives 6.
    return next - 100 * (next / 100);
}

int getChapterAvailableSectionIdx(int difficulty, int chapterIdx) {
    // The count includes the stage that is open but not yet cleared. With 306 next, chapter 2
    // gives all its stages, chapter 3 gives 6 and chapter 4 gives 0.
    int next = nextSectionId(difficulty);
    int k = next / 100;
    if (chapterIdx < k) return stageCount(chapterIdx, difficulty);
    if (chapterIdx == k) return next - 100 * k;
    return 0;
}

bool dungeonIsUnlock(int difficulty, int rowId) {
    auto row = DB_dungeon::getDataById(rowId);
    if (!row) return false;
    // rowId is the table row, not the section id. The test is against the highest cleared stage:
    // with 305 cleared, section 305 passes and 306, though next to play, does not.
    return (*row)[DB_dungeon::col::smallraid_id].integer() <= getMaxSectionIdByChapterType(difficulty);
}

// --- Battle support ---

int getCurTeamconfigEmptySeatCount() {
    int seats = 1;
    // One seat from the start and one more at each level listed: level 9 gives 4 seats, level 25
    // and above give 6.
    for (int level : {2, 3, 9, 16, 25})
        if (player::getLevel() >= level) ++seats;
    return seats;
}

tables::RowPtr getCurDungeonInfo() {
    if (g.fightKind == g_Dungeon_Type_Normal) {
        // Matches on the section id kept by setSectionId, not on the stage index.
        for (const auto& row : stagesOf(g.difficulty, g.bigraidId))
            if ((*row)[DB_dungeon::col::smallraid_id].integer() == g.sectionId) return row;
        return nullptr;
    }
    if (g.fightKind == g_Dungeon_Type_Special) {
        auto rows = DB_dungeon_special::getArrDataByField(DB_dungeon_special::col::smallraid_id, g.specialStageId);
        // The stage id must match exactly one row; none or several give null.
        return rows.size() == 1 ? rows.front() : nullptr;
    }
    return nullptr;
}

int getCurDungeonSceneId() {
    for (const auto& row : DB_dungeon::getArrDataByField(DB_dungeon::col::smallraid_id, g.sectionId)) {
        // Section ids repeat across the difficulties, so the selected one decides which row
        // supplies the scene.
        if ((*row)[DB_dungeon::col::is_hard].integer(-1) != g.difficulty) continue;
        auto scene = (*row)[DB_dungeon::col::dungeon_scene].toNumber();
        return scene ? int(*scene) : detail::kDefaultBattleBackground;
    }
    return detail::kDefaultBattleBackground;
}

int getCurSectionPowerCost() {
    auto row = getSectionInfoByIdx(g.stageIdx);
    // Costs 0 when no stage is selected; of the two checks below, checkCurSctionLvl is the one
    // that reports a missing stage.
    return row ? int((*row)[DB_dungeon::col::expend_power].integer()) : 0;
}

bool checkCurSctionLvl() {
    auto row = getSectionInfoByIdx(g.stageIdx);
    if (!row) return false;
    auto limit = (*row)[DB_dungeon::col::level_limit].integer();
    if (player::getLevel() < limit) {
        smgr::OpenPopBar(std::to_string(limit) + "级开启");
        return false;
    }
    return true;
}

bool checkCurSectionPower() {
    // Strength equal to the cost is enough. When it falls short, the exchange screen opens for
    // strength in place of a message.
    if (getCurSectionPowerCost() > player::getStrength()) {
        smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Strength);
        return false;
    }
    return true;
}

// --- 130001 ---

void requestDungeonInfo(HttpCallback callback) {
    // Only sends; the progress changes when the reply text is given to processDungeonInfo.
    request::post(requests::kDungeonInfo, std::move(callback), detail::withUserId());
}

namespace {
// One entry of dungeon_list: [difficulty, highest section, stage rows, chest rows]; nothing when it
// does not fit (the entry is then skipped and logged).
std::optional<DungeonProgressRecord> progressEntry(const nlohmann::json& e, std::size_t place) {
    if (!e.is_array() || e.size() < 4) {
        Log::warn("dungeonMgr: dungeon_list entry %d is no [type, section, stages, chests]; skipped", int(place));
        return std::nullopt;
    }
    auto type = detail::intValue(e[0]);
    auto max = detail::intValue(e[1]);
    // Both lists must be arrays, even if empty. The entry is judged before a record is built, so a
    // bad one leaves the stored progress alone.
    if (!type || !max || !e[2].is_array() || !e[3].is_array()) {
        Log::warn("dungeonMgr: dungeon_list entry %d has a malformed field; skipped", int(place));
        return std::nullopt;
    }
    DungeonProgressRecord r;
    r.chapterType = *type;
    r.maxSctionId = *max;
    // The four numbers go by position into the section id, stars, attempts used and resets bought;
    // changing the field order of SectionProgressRecord would mix them up.
    for (const auto& row : serverRows::integerRows(e[2], 4, "dungeon_list stages"))
        r.sectionList.push_back({int(row[0]), int(row[1]), int(row[2]), int(row[3])});
    for (const auto& row : serverRows::integerRows(e[3], 2, "dungeon_list chests"))
        r.rewardList.push_back({int(row[0]), int(row[1])});
    return r;
}
}  // namespace

bool processDungeonInfo(const std::string& reply) {
    auto j = request::accepted(requests::kDungeonInfo, reply);
    if (!j) return false;
    // The reference points into *j, so j has to stay alive until the loop is done.
    const auto& list = detail::member(*j, "dungeon_list");
    if (!list.is_array()) {
        Log::warn("dungeonMgr: 130001 reply without a dungeon_list; progress kept");
        smgr::processErrorMsg(detail::kUnreadableReply);
        return false;
    }
    // Set as soon as the list is known to be an array, so an empty list also counts as loaded.
    g.progressLoaded = true;
    // A difficulty the reply does not name keeps what it has (the highest section the base
    // information seeded); a named one is replaced.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto entry = progressEntry(list[i], i + 1);
        if (!entry) continue;
        // The entry's own type picks the slot, not its place in the list. An unknown type is
        // passed over, and of two entries with the same type the later one wins.
        auto* r = record(entry->chapterType);
        if (!r) continue;
        *r = std::move(*entry);
    }
    return true;
}

// --- Stage dialogue ---

int CheckHasBeginDrama(bool isBegin) {
    // The dialogue after a fight passes the same highest-cleared test as the one before it. It
    // must therefore be asked for before the win raises the normal maximum to this stage, or the
    // answer is 0.
    if (g.fightKind != g_Dungeon_Type_Normal) return 0;
    auto row = getSectionInfoByIdx(g.stageIdx);
    if (!row) return 0;
    // A dialogue plays only for a stage above the highest cleared normal one.
    if (getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal) >= (*row)[DB_dungeon::col::smallraid_id].integer())
        return 0;
    auto parts = tool::split((*row)[DB_dungeon::col::darma_id].toText(), "|");
    // The cell holds the two ids as before|after: 12|15 gives 12 for true and 15 for false. A cell
    // without exactly two parts means no dialogue.
    if (parts.size() != 2) return 0;
    auto id = tables::parseCanonicalInteger(parts[isBegin ? 0 : 1]);
    // A part that is not a number, or is 0 or less, means no dialogue on that side, so one side
    // can be left out.
    return id && *id > 0 ? int(*id) : 0;
}

}  // namespace dungeonMgr
