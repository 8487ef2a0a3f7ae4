// activityMgr: the monthly check-in and the login reward.
#include "game/base/serverRows.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/requestCodes.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/activityState.h"
#include "game/mgr/netManager.h"
#include "game/mgr/rewardReply.h"

namespace activityMgr {

using detail::st;

namespace {
// Each pair serves both the sender and the process function of its request, so a reply is judged,
// and reported when unreadable, under the request that asked for it.
constexpr const request::Pair& kCheckInInfo = request::pairOf(g_C2G_REQ_CHECKIN_INFO);
constexpr const request::Pair& kCheckInReward = request::pairOf(g_C2G_REQ_CHECKIN_GETREWARD);
constexpr const request::Pair& kLoginInfo = request::pairOf(g_C2G_REQ_LOGINREWARD_INFO);
constexpr const request::Pair& kLoginReward = request::pairOf(g_C2G_REQ_LOGINREWARD_GETREWARD);
constexpr int kMaxTableDays = 100;

// [today's index, claimed days] of an info reply; none when either does not read.
std::optional<std::pair<int, FlagSet32>> dayInfo(const request::Pair& pair, const std::string& reply) {
    auto data = detail::acceptedData(pair, reply);
    if (!data) return std::nullopt;
    // acceptedData only returns an object, which value() needs to avoid throwing; a missing key
    // becomes a JSON null and goes through the same check as a bad value.
    auto today = serverRows::integer(data->value("now_day", nlohmann::json()));
    auto flags = FlagSet32::parse(data->value("day_info", nlohmann::json()));
    // Both fields are checked before either is handed back, so a caller stores a matching pair or
    // nothing. Index 0 passes and -1 does not; fitsInt keeps the narrowing below from losing bits.
    if (!today || !flags || !serverRows::fitsInt(*today) || *today < 0) {
        request::unreadable(pair);
        return std::nullopt;
    }
    return std::pair{int(*today), *flags};
}
}  // namespace

// ---- Check-in ----

int getChechInTodayIdx() { return st().checkInToday; }
int getCheckInDaysCount() { return detail::countFromOne(DB_thirty_day::getDataById, kMaxTableDays); }
int getCheckInRewardByDay(int position) { return st().checkIn.at(position); }
void setCheckInStatus(int day, int value) { st().checkIn.setEntry(day, value); }
int getReceviedRewardCount() { return st().checkIn.count(); }
// With today's index at 10 and 7 days claimed this gives 3, counting every day up to today as
// claimable.
int getIsHaveRewardCount() { return getChechInTodayIdx() - getReceviedRewardCount(); }

void requestCheckinInfo(HttpCallback callback) { detail::post(kCheckInInfo, std::move(callback)); }

bool processCheckinInfo(const std::string& reply) {
    auto info = dayInfo(kCheckInInfo, reply);
    if (!info) return false;
    st().checkInToday = info->first;
    st().checkIn = info->second;
    return true;
}

void requestGetCheckInReward(HttpCallback callback, int day) {
    detail::post(kCheckInReward, std::move(callback), {{"day", day}});
}

bool processGetCheckInReward(const std::string& reply) {
    // Pays the reward out but leaves the day's flag alone: setCheckInStatus or the next info reply
    // changes it. The last argument has heroes read as granted.
    return detail::applyRewardReply(kCheckInReward, reply, rewardReply::kMoneyList, true);
}

// ---- Login reward ----

// The info is asked once a game day: after the reset hour the days have moved on.
bool getLoginRewardIsReq() { return st().loginLoaded && !st().loginDay.due(netmgr::getSystemTime()); }
int getLoginRewardTodayIdx() { return st().loginToday; }
int getLoginDaysCount() { return detail::countFromOne(DB_seven_day::getDataById, kMaxTableDays); }
int getLoginRewardByDay(int day) { return st().login.entry(day); }
void setLoginRewardStatus(int day, int value) { st().login.setEntry(day, value); }
int getLoginRewardGetedCount() { return st().login.count(); }
int getCanGetRewardCount() { return st().login.loaded() ? st().login.unclaimedUpTo(getLoginRewardTodayIdx()) : 0; }

void requestLoginRewardInfo(HttpCallback callback) { detail::post(kLoginInfo, std::move(callback)); }

bool processLoginRewardInfo(const std::string& reply) {
    auto info = dayInfo(kLoginInfo, reply);
    if (!info) return false;
    st().loginToday = info->first;
    st().login = info->second;
    st().loginLoaded = true;
    // Stamped only for a reply that was read, so after a refused one getLoginRewardIsReq still
    // answers as it did before.
    st().loginDay.renewed(netmgr::getSystemTime());
    bool open = false;
    // Reads the flags stored just above and runs over the whole table, not just up to today: with
    // days 1 to 6 of 7 claimed, day 7 keeps the activity open even if it is still to come.
    for (int day = 1; day <= getLoginDaysCount() && !open; ++day) open = getLoginRewardByDay(day) == 0;
    // An end time of 0 lies before any real clock time, so both availability checks drop the
    // activity. The next schedule reply replaces the table and this entry with it.
    if (!open) setActivityBeginEndTime(g_ACTIVITY_ID_LOGIN, 0, 0);
    return true;
}

void requestGetLoginReward(HttpCallback callback, int day) {
    detail::post(kLoginReward, std::move(callback), {{"day", day}});
}

bool processGetLoginReward(const std::string& reply) {
    return detail::applyRewardReply(kLoginReward, reply, rewardReply::kMoneyList, true);
}

}  // namespace activityMgr
