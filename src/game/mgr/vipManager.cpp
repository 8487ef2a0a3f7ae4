/*
 * Holds the VIP experience and the purchases per recharge tier, and carries a recharge from the
 * chosen tier to the channel's payment. Replies are first parsed into a struct, and the state and
 * the player change only when the whole struct could be read. The VIP level and the money live in
 * the player, while experience and purchases live here. chargeTier orders first and pays inside
 * the reply callback; it credits nothing itself, since balances change only through processVipInfo
 * and processRechargeResult. Tier counts and allowances come from the tables that init loads.
 */
#include "game/mgr/vipManager.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/buildIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/gameRequest.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/platform.h"
#include "native/CAppSdkManager.h"

namespace vipMgr {
namespace {

using nlohmann::json;

struct State {
    // None until a reply has been accepted, which differs from a reported experience of 0.
    std::optional<std::int64_t> vipExp;
    std::vector<ChargeRecord> charges;
};
State g;
// Kept over the account switch: the main-screen manager sets it once.
std::function<void(int code)> g_purchaseHandler;

constexpr const request::Pair& kVipInfo = request::pairOf(g_C2G_REQ_GET_VIP_INFO);
constexpr const request::Pair& kOrder = request::pairOf(g_C2G_REQ_GET_RECHARGE_ORDER);
constexpr const request::Pair& kResult = request::pairOf(g_C2G_REQ_GET_RECHARGE_RESULT);

constexpr int kMaxTiers = 100, kMaxPrivileges = 99;
constexpr double kFastPushSeconds = 1;

// Ids 1, 2, 3 ... that have a row, up to the first gap.
template <class HasRow>
int countRows(int most, HasRow hasRow) {
    // Tests id n + 1 because ids start at 1. Rows 1, 2 and 4 give 2, since the count stops at the
    // missing 3.
    int n = 0;
    while (n < most && hasRow(n + 1)) ++n;
    return n;
}

std::optional<int> vipLevelOf(const json& v) {
    auto n = serverRows::integer(v);
    // The range is checked on the 64-bit value, so the narrowing below cannot overflow.
    if (!n || *n < 0 || *n > 1000) return std::nullopt;
    return int(*n);
}

std::optional<ChargeRecord> chargeRow(const json& row) {
    serverRows::Cells c(row, 2);
    ChargeRecord r{c.small(0), c.small(1)};
    // A negative count drops the row, so getChargeCount never returns less than 0.
    if (!c.fits() || r.charge_count < 0) return std::nullopt;
    return r;
}

// A price in fen as a plain number of yuan: 6, 30, 0.5, 0.05.
std::string yuanText(std::int64_t fen) {
    // Integer arithmetic keeps rounding noise out of the text: 600 gives "6", 650 gives "6.5" and
    // 605 gives "6.05".
    std::string text = std::to_string(fen / 100);
    if (fen % 100 == 0) return text;
    // Adding 100 keeps the leading zero: 5 becomes "105", then "05". At most one trailing zero can
    // follow, because a remainder of 0 has already returned.
    std::string cents = std::to_string(100 + fen % 100).substr(1);
    if (cents.back() == '0') cents.pop_back();
    return text + "." + cents;
}

// The fields joined by "|"; none when one holds the separator, which would shift the fields after it.
template <std::size_t N>
std::optional<std::string> joinedPayText(const std::string (&fields)[N]) {
    std::string text;
    for (const auto& f : fields) {
        if (f.find('|') != std::string::npos) {
            Log::warn("recharge: a payment field holds the separator; the payment is not started");
            return std::nullopt;
        }
        // The separator is written only once the text holds something, so the first field must not
        // be empty. Both callers in this file start with the order id, which
        // RechargeOrderReply::read refuses when empty.
        text += (text.empty() ? "" : "|") + f;
    }
    return text;
}

}  // namespace

void init() {
    g = State{};
    DB_vip_description::load();
    DB_vip::load();
    DB_recharge::load();
}

void reload() { g = State{}; }

std::optional<std::int64_t> getCurVipExp() { return g.vipExp; }

int getDBRechargeLength() {
    return countRows(kMaxTiers, [](int id) { return DB_recharge::getDataById(id) != nullptr; });
}

int getPriviligeItemCount() {
    return countRows(kMaxPrivileges, [](int id) { return DB_vip_description::getDataById(id) != nullptr; });
}

int getPriviligeCount(const DB_vip::Column& key, int vipLevel) {
    // Rows are shifted by one: level 0 reads row 1 and level 3 reads row 4.
    auto row = DB_vip::getDataById(vipLevel + 1);
    if (!row) return 0;
    auto n = (*row)[key].toNumber();
    // The upper bound keeps the cast within int. Zero, negative or missing numbers give 0, and a
    // fraction is cut, so 2.9 gives 2.
    return n && *n > 0 && *n < 1e9 ? static_cast<int>(*n) : 0;
}

int getMyPrivilegeCount(const DB_vip::Column& key) { return getPriviligeCount(key, player::getVipLvl()); }

int getChargeCount(int tierId) {
    for (const auto& r : g.charges)
        if (r.charge_level == tierId) return r.charge_count;
    return 0;
}

const std::vector<ChargeRecord>& getChargeList() { return g.charges; }

std::optional<VipInfoReply> VipInfoReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    auto level = vipLevelOf(data.value("vip_level", json()));
    const json* charges = serverRows::listMember(data, "charge_list");
    // A missing vip_exp counts as 0, but one that is present and unreadable rejects the reply.
    std::optional<std::int64_t> exp = data.contains("vip_exp") ? serverRows::integer(data["vip_exp"]) : 0;
    if (!level || !charges || !exp || *exp < 0) return std::nullopt;
    return VipInfoReply{*exp, *level, serverRows::rows(*charges, "recharge purchases", chargeRow)};
}

std::optional<RechargeOrderReply> RechargeOrderReply::read(const json& reply) {
    auto id = serverRows::text(request::dataOf(reply).value("order_id", json()));
    // An empty id is refused along with a missing one, so no payment can start without an order to
    // name.
    if (!id || id->empty()) return std::nullopt;
    return RechargeOrderReply{*id};
}

std::optional<RechargeResultReply> RechargeResultReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    auto exp = serverRows::integer(data.value("vip_exp", json()));
    auto money = serverRows::integer(data.value("true_money", json()));
    auto level = vipLevelOf(data.value("vip_level", json()));
    // Unlike in VipInfoReply, the experience is required here; a missing value rejects the reply
    // and does not reset the stored one to 0.
    if (!exp || !money || !level || *exp < 0 || *money < 0) return std::nullopt;
    return RechargeResultReply{*exp, *money, *level};
}

void requestVipInfo(HttpCallback callback) {
    request::post(kVipInfo, std::move(callback), gameRequest::withUserId({}));
}

bool processVipInfo(const std::string& reply) {
    auto r = request::acceptedAs<VipInfoReply>(kVipInfo, reply);
    if (!r) return false;
    // Reached only with a complete reply, so experience, level and purchases always change
    // together.
    g.vipExp = r->vipExp;
    player::setVipLvl(r->vipLevel);
    g.charges = std::move(r->charges);
    return true;
}

void requestGetRechargeOrder(HttpCallback callback, int tierId) {
    request::post(kOrder, std::move(callback),
                  {{"game_id", conf.gameId}, {"partner_id", conf.partnerId}, {"charge_level", tierId}});
}

std::optional<std::string> processRechargeOrder(const std::string& reply) {
    auto r = request::acceptedAs<RechargeOrderReply>(kOrder, reply);
    if (!r) return std::nullopt;
    return r->orderId;
}

void requestGetRechargeResult(HttpCallback callback) { request::post(kResult, std::move(callback)); }

bool processRechargeResult(const std::string& reply) {
    auto r = request::acceptedAs<RechargeResultReply>(kResult, reply);
    if (!r) return false;
    // This reply carries no purchase list, so getChargeCount keeps its earlier numbers until the
    // next processVipInfo.
    g.vipExp = r->vipExp;
    player::setMoney(r->trueMoney);
    player::setVipLvl(r->vipLevel);
    return true;
}

std::optional<std::string> channelPayText(const std::string& orderId, std::int64_t serverId, int tierId) {
    auto row = DB_recharge::getDataById(tierId);
    if (!row) return std::nullopt;
    auto fen = (*row)[DB_recharge::col::recharge_amount].toNumber();
    auto gold = (*row)[DB_recharge::col::get_gold].toNumber();
    std::string name = (*row)[DB_recharge::col::name].toText();
    // Without a numeric price or diamond amount there is no text, and so no payment.
    if (!fen || !gold) return std::nullopt;
    std::string fields[] = {orderId,
                            std::to_string(serverId),
                            std::to_string(tierId),
                            yuanText(std::int64_t(*fen)),
                            std::to_string(std::int64_t(*gold)),
                            name};
    // The name is free table text, so it is the field to watch for a separator; one there yields
    // none.
    return joinedPayText(fields);
}

void chargeTier(int tierId) {
    // Checked before ordering, so an unknown tier never creates an order on the server.
    if (!DB_recharge::getDataById(tierId)) return;
    // The tier is copied into the callback, which needs it after this function has returned.
    requestGetRechargeOrder(
        [tierId](const std::string& reply) {
            auto orderId = processRechargeOrder(reply);
            if (!orderId) return;
            TargetPlatform target = platform::getTargetPlatform();
            bool ios = target == TargetPlatform::IPhone || target == TargetPlatform::IPad;
            auto& sdk = CAppSdkManager::getInstance();
            // Desktop has no channel payment: the order is made, the push poll is sped up, and the
            // flow ends here.
            if (target == TargetPlatform::Desktop) {
                netmgr::setPushTime(kFastPushSeconds);
                return;
            }
            if (ios && conf.gameId == g_Game_ID_AppStore) {
                // This payment takes just order and tier, for example "A1|3" for order A1 and tier
                // 3, while channelPayText builds six fields.
                std::string fields[] = {*orderId, std::to_string(tierId)};
                auto text = joinedPayText(fields);
                if (!text) return;
                sdk.doSdkPay(*text);
                // The handler is read when the order reply arrives, so one set after the tier was
                // chosen still applies.
                sdk.RegisterAppStorePurchase(g_purchaseHandler);
                return;
            }
            // Past the app-store case, a single game id pays, and only on Android or iOS; other
            // builds stop here with the order made but no payment started.
            if (conf.gameId != g_Game_ID_Velmora || (target != TargetPlatform::Android && !ios)) return;
            auto text = channelPayText(*orderId, netmgr::getSelectServerInfo().select_ServerId, tierId);
            if (!text) return;
            // Set after the text is known to be good, so a refused text leaves the push interval
            // unchanged. Android keeps its normal interval.
            if (ios) netmgr::setPushTime(kFastPushSeconds);
            sdk.doSdkPay(*text);
        },
        tierId);
}

void setAppStorePurchaseHandler(std::function<void(int code)> handler) { g_purchaseHandler = std::move(handler); }

}  // namespace vipMgr
