// activityMgr: the server-opening fund, the all-players welfare and the friend invitation.
#include "game/base/player.h"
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
constexpr const request::Pair& kFundInfo = request::pairOf(g_C2G_REQ_GET_ACTIVITY_FUND_INFO);
constexpr const request::Pair& kBuyFund = request::pairOf(g_C2G_REQ_GET_ACTIVITY_BUY_FUND);
constexpr const request::Pair& kFundReward = request::pairOf(g_C2G_REQ_GET_ACTIVITY_FUND_GETREWARD);
constexpr const request::Pair& kBonusInfo = request::pairOf(g_C2G_REQ_GET_ACTIVITY_BONUS_INFO);
constexpr const request::Pair& kBonusReward = request::pairOf(g_C2G_REQ_GET_ACTIVITY_BONUS_REWARD);
constexpr const request::Pair& kFriendInfo = request::pairOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_INFO);
constexpr const request::Pair& kFriendCode = request::pairOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETCODE);
constexpr const request::Pair& kFriendSend = request::pairOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_SENDCODE);
constexpr const request::Pair& kFriendReward = request::pairOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETREWARD);
constexpr const request::Pair& kInvitedList = request::pairOf(g_C2G_REQ_GET_ACTIVITY_FRIEND_INVITEDLIST);

// The VIP limit and the cost are only handed out by the getters below; neither the buy request nor
// its reply is checked against them here.
constexpr int kFundVipLimit = 3;
constexpr int kFundCost = 1000;
constexpr int kInviteLimitLevel = 40;

// A whole number of an info reply's data, at least 0; none otherwise.
std::optional<std::int64_t> count(const nlohmann::json& data, const char* key) {
    auto v = serverRows::integer(data.value(key, nlohmann::json()));
    // Zero is a valid count, such as no buyers yet; a negative one makes the caller reject the
    // whole reply.
    if (!v || *v < 0) return std::nullopt;
    return v;
}

// Scans rows 1 to the table's row count for the first unclaimed one that `met` says is reached.
template <class Met>
bool anyClaimable(tables::ConfigTable& table, const FlagSet32& claimed, Met met) {
    // The row count doubles as the last id, so the table's ids have to run from 1 without gaps: 5
    // rows means ids 1 to 5 are looked at, and a row numbered 6 would not be.
    int rows = int(table.getdatalen());
    for (int id = 1; id <= rows; ++id) {
        auto row = table.getDataById(id);
        // The row is tested first because `met` gets it dereferenced. Only a flag of exactly 0
        // counts as unclaimed.
        if (row && claimed.entry(id) == 0 && met(*row)) return true;
    }
    return false;
}

std::optional<InvitedFriendRecord> invitedRow(const nlohmann::json& row) {
    serverRows::Cells c(row, 5);
    InvitedFriendRecord r{c.integer(0), c.small(1), c.text(2), c.integer(3), c.small(4)};
    // The cells are all read first and the verdict asked once, so one bad cell discards the record
    // as a whole.
    if (!c.fits()) return std::nullopt;
    return r;
}
}  // namespace

// ---- Fund ----

bool isFundInfoReq() { return st().fundLoaded; }
bool getIsBoughtFund() { return st().fundBought; }
int getFundBuyVipLimit() { return kFundVipLimit; }
int getBuyFundCost() { return kFundCost; }
int getFundRewardStatus(int rowId) { return st().fund.entry(rowId); }
void setFundRewardStatus(int rowId, int value) { st().fund.setEntry(rowId, value); }

bool CanGetServerFundReward() {
    // Without the fund no level makes a row claimable. With it, a level 30 player who has claimed
    // the level 10 row and not the level 25 row gets true.
    if (!st().fundBought) return false;
    return anyClaimable(DB_activity_fund::module(), st().fund, [](const tables::ConfigTableRow& row) {
        return player::getLevel() >= row[DB_activity_fund::col::level].integer();
    });
}

void requestFundInfo(HttpCallback callback) { detail::post(kFundInfo, std::move(callback)); }

bool processFundInfo(const std::string& reply) {
    auto data = detail::acceptedData(kFundInfo, reply);
    if (!data) return false;
    auto bought = count(*data, "buy_fund");
    auto flags = FlagSet32::parse(data->value("get_info", nlohmann::json()));
    // Nothing is written until both fields have been read, so a bad reply leaves the earlier fund
    // state in place, including whether it was loaded.
    if (!bought || !flags) {
        request::unreadable(kFundInfo);
        return false;
    }
    // Only 1 means bought; 0 and any larger number count as not bought.
    st().fundBought = *bought == 1;
    st().fund = *flags;
    st().fundLoaded = true;
    return true;
}

void requestBuyFund(HttpCallback callback, std::int64_t cost) {
    // The cost sent is the caller's argument, not kFundCost.
    detail::post(kBuyFund, std::move(callback), {{"cost", cost}});
}

bool processBuyFund(const std::string& reply) {
    // The acceptance alone matters here, so the reply needs no data object, unlike those read
    // through acceptedData.
    if (!request::accepted(kBuyFund, reply)) return false;
    st().fundBought = true;
    // The player's own purchase joins the buyer count that the welfare rows are measured against:
    // going from 49 to 50 opens a row asking for 50 without a new welfare request. The next
    // welfare info overwrites the count with the server's.
    st().buyers += 1;
    return true;
}

void requestFundGetReward(HttpCallback callback, int rowId) {
    detail::post(kFundReward, std::move(callback), {{"reward_id", rowId}});
}

bool processFundGetReward(const std::string& reply) {
    // The money comes under the coin key and no heroes are expected, unlike the daily rewards. The
    // row's claimed flag is left to setFundRewardStatus or the next info reply.
    return detail::applyRewardReply(kFundReward, reply, rewardReply::kCoinList, false);
}

// ---- Welfare ----

bool isPeopleBounsInfoReq() { return st().bonusLoaded; }
// Set by the welfare info and raised by a purchase of the fund, so it can be above 0 before
// isPeopleBounsInfoReq is true.
std::int64_t getBoughtFundPeopleCount() { return st().buyers; }
int getPeopleBonusRewardStatus(int rowId) { return st().bonus.entry(rowId); }
void setPeopleBounsRewardStatus(int rowId, int value) { st().bonus.setEntry(rowId, value); }

// Having bought the fund is no condition here: the number of buyers alone decides, along with the
// row's flag.
bool CanGetPeopleBonusReward() {
    return anyClaimable(DB_activity_allfund::module(), st().bonus, [](const tables::ConfigTableRow& row) {
        return st().buyers >= row[DB_activity_allfund::col::num].integer();
    });
}

void requestPeopleBonusInfo(HttpCallback callback) { detail::post(kBonusInfo, std::move(callback)); }

bool processPeopleBonusInfo(const std::string& reply) {
    auto data = detail::acceptedData(kBonusInfo, reply);
    if (!data) return false;
    auto buyers = count(*data, "buy_num");
    auto flags = FlagSet32::parse(data->value("get_info", nlohmann::json()));
    if (!buyers || !flags) {
        request::unreadable(kBonusInfo);
        return false;
    }
    // Replaces the count instead of adding to it, so a purchase already counted locally is not
    // counted twice.
    st().buyers = *buyers;
    st().bonus = *flags;
    st().bonusLoaded = true;
    return true;
}

void requestPeopleBonusReward(HttpCallback callback, int rowId) {
    detail::post(kBonusReward, std::move(callback), {{"reward_id", rowId}});
}

bool processPeopleBonusReward(const std::string& reply) {
    // Only pays out; setPeopleBounsRewardStatus has to mark the row, or CanGetPeopleBonusReward
    // goes on finding it unclaimed until fresh info arrives.
    return detail::applyRewardReply(kBonusReward, reply, rewardReply::kCoinList, false);
}

// ---- Invitation ----

bool isFriendInfoReq() { return st().friendLoaded; }
bool isSentFriendInviteCode() { return st().invited; }
int getFriendInviteLimitLvl() { return kInviteLimitLevel; }
std::optional<std::string> getFriendMyInviteCode() { return st().myCode; }
// Level first, VIP level second, the same two values that the invitation rows are compared with.
std::pair<int, int> getMaxLvls() { return {st().maxLevel, st().maxVip}; }
int getFriendRewardStatus(int rowId) { return st().friendFlags.entry(rowId); }
void setFriendRewardStatus(int rowId, int value) { st().friendFlags.setEntry(rowId, value); }

bool CanGetInviteFriendReward() {
    return anyClaimable(DB_activity_invite::module(), st().friendFlags, [](const tables::ConfigTableRow& row) {
        auto type = row[DB_activity_invite::col::type].integer();
        auto level = row[DB_activity_invite::col::level].integer();
        // The row's type picks which maximum its level is held against. With a maximum level of 45
        // and VIP 2, a type 1 row at 40 is met and a type 2 row at 3 is not; a row of another type
        // is never met.
        return (type == 1 && st().maxLevel >= level) || (type == 2 && st().maxVip >= level);
    });
}

int getFriendInvitedListCount() { return int(st().invitedList.size()); }

std::optional<InvitedFriendRecord> getFriendInvitedInfoByIdx(int index) {
    // Positions count from 1: with three friends, 1 to 3 map to elements 0 to 2, while 0 and 4
    // give none. The record is returned as a copy, so it outlives a later replacement of the list.
    if (index < 1 || index > getFriendInvitedListCount()) return std::nullopt;
    return st().invitedList[std::size_t(index - 1)];
}

void requestFriendInfo(HttpCallback callback) { detail::post(kFriendInfo, std::move(callback)); }

bool processFriendInfo(const std::string& reply) {
    auto data = detail::acceptedData(kFriendInfo, reply);
    if (!data) return false;
    auto level = count(*data, "char_level"), vip = count(*data, "vip_level"), invited = count(*data, "has_invited");
    auto flags = FlagSet32::parse(data->value("get_info", nlohmann::json()));
    // The two levels are stored as int and must fit one; has_invited is only compared with 1 and
    // needs no such check.
    if (!level || !vip || !invited || !flags || !serverRows::fitsInt(*level) || !serverRows::fitsInt(*vip)) {
        request::unreadable(kFriendInfo);
        return false;
    }
    st().maxLevel = int(*level);
    st().maxVip = int(*vip);
    st().friendFlags = *flags;
    // An accepted code sets the same flag in processFriendSendCode, so the screen need not ask for
    // the info again after sending one.
    st().invited = *invited == 1;
    st().friendLoaded = true;
    return true;
}

void requestFriendGetCode(HttpCallback callback) { detail::post(kFriendCode, std::move(callback)); }

bool processFriendGetCode(const std::string& reply) {
    auto data = detail::acceptedData(kFriendCode, reply);
    if (!data) return false;
    auto code = serverRows::text(data->value("invite_key", nlohmann::json()));
    // An empty code is refused like an unreadable one, so it never overwrites a code received
    // earlier.
    if (!code || code->empty()) {
        request::unreadable(kFriendCode);
        return false;
    }
    st().myCode = *code;
    return true;
}

void requestFriendSendCode(HttpCallback callback, const std::string& code) {
    detail::post(kFriendSend, std::move(callback), {{"invite_key", code}});
}

bool processFriendSendCode(const std::string& reply) {
    if (!request::accepted(kFriendSend, reply)) return false;
    st().invited = true;
    return true;
}

void requestFriendGetReward(HttpCallback callback, int rowId) {
    detail::post(kFriendReward, std::move(callback), {{"reward_id", rowId}});
}

bool processFriendGetReward(const std::string& reply) {
    // The row stays unclaimed in the cache until setFriendRewardStatus or a new info reply changes
    // it.
    return detail::applyRewardReply(kFriendReward, reply, rewardReply::kCoinList, false);
}

void requestFriendInvitedList(HttpCallback callback) { detail::post(kInvitedList, std::move(callback)); }

bool processFriendInvitedList(const std::string& reply) {
    auto data = detail::acceptedData(kInvitedList, reply);
    if (!data) return false;
    // The pointer leads into `data`, which therefore has to stay alive until the rows have been
    // converted below.
    const nlohmann::json* list = serverRows::listMember(*data, "invite_list");
    if (!list) {
        request::unreadable(kInvitedList);
        return false;
    }
    // The list is replaced, not extended, so positions given to getFriendInvitedInfoByIdx before
    // this reply may now name other friends.
    st().invitedList = serverRows::rows(*list, "invite_list", invitedRow);
    return true;
}

}  // namespace activityMgr
