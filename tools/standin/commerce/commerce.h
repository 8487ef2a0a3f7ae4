// The game server's commerce: summons (150001, 150002), VIP and recharge orders (190001, 190003,
// 190004), the four shops (200001 to 200003) and the two diamond exchanges (230001 to 230003), kept per
// character in the store (schema feature "commerce").
//
// Tables:
//   commerce_summons   (character_id, normal_at, free_count, nice_at, vip_times, day): the last free
//                      normal and premium draws (Unix seconds, 0 never), the free normal draws of `day`
//                      and the VIP draws made
//   commerce_orders    (order_id, character_id, tier, created, paid): recharge orders; an order not paid
//                      within kOrderLifetime seconds has expired
//   commerce_vip       (character_id, vip_exp): the diamonds recharged so far
//   commerce_charges   (character_id, tier, count, last_paid): purchases of each recharge tier
//   commerce_shops     (character_id, shop_type, day, refreshes): the day and paid refreshes that chose
//                      the shop's goods
//   commerce_goods     (character_id, shop_type, slot, goods_id, bought): the goods on offer
//   commerce_exchanges (character_id, type, day, count): the day's exchanges of each type
//
// Every price is the server's: the draw prices and the free draws from the stored times and counts,
// the normal shop's discount while the sales activity runs, the refresh price, the n-th exchange of the
// day from the exchange tables, the VIP gates; a request naming another `cost` is refused with the
// shortage or wrong-cost code and changes nothing. Daily counts (free draws, exchanges, the shops' goods)
// belong to the game day (fields::gameDay). A paid order (the control endpoint stands in for the
// channel's notice) adds its diamonds and VIP experience, counts the tier for the recharge rewards (and
// a month card's daily task), makes the first recharge claimable and leaves the recharge-done notice
// for the next push poll. Draws and money exchanges count for their daily tasks.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::commerce {

inline constexpr std::int64_t kOrderLifetime = 600;
inline constexpr std::int64_t kNormalDrawCooldown = 600, kPremiumDrawCooldown = 86400;
inline constexpr std::int64_t kFreeNormalDraws = 5;
inline constexpr std::int64_t kShopRefreshPrice = 50;

// The game day of a Unix time as the tables keep it.
std::string tradingDay(std::int64_t unixSeconds);

bool migrate(Store& store, std::string& error);
const Feature& feature();
// Answers one request of the character (the caller holds the store's lock).
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

// The tips values of the two free draws: module 100 the last free normal draw's time, 1 when none was
// made, 0 when today's free normal draws are used up; module 101 the last free premium draw's time, 1
// when none was made.
std::pair<nlohmann::json, nlohmann::json> summonTips(Store& store, const std::string& characterId, std::int64_t now);

// Marks the character's open order paid (the given one, or its latest when orderId is empty) as the
// channel's notice would: false when there is none, or it has expired or was paid already.
bool payOrder(Store& store, const std::string& characterId, const std::string& orderId, std::int64_t now);
// The diamonds the character has recharged so far (its VIP experience).
std::int64_t rechargedDiamonds(Store& store, const std::string& characterId);

}  // namespace standin::commerce
