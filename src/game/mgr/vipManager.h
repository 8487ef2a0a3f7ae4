// vipMgr: the player's VIP experience and the purchases of each recharge tier as the game server reports
// them, the VIP allowances of DB_vip, and the payment road: a recharge tier becomes an order on the game
// server (190003), handed to the channel's payment where the build has one, and the result is fetched
// whole (190004) once the channel or the recharge-done push says a payment went through. The client never
// decides that an order is paid: the tier, its price and its diamonds are the server's.
//
// Replies are read whole at the boundary; one that does not have its shape changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/http.h"
#include "game/data/tableColumns.h"

// Purchases of one recharge tier.
struct ChargeRecord {
    int charge_level = 0;  // the DB_recharge id of the tier
    int charge_count = 0;
};

namespace vipMgr {

// Loads DB_vip_description, DB_vip and DB_recharge; the state starts empty.
void init();
// The account switch: the next character starts with no experience and no purchases.
void reload();

// The VIP experience (diamonds recharged); none before the first VIP information reply.
std::optional<std::int64_t> getCurVipExp();
// The tiers 1, 2, 3 ... up to the first id without a DB_recharge row, at most 100.
int getDBRechargeLength();
// The DB_vip_description rows counted the same way, at most 99.
int getPriviligeItemCount();
// The cell of the column in DB_vip row level + 1; 0 without a row or a number there.
int getPriviligeCount(const DB_vip::Column& key, int vipLevel);
// The same at the player's VIP level.
int getMyPrivilegeCount(const DB_vip::Column& key);
// How often the tier was bought; 0 when it has no record.
int getChargeCount(int tierId);
const std::vector<ChargeRecord>& getChargeList();

// The replies, read at the boundary from the accepted reply; none when one does not have its shape.
struct VipInfoReply {
    std::int64_t vipExp = 0;  // 0 when absent
    int vipLevel = 0;
    std::vector<ChargeRecord> charges;
    static std::optional<VipInfoReply> read(const nlohmann::json& reply);
};
struct RechargeOrderReply {
    std::string orderId;  // never empty
    static std::optional<RechargeOrderReply> read(const nlohmann::json& reply);
};
struct RechargeResultReply {
    std::int64_t vipExp = 0, trueMoney = 0;
    int vipLevel = 0;
    static std::optional<RechargeResultReply> read(const nlohmann::json& reply);
};

// 190001 with the waiting spinner.
void requestVipInfo(HttpCallback callback);
// Removes the spinner; on an accepted reply of its shape stores the experience, the VIP level and the
// purchases and gives true; otherwise changes nothing and gives false.
bool processVipInfo(const std::string& reply);
// 190003 for a tier, with the waiting spinner.
void requestGetRechargeOrder(HttpCallback callback, int tierId);
// Removes the spinner; the order id of an accepted reply, none (logged) for a refusal or a reply
// without one.
std::optional<std::string> processRechargeOrder(const std::string& reply);
// 190004 with the waiting spinner.
void requestGetRechargeResult(HttpCallback callback);
// Removes the spinner; on an accepted reply of its shape takes the experience, the diamonds and the
// VIP level and gives true. Its caller goes on with the follow-up (mainLayerMgr::rechargeConfirmed).
bool processRechargeResult(const std::string& reply);

// The channel's payment text of an order: order id, server id, tier, price in yuan, diamonds and the
// tier's name joined by "|"; none when the tier has no row or a field holds the separator.
std::optional<std::string> channelPayText(const std::string& orderId, std::int64_t serverId, int tierId);
// The payment of a recharge tier (the recharge screen's tier buttons): the order, then by build the
// channel's payment and the one-second push poll. A tier without a DB_recharge row requests nothing.
void chargeTier(int tierId);
// The handler an app-store purchase reports to, registered anew with each payment (the main-screen
// manager's, which fetches the result).
void setAppStorePurchaseHandler(std::function<void(int code)> handler);

}  // namespace vipMgr
