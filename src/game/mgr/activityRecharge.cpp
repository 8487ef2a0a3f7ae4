// activityMgr: the first-recharge claim, the single and cumulative recharge rewards and the VIP gift
// boxes.
#include <algorithm>

#include "game/base/serverRows.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/requestCodes.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/activityState.h"
#include "game/mgr/rewardReply.h"

namespace activityMgr {

using detail::st;

namespace {
// Binding each pair as a constexpr reference makes the compiler run pairOf, so a code it cannot
// resolve in a constant expression stops the build. Each request function and its process function
// must use the same pair.
constexpr const request::Pair& kFirstRecharge = request::pairOf(g_C2G_REQ_GET_FIRSTRECHARGE_REWARD);
constexpr const request::Pair& kChargeSingle = request::pairOf(g_C2G_REQ_GET_ACTIVITY_CHARGE_SINGLE);
constexpr const request::Pair& kChargeTotal = request::pairOf(g_C2G_REQ_GET_ACTIVITY_CHARGE_TOTLE);
constexpr const request::Pair& kVipBoxInfo = request::pairOf(g_C2G_REQ_VIPBOX_INFO);
constexpr const request::Pair& kVipBoxBuy = request::pairOf(g_C2G_REQ_VIPBOX_BUY);
// Caps the tier scan at ids 1 to 99; a row with id 100 would not be counted.
constexpr int kMaxTableRows = 99;
}  // namespace

void requestGetFirstRechargeReward(HttpCallback callback) { detail::post(kFirstRecharge, std::move(callback)); }

// The last argument lets the reply bring heroes as well as items and currency; the VIP box
// purchase passes false there.
bool processGetFirstRechargeReward(const std::string& reply) {
    return detail::applyRewardReply(kFirstRecharge, reply, rewardReply::kMoneyList, true);
}

void requestActivityChargeSingle(HttpCallback callback) { detail::post(kChargeSingle, std::move(callback)); }

bool processActivityChargeSingle(const std::string& reply) {
    auto data = detail::acceptedData(kChargeSingle, reply);
    if (!data) return false;
    // The list is checked before any state is written, so an unreadable reply leaves the earlier
    // earned ids in place.
    const nlohmann::json* list = serverRows::listMember(*data, "charge_list");
    if (!list) {
        request::unreadable(kChargeSingle);
        return false;
    }
    // Replaces the whole list instead of merging, so an id absent from the newest reply no longer
    // counts as earned.
    st().singleEarned = serverRows::idList(*list, "charge_list");
    st().singleLoaded = true;
    return true;
}

// Linear search over the ids of the last accepted reply; false for every row until one has
// arrived.
bool getActivityRechargeSingle(int rowId) {
    const auto& ids = st().singleEarned;
    return std::find(ids.begin(), ids.end(), rowId) != ids.end();
}

void requestActivityChargeTotal(HttpCallback callback) { detail::post(kChargeTotal, std::move(callback)); }

bool processActivityChargeTotal(const std::string& reply) {
    auto data = detail::acceptedData(kChargeTotal, reply);
    if (!data) return false;
    // An absent key is read as a null json. A negative total is refused like an unreadable one,
    // and the stored total stays.
    auto total = serverRows::integer(data->value("charge_rmb", nlohmann::json()));
    if (!total || *total < 0) {
        request::unreadable(kChargeTotal);
        return false;
    }
    st().chargeTotal = *total;
    st().totalLoaded = true;
    // Must follow the assignment above, because the count compares the tiers with the stored
    // total. With no tier left above it, both times become 0, which puts the server clock past the
    // end and so closes the activity.
    if (getAvaliableChargeTotalCount() == 0) setActivityBeginEndTime(g_ACTIVITY_ID_RECHARGE_TOTAL, 0, 0);
    return true;
}

bool getIsRechargeTotalReq() { return st().totalLoaded; }
std::int64_t getActivityRechargeTotal() { return st().chargeTotal; }

void modifyActivityRechargeTotal(std::int64_t amount) {
    if (amount > 0) st().chargeTotal += amount;
}

// Walks the ids from 1 and stops at the first gap, so rows behind a missing id are not counted.
// The comparison is strict: with tiers 100, 500 and 1000 and a total of 500, only 1000 counts and
// the result is 1.
int getAvaliableChargeTotalCount() {
    int n = 0;
    for (int id = 1; id <= kMaxTableRows; ++id) {
        auto row = DB_activity_total::getDataById(id);
        if (!row) break;
        if ((*row)[DB_activity_total::col::recharge_total].integer() > st().chargeTotal) ++n;
    }
    return n;
}

bool isVipBoxInfoReq() { return st().vipBoxLoaded; }
int getVipBoxInfoCount() { return int(DB_vip_box::module().getdatalen()); }
int getVipBoxIsAvailable(int boxId) { return st().vipBoxes.entry(boxId); }
void setVipBoxIsAvailable(int boxId, int value) { st().vipBoxes.setEntry(boxId, value); }

void requestVipBoxInfo(HttpCallback callback) { detail::post(kVipBoxInfo, std::move(callback)); }

bool processVipBoxInfo(const std::string& reply) {
    auto data = detail::acceptedData(kVipBoxInfo, reply);
    if (!data) return false;
    // Parsed into a local first, so flags that cannot be read leave both the stored set and its
    // loaded mark alone.
    auto flags = FlagSet32::parse(data->value("level_info", nlohmann::json()));
    if (!flags) {
        request::unreadable(kVipBoxInfo);
        return false;
    }
    st().vipBoxes = *flags;
    st().vipBoxLoaded = true;
    return true;
}

void requestBuyVipBox(HttpCallback callback, int boxId, std::int64_t price) {
    detail::post(kVipBoxBuy, std::move(callback), {{"buy_level", boxId}, {"cost", price}});
}

// Applies the reward only; the box's own flag is not touched here and changes through
// setVipBoxIsAvailable or the next box information.
bool processBuyVipBox(const std::string& reply) {
    return detail::applyRewardReply(kVipBoxBuy, reply, rewardReply::kMoneyList, false);
}

}  // namespace activityMgr
