// The game server's arena ladder: each character's place, today's challenges, its cooldown, the
// opponents it was offered and its battle log, kept in the store (schema feature "arena"), and the
// requests 170001, 170003 to 170007.
//
// Tables:
//   arena_players (character_id, server_id, rank, best_rank, fights, day, last_fight)
//                 the place on the server's ladder, the best place reached, the challenges fought on
//                 `day` (local date) and the time of the last one
//   arena_offers  (character_id, slot, rank, rival)  the opponents last offered: a place and the
//                 character holding it ("" for a robot)
//   arena_logs    (id, character_id, win, level, name, icon, fight_time, rank_change)
//
// The ladder: a character enters at place 2000 or below the lowest character of its server; every
// place no character holds is a robot, whose level and monsters come from DB_robot's band of the
// place. Opponents are offered from the places just above (below for place 1): the characters there
// first, the closest first, then robots. A challenge is free for the first five a day, each followed
// by 600 seconds of cooldown; the VIP allowance `arena_times` counts every challenge of the day, and
// those beyond the five cost 50 diamonds each. A win against a better place takes it; a character who
// held it takes the challenger's place. Reaching a better band than ever before pays the diamonds its
// `once_reward` adds. Clearing the cooldown costs 50 diamonds. The client says only whom it fought
// (one of the opponents offered), with which heroes (its own), and whether it won.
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

namespace standin::arena {

bool migrate(Store& store, std::string& error);
// The feature: its tables and the requests it answers.
const Feature& feature();
// Answers one request of the character on its game server (the caller holds the store's lock and
// saves the Character afterwards).
nlohmann::json handle(int code, Store& store, heroes::Character& character, int serverId, const nlohmann::json& body,
                      std::int64_t now);
// The arena's entry of the notification tips: 0 when no free challenge is left today, the last fight
// time while its cooldown runs, 1 when a free challenge is ready.
nlohmann::json tipsValue(Store& store, const std::string& characterId, std::int64_t now);

}  // namespace standin::arena
