#include "game/mgr/guideManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/requestCodes.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/GuideAware.h"

namespace {

constexpr int kRecordRetriedByQueue = 103;  // the queue sends the request again after the reconnect
// No spinner: the tutorial records its step while the player goes on.
constexpr const request::Pair& kSetGuideId = request::pairOf(g_C2G_REQ_SET_GUIDE_ID);

struct State {
    bool moduleLoaded = false;
    int cur = 0;
    // The for_record value counted as sent: the last one the server accepted, or one still in flight.
    int lastRecorded = 0;
    // The last value the server accepted; a failed record falls back to it.
    int confirmed = 0;
    // Number of the latest record request, so that an older reply does not undo a newer record.
    std::uint64_t recordSeq = 0;
    bool newRole = false;
    std::vector<int> unlocked;
};
State g;
// Counts the module's loads; a record reply from before a reload is ignored.
std::uint64_t g_generation = 0;

State& st() {
    if (!g.moduleLoaded) {
        g.moduleLoaded = true;
        DB_guide::load();
        DB_story::load();
        DB_drama::load();
    }
    return g;
}

}  // namespace

namespace guideMgr {
namespace {

void onRecordReply(std::uint64_t generation, std::uint64_t seq, int value, const std::string& reply) {
    if (generation != g_generation) return;
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    processUpdateGuideId(reply);
    if (result == 0) {
        g.confirmed = value;
        if (seq == g.recordSeq) g.lastRecorded = value;
        return;
    }
    if (result == kRecordRetriedByQueue) return;
    // Refused or lost: the value no longer counts as sent, so the next recordable step sends it again.
    if (seq == g.recordSeq && g.lastRecorded == value) g.lastRecorded = g.confirmed;
}

}  // namespace

void init() {
    st();
    DB_unlock::load();
}

void reload() {
    g = State{};
    ++g_generation;
    resetOverlay();
    st();
}

int rowInt(const tables::RowPtr& row, const tables::Column& column) {
    if (!row) return 0;
    auto n = (*row)[column].toNumber();
    if (!n || !(*n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(*n);
}

std::string rowText(const tables::RowPtr& row, const tables::Column& column) {
    return row ? (*row)[column].toText() : std::string();
}

host::Rect widgetRect(const host::Node* widget, const tables::RowPtr& row) {
    return tool::getBoundingBoxInScreen(widget, rowInt(row, DB_guide::col::widget_reset_pos) == 1);
}

// --- Tutorial ---

int getCurGuideId() { return st().cur; }

void setCurGuideId(int step) { st().cur = step; }

void modifyCurGuideId(int delta) {
    st().cur += delta;
    Log::warn("guide.........id.........modify.......------>", g.cur);
    doRecordCurGuideId(getGuideInfoById(g.cur));
}

void doGuideIdJump(int step) {
    int jump = rowInt(getGuideInfoById(step), DB_guide::col::guide_jump);
    if (jump != 0) {
        g.cur = jump;
        doRecordCurGuideId(getGuideInfoById(g.cur));
    }
    Log::warn("guide.........id..........jump......------>", g.cur);
}

tables::RowPtr getGuideInfoById(int step) {
    st();
    return DB_guide::getDataById(step);
}

void doLayerGuide(int step) {
    auto row = getGuideInfoById(step);
    if (!row || !smgr::getCurScene()) {
        smgr::removeGuideLayer();
        return;
    }
    // The screen standing at the id must be the step's screen: another screen of that id would place
    // the overlay over a widget the step does not mean.
    auto screen = smgr::getUILayerByLayerId(rowInt(row, DB_guide::col::bg_tag));
    if (auto* aware = dynamic_cast<GuideAware*>(screen.get());
        aware && aware->isGuideClass(rowText(row, DB_guide::col::bg_class)))
        aware->doGuide();
}

void doTopMenuGuide() {
    if (const auto& bar = smgr::registry::topBar(); bar.doGuide) bar.doGuide();
}

void doRecordCurGuideId(const tables::RowPtr& row) {
    st();
    if (!row) return;
    int value = rowInt(row, DB_guide::col::for_record);
    // A value still in flight counts as sent, so showing its step again sends no duplicate.
    if (value == 0 || value == g.lastRecorded) return;
    g.lastRecorded = value;
    std::uint64_t seq = ++g.recordSeq;
    requestUpdateGuideId([generation = g_generation, seq,
                          value](const std::string& reply) { onRecordReply(generation, seq, value, reply); },
                         value);
}

void requestUpdateGuideId(std::function<void(const std::string&)> callback, int guideId) {
    request::post(kSetGuideId, std::move(callback),
                  {{"user_id", netmgr::getCurUserInfo().gameUserID}, {"guide_id", guideId}});
}

bool processUpdateGuideId(const std::string& reply) { return request::accepted(kSetGuideId, reply).has_value(); }

void updateGuideIdToServer(int step) { doRecordCurGuideId(getGuideInfoById(step)); }

void smartResetGuideId() {
    int exp = player::getExp();
    int& cur = st().cur;
    struct Rule {
        int step, exp, next;
    };
    // A step and the experience that shows its battle was already fought; -1: the formation rule.
    static constexpr Rule kRules[] = {{1, 6, 8},    {15, -1, 20}, {20, 12, 25}, {25, 18, 29}, {34, 24, 38},
                                      {38, 30, 48}, {48, 36, 53}, {57, 42, 62}, {67, 36, 62}};
    for (const Rule& r : kRules) {
        if (cur != r.step) continue;
        bool fought = r.exp < 0 ? player::getBattleListCountByType(1) == 3 : exp == r.exp;
        if (fought) cur = r.next;
        return;
    }
    if (cur >= 300 && cur <= 399) cur = 400;
}

void setIsNewRole(bool flag) { st().newRole = flag; }
bool getIsNewRole() { return st().newRole; }

int getLastRecordId() { return st().lastRecorded; }

// --- Function unlocks ---

bool checkIsUnlock(int funcId, bool silent) {
    st();
    auto row = DB_unlock::getDataById(funcId);
    int level = player::getLevel();
    int limit = rowInt(row, DB_unlock::col::lvl_limit);
    if (row && level < limit) {
        if (!silent) smgr::OpenPopBar(std::to_string(limit) + "级解锁");
        return false;
    }
    return true;
}

void IniteUnlockedIdList() {
    st().unlocked.clear();
    int level = player::getLevel();
    int stage = dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal);
    for (int id = 1; id <= 99; ++id) {
        auto row = DB_unlock::getDataById(id);
        if (!row) break;
        if (rowInt(row, DB_unlock::col::lvl_limit) <= level && rowInt(row, DB_unlock::col::section_limit) <= stage)
            g.unlocked.push_back(rowInt(row, DB_unlock::col::func_id));
    }
}

void checkUnlock(bool recordOnly) {
    st();
    int level = player::getLevel();
    int stage = dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal);
    auto isUnlocked = [](int funcId) {
        return std::find(g.unlocked.begin(), g.unlocked.end(), funcId) != g.unlocked.end();
    };
    tables::RowPtr newest;
    int count = static_cast<int>(DB_unlock::getdatalen());
    for (int id = 1; id <= count; ++id) {
        auto row = DB_unlock::getDataById(id);
        if (!row) break;
        bool qualifies =
            rowInt(row, DB_unlock::col::lvl_limit) <= level && rowInt(row, DB_unlock::col::section_limit) <= stage &&
            rowInt(row, DB_unlock::col::is_need_pop) == 1 && !isUnlocked(rowInt(row, DB_unlock::col::func_id));
        if (!qualifies) continue;
        if (recordOnly)
            updateGuideIdToServer(rowInt(row, DB_unlock::col::guide_id_start));
        else
            newest = row;
    }
    if (recordOnly || !newest) return;
    int funcId = rowInt(newest, DB_unlock::col::func_id);
    doUnlock(funcId);
    g.unlocked.push_back(funcId);
    mainLayerMgr::refreshTipsView(funcId);
}

void doUnlock(int funcId) {
    st();
    auto row = DB_unlock::getDataById(funcId);
    if (!row || rowInt(row, DB_unlock::col::is_need_pop) != 1) return;
    if (std::find(g.unlocked.begin(), g.unlocked.end(), funcId) != g.unlocked.end()) return;
    smgr::closeAllUILayer();
    smgr::removeFightLayer();
    smgr::openScreen(g_common_ui_unlockFunc, funcId);
    setCurGuideId(rowInt(row, DB_unlock::col::guide_id_start));
    doRecordCurGuideId(getGuideInfoById(g.cur));
}

const std::vector<int>& getUnlockedIdList() { return st().unlocked; }

}  // namespace guideMgr
