// Stand-in: the time table request with its dots, the free-draw times and their watches; the
// activity pages and their states come with the activities.
#include "game/mgr/activityManager.h"

#include <algorithm>
#include <array>

#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/requestCodes.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"

namespace activityMgr {
namespace {
struct State {
    double normalTime = 0, niceTime = 0;
    bool normalWatch = false, niceWatch = false;
    std::vector<ActivityTimeRecord> table;
};
State g;

// Module of each activity id 1..19; 0 for none.
constexpr std::array<int, g_ACTIVITY_COUNT + 1> kModules{0,
                                                         g_MOUDLE_LOGININ,
                                                         g_MODULE_REBATE,
                                                         g_MOUDLE_EXP_ADD,
                                                         g_MOUDLE_MATERIAL_ADD,
                                                         g_MOUDLE_STONE_ADD,
                                                         g_MOUDLE_FIGHT_RANK,
                                                         g_MOUDLE_ARENA_RANK,
                                                         g_MOUDLE_SHOP_SALE,
                                                         g_MOUDLE_CHARGE,
                                                         g_MOUDLE_CHARGE_TOTAL,
                                                         g_MODULE_VIPBOX,
                                                         0,
                                                         0,
                                                         0,
                                                         0,
                                                         g_MODULE_SERVICE_FUND,
                                                         g_MODULE_PEOPLE_BONUS,
                                                         g_MODULE_INVITE_FRIEND,
                                                         0};

double left(double last, double cd) { return std::max(0.0, last + cd - netmgr::getSystemTime()); }

std::optional<ActivityTimeRecord> timeRow(const nlohmann::json& row) {
    if (!row.is_array() || row.size() < 3) return std::nullopt;
    auto id = serverRows::integer(row[0]), begin = serverRows::integer(row[1]), end = serverRows::integer(row[2]);
    if (!id || !begin || !end) return std::nullopt;
    ActivityTimeRecord r{int(*id), double(*begin), double(*end), {}};
    if (row.size() > 3 && row[3].is_array())
        for (const auto& w : serverRows::integerRows(row[3], 2, "activity window"))
            r.durList.emplace_back(int(w[0]), int(w[1]));
    return r;
}
}  // namespace

void init() {}

void update(float) {
    auto [normal, nice] = getSummonCD();
    bool changed = false;
    if (g.normalWatch && normal <= 0) {
        g.normalWatch = false;
        mainLayerMgr::setTipsCountByType(g_MODULE_NORMAL_SUMMON, 1);
        changed = true;
    }
    if (g.niceWatch && nice <= 0) {
        g.niceWatch = false;
        mainLayerMgr::setTipsCountByType(g_MOUDLE_SUMMON, 1);
        changed = true;
    }
    if (changed) mainLayerMgr::getIsAllSummonCmp();
}

void reload() { g = State{}; }

void setSummonNormalTime(double seconds) { g.normalTime = seconds; }
void setSummonNiceTime(double seconds) { g.niceTime = seconds; }
std::pair<double, double> getSummonCD() {
    return {left(g.normalTime, g_Summon_Normal_CD), left(g.niceTime, g_Summon_Nice_CD)};
}
void setNormalNeedUpdate(bool armed) { g.normalWatch = armed; }
void setNiceNeedUpdate(bool armed) { g.niceWatch = armed; }
int getAvaliableChargeTotalCount() { return 0; }

// The spinner stays for the next request of the log-in chain.
constexpr const request::Pair& kActivityTime = request::pairOf(g_C2G_REQ_GET_ACTIVITY_AVAILABLE);

void requestGetActivityTime(HttpCallback callback) {
    request::post(kActivityTime, std::move(callback), {{"user_id", netmgr::getCurUserInfo().gameUserID}});
}

bool processGetActivityTime(const std::string& reply) {
    if (reply.empty()) return false;
    auto accepted = request::accepted(kActivityTime, reply);
    if (!accepted) return false;
    const nlohmann::json& j = *accepted;
    g.table.clear();
    auto list = j.find("data_list");
    if (list != j.end() && list->is_array()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto r = timeRow((*list)[i]);
            if (!r) {
                Log::warn("activity time table: row", i, "does not fit, skipped");
                continue;
            }
            g.table.push_back(*r);
            if (auto module = getModuleIdByActivityId(r->id)) mainLayerMgr::updateActivityTipsInfo(*module);
        }
    }
    mainLayerMgr::setMainMenuNotify(g_ACTIVITY_TAG, getIsAllActivityCmp() ? 0 : 1, g_Tips_Type_Npc);
    return true;
}

const std::vector<ActivityTimeRecord>& getActivityTimeTable() { return g.table; }

std::optional<int> getModuleIdByActivityId(int activityId) {
    if (activityId < 1 || activityId > g_ACTIVITY_COUNT || kModules[std::size_t(activityId)] == 0) return std::nullopt;
    return kModules[std::size_t(activityId)];
}

bool getIsAllActivityCmp() {
    for (const auto& r : g.table)
        if (auto module = getModuleIdByActivityId(r.id); module && mainLayerMgr::getTipsCountByType(*module) > 0)
            return false;
    return true;
}

void createConfirmItemUI(const std::string& kindItemCountList) {
    smgr::openScreen(g_common_ui_confirm_item_dialog, tables::parseKindItemCountList(kindItemCountList),
                     std::function<void()>());
}

}  // namespace activityMgr
