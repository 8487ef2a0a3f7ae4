// The game server's activities: the time table (270003), the monthly check-in and the login reward
// (220001 to 220004), the first-recharge claim (270002), the recharge rewards (270004, 270005), the VIP
// gift boxes (220005, 220006), the server-opening fund, the all-players welfare and the friend
// invitation (270006 to 270015). Everything is kept per character in the store (schema feature
// "activities") and every claim and price is checked against that state and the server's own tables:
// the client's `cost` must be the table's price, and a claim must be earned.
//
// Tables:
//   act_days (character_id, checkin_month, checkin_bits, login_days, login_last_day, login_bits): the
//         check-in month (year x 100 + month of the game day) with its claimed days, and the login
//         days counted (one per game day the info is asked) with their claimed days.
//   act_state (character_id, vip_boxes, fund_bought, fund_bits, bonus_bits, invite_bits): bought boxes,
//         the fund and the claimed rows of the fund, the welfare and the invitation.
//   act_recharges (character_id, tier, diamonds, at): the confirmed recharges.
//   act_invites (user_id PRIMARY KEY, character_id, inviter_id, at): the one code each account entered.
//
// An invitation code names its character ("Q" and the character id); it may be entered once per
// account, by a character below level 40, and never one of the account's own.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::activities {

inline constexpr int kFundVipLimit = 3;
inline constexpr std::int64_t kFundCost = 1000;
inline constexpr int kInviteLevelLimit = 40;

bool migrate(Store& store, std::string& error);
const Feature& feature();
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

// The time table rows [id, begin, end, windows]: every activity runs; the shop discount (8) from 12:00
// to 13:59 and from 18:00 to 21:59 of the server's day, the others all day.
nlohmann::json timeTable();
// Whether the activity runs now and the server's minute of the day lies in one of its windows.
bool inWindow(int activityId, std::int64_t now);

// A confirmed recharge of a tier (within the caller's transaction): the single and cumulative recharge
// rewards count it.
void recordRecharge(Store& store, const std::string& characterId, int tier, std::int64_t diamonds, std::int64_t now);

// The check-in and login-reward entries of the notification tips: the days that can be claimed.
std::int64_t checkInTipsValue(Store& store, const std::string& characterId, std::int64_t now);
std::int64_t loginTipsValue(Store& store, const std::string& characterId, std::int64_t now);

}  // namespace standin::activities
