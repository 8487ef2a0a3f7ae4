// The game server's main-screen requests: the notification tips (110006), the push poll (250001), the
// marquee schedule (240002), the coffee claim (230004) and the family emblem (310012), computed from
// state kept per character in the store (schema feature "home") and, for the banknotes, from the
// heroes' account.
//
// Tables:
//   home_state   (character_id, first_recharge, coffee_claimed_at, summon_normal_at and summon_nice_at
//                 (unused: the summons keep their own), arena_fight_at (unused: the arena keeps its own),
//                 checkin_day): what the tips are
//                 worked out from; times in Unix seconds
//                 (0 never), checkin_day the local date of the last check-in ("" never)
//   home_notices (character_id, type): notices waiting for the character's next push poll
//   home_marquee (id, start_time, repeats, interval, text): the server-wide announcements
//
// 310012, the family emblem: refused as for a player without a family (this server keeps none).
//
// The coffee: every full hour from 8 o'clock (server local time) pays one reward of kCoffeeCoin
// banknotes; a claim collects the hours of the day since the last claim, none twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::home {

inline constexpr std::int64_t kCoffeeCoin = 500;
inline constexpr int kCoffeeFirstHour = 8;
// Announcements whose last showing lies further back than this are no longer sent.
inline constexpr std::int64_t kMarqueeKeepSeconds = 600;

bool migrate(Store& store, std::string& error);
// The feature: its tables and the requests it answers.
const Feature& feature();
// Answers one request of the character (the caller holds the store's lock).
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

// A new announcement, and a marquee notice for every character the server knows. False when the row
// is refused (a negative count or interval, an empty text).
bool announce(Store& store, std::int64_t start, std::int64_t repeats, std::int64_t interval, const std::string& text);
// A recharge made: the first-recharge reward becomes claimable unless it was claimed.
void markRecharged(Store& store, const std::string& characterId);
// A notice waiting for the character's next poll (1 mail, 2 marquee, 3 recharge, 4 friend, 5 family).
void notify(Store& store, const std::string& characterId, int type);

}  // namespace standin::home
