/*
 * Keeps the main-task records in one shared state, replacing them from a task-info reply and
 * moving a single chain forward on a claim reply. Each record that is built goes through
 * modifyMainTaskProgress, which decides completion, and the display order is then derived as a
 * list of types that lookups resolve back to records. Any change to a record's order, completion
 * or claimed flag therefore needs rebuildMainOrder afterwards. A claim reply is matched to its
 * chain by the type requestFinishMainTask stored, so the request has to come first.
 */
#include "game/mgr/taskManager.h"

#include <algorithm>

#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/rewardReply.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskState.h"

namespace taskMgr {
namespace detail {

State& st() {
    // Built on first use, so callers in other source files do not depend on static initialisation
    // order. reload assigns into this same object, so references to it stay valid.
    static State s;
    return s;
}

bool parseParameter(std::string_view text, std::int64_t& restrict, std::int64_t& count) {
    // "5|10" gives restrict 5 and count 10, and "10" gives restrict 0 and count 10; three parts
    // fail. The outputs may already be partly written when the result is false.
    auto f = tables::splitCell(text, '|');
    if (f.size() == 1) {
        restrict = 0;
        return tables::parseField(f[0], count);
    }
    return f.size() == 2 && tables::parseField(f[0], restrict) && tables::parseField(f[1], count);
}

std::vector<int> displayOrder(const std::vector<TaskRecord>& records, bool byType) {
    std::vector<const TaskRecord*> listed;
    for (const auto& r : records)
        if (!r.bHasGet) listed.push_back(&r);
    // The sort is stable, so records with equal completion and order keep their place in the list.
    // A complete with order 2, B open with order 1 and C complete with order 1 come out as C, A,
    // B.
    std::stable_sort(listed.begin(), listed.end(), [](const TaskRecord* a, const TaskRecord* b) {
        if (a->bCmp != b->bCmp) return a->bCmp;
        return a->order < b->order;
    });
    std::vector<int> out;
    out.reserve(listed.size());
    for (const auto* r : listed) out.push_back(byType ? r->type : r->id);
    return out;
}

namespace {
void openStages(int difficulty, int chapter) {
    dungeonMgr::setSelectedChapterIdx(chapter);
    dungeonMgr::setCurChapterType(difficulty);
    smgr::openScreen(g_common_ui_dungeon_secondray);
}

// Opens the stage screen at the chapter, at once when the dungeon state is loaded, else once it is.
bool openStagesWhenLoaded(int difficulty, int chapter) {
    if (dungeonMgr::getDungeonInfoIsReq()) {
        // Chapter 0 stands for the available chapter and is looked up only once the dungeon state
        // is there to answer it.
        openStages(difficulty, chapter ? chapter : dungeonMgr::getAvailableChapterIdx(difficulty));
        return true;
    }
    // The values are captured by copy because the callback can run after this function has
    // returned. A reply that processDungeonInfo refuses opens no screen.
    dungeonMgr::requestDungeonInfo([difficulty, chapter](const std::string& reply) {
        if (dungeonMgr::processDungeonInfo(reply))
            openStages(difficulty, chapter ? chapter : dungeonMgr::getAvailableChapterIdx(difficulty));
    });
    // True here means the request was sent; whether the screen opens depends on the reply.
    return true;
}
}  // namespace

TaskRecord* mainRecord(int type) {
    // The result points into the vector, so it must not be used after a record is appended or the
    // list is cleared.
    for (auto& r : st().main)
        if (r.type == type) return &r;
    return nullptr;
}

void rebuildMainOrder() { st().mainOrder = displayOrder(st().main, true); }

bool jumpToNormalStage() { return openStagesWhenLoaded(g_Dungeon_Difficulty_Normal, 0); }

bool jumpToHardStage() {
    if (!guideMgr::checkIsUnlock(g_Func_DungeonHard_Id)) return false;
    int chapter = dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Hard);
    // Zero has to be caught here, because openStagesWhenLoaded would take it as a request to
    // choose the chapter itself.
    if (chapter == 0) {
        smgr::OpenPopBar("精英副本未开启");
        return false;
    }
    return openStagesWhenLoaded(g_Dungeon_Difficulty_Hard, chapter);
}

}  // namespace detail

using detail::st;

namespace {
using nlohmann::json;

constexpr const request::Pair& kTaskInfo = request::pairOf(g_C2G_REQ_GET_TASK_INFO);
constexpr const request::Pair& kFinishMain = request::pairOf(g_C2G_REQ_FINISH_MAIN_TASK);

struct MainRow {
    int type = 0, taskId = 0;
    std::int64_t progress = 0;
};
std::optional<MainRow> mainRow(const json& row) {
    serverRows::Cells c(row, 3);
    MainRow r{c.small(0), c.small(1), c.integer(2)};
    // Judged once after all three cells are read; a row that does not fit yields none instead of a
    // half-filled record.
    if (!c.fits()) return std::nullopt;
    return r;
}
std::optional<DailyTaskRow> dailyRow(const json& row) {
    serverRows::Cells c(row, 3);
    // Only the value 1 counts as claimed; any other integer leaves the task open.
    DailyTaskRow r{c.small(0), c.integer(1), c.integer(2) == 1};
    if (!c.fits()) return std::nullopt;
    return r;
}

// The type's record becomes the row's task with the start progress, then is evaluated.
void buildMain(const tables::ConfigTableRow& row, std::int64_t progress, bool append) {
    TaskRecord fresh;
    // When appending, the lookup is skipped because the caller has just cleared the list.
    // Otherwise the type's record is overwritten in place, and a type without one falls back to
    // being appended.
    TaskRecord* r = append ? &fresh : detail::mainRecord(int(row[DB_task::col::task_type].integer()));
    if (!r) r = &fresh;
    r->id = int(row[DB_task::col::task_id].integer());
    r->type = int(row[DB_task::col::task_type].integer());
    r->order = int(row[DB_task::col::order].integer());
    if (!detail::parseParameter(row[DB_task::col::task_parameter].toText(), r->nRestrict, r->nConfigCount))
        Log::warn("taskMgr: task", r->type, r->id, "has an unreadable parameter");
    // Only a start value: the evaluation below recounts hero, equipment and level types, raises
    // the stage types if the player is further on, and leaves the arena count alone.
    r->nCmpCount = progress;
    r->bCmp = false;
    // Must be cleared before the evaluation, since modifyMainTaskProgress returns early for a
    // claimed record.
    r->bHasGet = false;
    int type = r->type;
    // The record has to be in the list before the evaluation, which finds it by type through
    // mainRecord and not through r.
    if (r == &fresh) st().main.push_back(fresh);
    modifyMainTaskProgress(type, 0);
}

struct TaskInfoReply {
    // None means the key was absent or null and the current list stays; an empty array is a value
    // and empties the list. A member of another kind rejects the whole reply.
    std::optional<std::vector<MainRow>> main;
    std::optional<std::vector<DailyTaskRow>> daily;
    static std::optional<TaskInfoReply> read(const json& reply) {
        TaskInfoReply r;
        auto m = reply.find("main_task_list");
        if (m != reply.end() && !m->is_null()) {
            if (!m->is_array()) return std::nullopt;
            r.main = serverRows::rows(*m, "main_task_list", mainRow);
        }
        auto d = reply.find("daily_task_list");
        if (d != reply.end() && !d->is_null()) {
            if (!d->is_array()) return std::nullopt;
            r.daily = serverRows::rows(*d, "daily_task_list", dailyRow);
        }
        return r;
    }
};
}  // namespace

// This also clears the loaded flag, so getTaskInfoFlag reads false until the next accepted task
// info.
void reload() { st() = detail::State{}; }

const std::vector<std::pair<int, int>>& mainTaskReports() { return st().mainReports; }
const std::vector<std::pair<int, int>>& dailyTaskReports() { return st().dailyReports; }

void requestGetTaskInfo(HttpCallback callback) { request::post(kTaskInfo, std::move(callback)); }

bool processTaskInfoData(const std::string& reply) {
    auto accepted = request::accepted(kTaskInfo, reply);
    if (!accepted) return false;
    // Both lists are read before the state is touched, so an unreadable daily list cannot leave
    // the main list half replaced.
    auto info = TaskInfoReply::read(*accepted);
    if (!info) {
        request::unreadable(kTaskInfo);
        return false;
    }
    if (info->main) {
        st().main.clear();
        st().mainOrder.clear();
        // A row whose type and id have no configuration is skipped and gets no record.
        for (const auto& row : *info->main)
            if (auto cfg = getConfigTaskDataByTypeAndId(row.type, row.taskId)) buildMain(*cfg, row.progress, true);
        // Needed even after the builds, because the evaluation reorders only when a task becomes
        // complete; with no complete task the order would stay empty.
        detail::rebuildMainOrder();
    }
    if (info->daily) initDailyTask(*info->daily);
    st().loaded = true;
    st().loadedDay.renewed(netmgr::getSystemTime());
    return true;
}

bool getTaskInfoFlag() { return st().loaded && !st().loadedDay.due(netmgr::getSystemTime()); }

int getMainTaskTypeListLen() { return int(st().mainOrder.size()); }

const TaskRecord* getMainTaskInfoByIndex(int i) {
    // Positions start at 1: position 1 reads mainOrder[0], while 0 and length + 1 give null.
    if (i < 1 || i > getMainTaskTypeListLen()) return nullptr;
    return detail::mainRecord(st().mainOrder[std::size_t(i - 1)]);
}

const TaskRecord* getMainTaskInfoByTaskType(int type) { return detail::mainRecord(type); }

tables::RowPtr getConfigTaskDataByTypeAndId(int type, int taskId) {
    // Task ids are matched within one type. processFinishTaskInfoData takes a null result as the
    // end of the chain.
    for (const auto& row : DB_task::getArrDataByField(DB_task::col::task_type, type))
        if ((*row)[DB_task::col::task_id].integer() == taskId) return row;
    return nullptr;
}

void requestFinishMainTask(HttpCallback callback, int type, int taskId) {
    // A single slot, overwritten by each claim, so it names the claim sent last. The reply is read
    // for the next id and the reward, not for a type.
    st().pendingType = type;
    request::post(kFinishMain, std::move(callback), {{"task_type", type}, {"task_id", taskId}});
}

bool processFinishTaskInfoData(const std::string& reply) {
    auto accepted = request::accepted(kFinishMain, reply);
    if (!accepted) return false;
    auto next = serverRows::integer(accepted->value("next_id", json()));
    auto reward = RewardReply::read(*accepted, rewardReply::kCoinList, rewardReply::Heroes::none);
    // Both parts must be readable before anything changes, so a bad reply neither advances the
    // chain nor applies a reward.
    if (!next || !reward) {
        request::unreadable(kFinishMain);
        return false;
    }
    int type = st().pendingType;
    if (TaskRecord* r = detail::mainRecord(type)) {
        if (auto cfg = getConfigTaskDataByTypeAndId(type, int(*next))) {
            // Arena fights carry over: with 5 counted and a next task that needs 10, the new task
            // starts at 5. The count is passed by value, so it survives the record being
            // overwritten. The other types start at 0 and are evaluated from the player's state.
            buildMain(*cfg, type == g_MainTask_Type_Arena_Fight ? r->nCmpCount : 0, false);
        } else {
            // No row for the next id means the chain is finished. The record stays findable by
            // type, but displayOrder drops it and progress reports no longer change it.
            r->bHasGet = true;
        }
    }
    // Covers both branches: the new task may have lost its completed place, and a finished chain
    // has to leave the list.
    detail::rebuildMainOrder();
    rewardReply::apply(*reward);
    return true;
}

std::string getMainProgressStr(int type, std::int64_t progress, std::int64_t required) {
    // Stage types compare section ids, which are not amounts, so only done or not done is shown.
    // For other types progress 12 of 10 reads "10/10".
    if (type == g_MainTask_Type_Dungeon || type == g_MainTask_Type_Hard_Dungeon)
        return progress >= required ? "1/1" : "0/1";
    return std::to_string(std::min(progress, required)) + "/" + std::to_string(required);
}

std::optional<bool> jumpToMainTaskMoudle(int type) {
    switch (type) {
        case g_MainTask_Type_Dungeon:
        case g_MainTask_Type_Team_Level: return detail::jumpToNormalStage();
        case g_MainTask_Type_Fellow_RisingStar:
        case g_MainTask_Type_Fellow_Evolution: smgr::openScreen(g_common_ui_fellow); return true;
        case g_MainTask_Type_Equip_Enhance:
        case g_MainTask_Type_Equip_Evolution: smgr::openScreen(g_common_ui_equip); return true;
        case g_MainTask_Type_Hard_Dungeon: return detail::jumpToHardStage();
        case g_MainTask_Type_Arena_Fight:
            if (!guideMgr::checkIsUnlock(g_Func_Arena_Id)) return false;
            smgr::openScreen(g_common_ui_arena);
            return true;
        default: return std::nullopt;
    }
}

bool GetMainTaskIsCmp() {
    // Walks the display order and not the records, because a claimed record keeps bCmp true and
    // would otherwise still count.
    for (int type : st().mainOrder)
        if (const TaskRecord* r = detail::mainRecord(type); r && r->bCmp) return true;
    return false;
}

bool GetTaskIsCmp() { return GetMainTaskIsCmp() || GetDailyTaskIsCmp(); }

}  // namespace taskMgr
