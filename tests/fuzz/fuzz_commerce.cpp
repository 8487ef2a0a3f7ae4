// The commerce replies (VIP information, recharge order and result, summon information and draw, shop
// goods, purchase, exchange counts and gains), read at the boundary. Invariants: a reply that reads
// has no negative count, experience, currency or gain, an order id that is not empty, and drawn entries
// of kind 0 or 1 only.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "game/common/log.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/shopManager.h"
#include "game/mgr/vipManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    nlohmann::json reply = nlohmann::json::parse(fuzz::text(data, size), nullptr, false);
    if (reply.is_discarded()) return 0;

    if (auto r = vipMgr::VipInfoReply::read(reply)) {
        FUZZ_CHECK(r->vipExp >= 0 && r->vipLevel >= 0);
        for (const auto& c : r->charges) FUZZ_CHECK(c.charge_count >= 0);
    }
    if (auto r = vipMgr::RechargeOrderReply::read(reply)) FUZZ_CHECK(!r->orderId.empty());
    if (auto r = vipMgr::RechargeResultReply::read(reply))
        FUZZ_CHECK(r->vipExp >= 0 && r->trueMoney >= 0 && r->vipLevel >= 0);
    if (auto r = activityMgr::SummonInfoReply::read(reply))
        FUZZ_CHECK(r->info.freeSummonCount >= 0 && r->info.summonNormalTime >= 0 && r->info.summonNiceTime >= 0);
    if (auto r = activityMgr::DoSummonReply::read(reply)) {
        FUZZ_CHECK(r->money >= 0 && r->trueMoney >= 0);
        for (const auto& e : r->got) FUZZ_CHECK(e.kind == 0 || e.kind == 1);
    }
    shopMgr::GoodsListReply::read(reply);
    shopMgr::ShoppingReply::read(reply);
    if (auto r = shopMgr::ExchangeInfoReply::read(reply))
        for (const auto& c : r->counts) FUZZ_CHECK(c.count >= 0);
    for (const char* key : {"money_get", "energy_get"})
        if (auto r = shopMgr::ExchangeGainReply::read(reply, key)) FUZZ_CHECK(r->gain >= 0);
    return 0;
}
