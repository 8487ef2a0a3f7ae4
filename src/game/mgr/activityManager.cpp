// activityMgr: the frame, the schedule and its open list and the reward dialog opener.
#include "game/mgr/activityManager.h"

#include <algorithm>
#include <array>

#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/common/serverDay.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/activityState.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/rewardReply.h"
#include "game/mgr/sceneManager.h"

namespace activityMgr {
namespace detail {

State& st() {
    // Built on the first call and shared by all the activityMgr sources. reload assigns over this
    // same object, so a reference to it stays valid while its contents change.
    static State s;
    return s;
}

std::optional<nlohmann::json> acceptedData(const request::Pair& pair, const std::string& reply) {
    auto accepted = request::accepted(pair, reply);
    // A refusal ends here without the unreadable report, which is kept for accepted replies whose
    // data is missing or not an object.
    if (!accepted) return std::nullopt;
    auto data = accepted->find("data");
    if (data == accepted->end() || !data->is_object()) {
        request::unreadable(pair);
        return std::nullopt;
    }
    // Returned as a copy, since `accepted` ends with this function.
    return *data;
}

bool applyRewardReply(const request::Pair& pair, const std::string& reply, const char* moneyKey, bool heroes) {
    auto data = acceptedData(pair, reply);
    if (!data) return false;
    // The whole reward is read before any of it is applied, so an unreadable reply credits
    // nothing. moneyKey names the field holding the money, which differs between the daily rewards
    // and the fund, welfare and invitation ones.
    auto reward = RewardReply::read(*data, moneyKey, heroes ? rewardReply::Heroes::granted : rewardReply::Heroes::none);
    if (!reward) {
        request::unreadable(pair);
        return false;
    }
    rewardReply::apply(*reward);
    return true;
}

void post(const request::Pair& pair, HttpCallback callback, nlohmann::json body) {
    // Added here so that no caller has to pass it, and taken at the moment of sending. Callers
    // write a body as {{"day", day}}, which nlohmann turns into an object because each inner pair
    // starts with a string.
    body["user_id"] = netmgr::getCurUserInfo().gameUserID;
    request::post(pair, std::move(callback), std::move(body));
}

}  // namespace detail

using detail::st;

namespace {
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

constexpr const request::Pair& kActivityTime = request::pairOf(g_C2G_REQ_GET_ACTIVITY_AVAILABLE);

// One time-table row [id, begin, end, windows]; a row without its windows runs all day but has no
// window for the discount check.
std::optional<ActivityTimeRecord> timeRow(const nlohmann::json& row) {
    // Three cells are demanded; the windows in the fourth are looked at separately because they
    // may be absent.
    serverRows::Cells c(row, 3);
    ActivityTimeRecord r{c.small(0), double(c.integer(1)), double(c.integer(2)), {}};
    const nlohmann::json& windows = c.cell(3);
    // Null means no windows; anything else that is not an array spoils the whole row. A single
    // window whose numbers do not fit an int is merely left out below.
    if (!windows.is_null() && !windows.is_array()) c.reject();
    if (!c.fits()) return std::nullopt;
    for (const auto& w : serverRows::integerRows(windows, 2, "activity window"))
        if (serverRows::fitsInt(w[0]) && serverRows::fitsInt(w[1])) r.durList.emplace_back(int(w[0]), int(w[1]));
    return r;
}

// init fills ids with 1 to g_ACTIVITY_COUNT, so a scheduled activity with an id outside that range
// never reaches the open list.
bool listed(int id) { return std::find(st().ids.begin(), st().ids.end(), id) != st().ids.end(); }

// The tab order of an activity; none without a DB_activity row.
std::optional<std::int64_t> orderOf(int id) {
    auto row = DB_activity::getDataById(id);
    if (!row) return std::nullopt;
    return (*row)[DB_activity::col::order].integer();
}
}  // namespace

void init() {
    DB_draw::load();
    DB_thirty_day::load();
    DB_seven_day::load();
    DB_first_recharge::load();
    DB_activity::load();
    DB_activity_arena::load();
    DB_activity_daily_recharge::load();
    DB_activity_fightrank::load();
    DB_activity_res::load();
    DB_activity_total::load();
    DB_vip_box::load();
    DB_activity_invite::load();
    DB_activity_fund::load();
    DB_activity_allfund::load();
    DB_activity_level::load();
    // Cleared first so that a second init does not list each id twice.
    st().ids.clear();
    for (int id = 1; id <= g_ACTIVITY_COUNT; ++id) st().ids.push_back(id);
}

void update(float) { updateSummonWatch(); }

void reload() {
    // Drops the schedule, the claimed flags and the loaded marks together, so nothing of the old
    // account is shown. The ids go too, which is why init has to run again before activities can
    // be listed.
    st() = detail::State{};
    resetSummons();
}

// ---- Schedule ----

void requestGetActivityTime(HttpCallback callback) { detail::post(kActivityTime, std::move(callback)); }

bool processGetActivityTime(const std::string& reply) {
    // An empty reply ends here before accepted() sees it, and the old schedule stays.
    if (reply.empty()) return false;
    auto accepted = request::accepted(kActivityTime, reply);
    if (!accepted) return false;
    auto list = accepted->find("data_list");
    // A missing or null list is a valid answer meaning nothing is scheduled; only another type is
    // refused. The list sits beside "data", not inside it, so acceptedData would not do here.
    if (list != accepted->end() && !list->is_array() && !list->is_null()) {
        request::unreadable(kActivityTime);
        return false;
    }
    // Replaces every row, so pointers from getTimeInfoById and times set by
    // setActivityBeginEndTime are gone after this.
    st().table = list == accepted->end() ? std::vector<ActivityTimeRecord>{}
                                         : serverRows::rows(*list, "activity time table", timeRow);
    for (const auto& r : st().table)
        if (auto module = getModuleIdByActivityId(r.id)) mainLayerMgr::updateActivityTipsInfo(*module);
    // Comes after the modules' tips have been refreshed, because getIsAllActivityCmp decides the
    // menu's dot from their counts.
    mainLayerMgr::setMainMenuNotify(g_ACTIVITY_TAG, getIsAllActivityCmp() ? 0 : 1, g_Tips_Type_Npc);
    return true;
}

const std::vector<ActivityTimeRecord>& getActivityTimeTable() { return st().table; }

const std::vector<int>& getActivityAvailableTable() {
    // The list is one shared buffer: the next call clears and refills it, so a caller that needs
    // the result for longer must copy it.
    auto& open = st().open;
    open.clear();
    double now = netmgr::getSystemTime();
    for (const auto& r : st().table)
        if (listed(r.id) && r.beginTime <= now && now <= r.endTime) open.push_back(r.id);
    // Selection by order, smallest first; an activity without a row stays where it is and is never
    // picked for another place, and of equal orders the first met wins.
    for (std::size_t i = 0; i + 1 < open.size(); ++i) {
        // Orders 3, none, 1, 2 become 1, none, 3, 2 after the first place, the second place is
        // skipped, and the third swap gives 1, none, 2, 3.
        auto best = orderOf(open[i]);
        if (!best) continue;
        std::size_t at = i;
        for (std::size_t j = i + 1; j < open.size(); ++j)
            if (auto o = orderOf(open[j]); o && *o < *best) {
                best = o;
                at = j;
            }
        std::swap(open[i], open[at]);
    }
    return open;
}

bool checkActivityAvailable(int activityId) {
    const ActivityTimeRecord* r = getTimeInfoById(activityId);
    double now = netmgr::getSystemTime();
    if (!r || now < r->beginTime || now > r->endTime) return false;
    int minute = serverDay::minuteOfDay(now);
    // Stricter than the open list, which looks at the dates alone: the minute must also lie in a
    // window, both ends included. For 600 to 720, minute 720 is in and 721 is out. No windows
    // gives false, and one whose first minute is above its last matches nothing.
    return std::any_of(r->durList.begin(), r->durList.end(),
                       [minute](const auto& w) { return w.first <= minute && minute <= w.second; });
}

ActivityTimeRecord* getTimeInfoById(int activityId) {
    for (auto& r : st().table)
        if (r.id == activityId) return &r;
    return nullptr;
}

void setActivityBeginEndTime(int activityId, double beginTime, double endTime) {
    if (ActivityTimeRecord* r = getTimeInfoById(activityId)) {
        r->beginTime = beginTime;
        r->endTime = endTime;
        return;
    }
    // A new entry has no windows: it can appear in the open list, but checkActivityAvailable stays
    // false for it. An existing entry keeps its windows.
    st().table.push_back({activityId, beginTime, endTime, {}});
}

std::optional<int> getModuleIdByActivityId(int activityId) {
    // The range is tested before indexing because operator[] does not check it. Id 11 has a
    // module, while 12 to 15 and 19 hold 0 and give none.
    if (activityId < 1 || activityId > g_ACTIVITY_COUNT || kModules[std::size_t(activityId)] == 0) return std::nullopt;
    return kModules[std::size_t(activityId)];
}

bool getIsAllActivityCmp() {
    for (const auto& r : st().table)
        if (auto module = getModuleIdByActivityId(r.id); module && mainLayerMgr::getTipsCountByType(*module) > 0)
            return false;
    // Reached when no scheduled module has tips, which includes an empty schedule. Activities
    // outside their dates are asked as well.
    return true;
}

void createConfirmItemUI(const std::string& kindItemCountList) {
    if (kindItemCountList.empty()) return;
    auto rewards = tables::parseKindItemCountList(kindItemCountList);
    // Taken before the rewards are moved into the dialog, since the list cannot be relied on
    // afterwards. 0 means no hero, and then the second screen is not opened.
    std::int64_t hero = tables::lastHeroReward(rewards);
    smgr::openScreen(g_common_ui_confirm_item_dialog, std::move(rewards), std::function<void()>());
    if (hero != 0) smgr::openScreen(g_common_ui_addNewFellow, int(hero));
}

}  // namespace activityMgr
