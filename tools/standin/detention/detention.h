// The game server's detention house: each character's run of the day on two floors of rooms, kept in
// the store (schema feature "detention"), and the requests 260001 to 260005. A room's enemy is chosen
// here, once, from the robot table by the character's level, floor and room, and keeps its fallen; the
// client says only which room it fought, who fought, who fell on each side and whether it won, and all
// of it is checked against the stored state.
//
// Tables:
//   detention_state   (character_id, day, times, dead): the local date of the run, the resets used that
//                     day and the character's fallen heroes ("101,102")
//   detention_floors  (character_id, floor, room_id, reward_id, careers): rooms cleared, chests opened
//                     and the heroes that fought on the floor
//   detention_enemies (character_id, floor, room_id, monsters, dead, fight_value): the enemy of a room
//                     once asked for, its monster ids in seat order and the ones fallen so far
//
// A new day starts a fresh run: no resets used, nobody fallen, every floor at room 0. A reset (as many
// a day as the VIP level's detetion_times, free) does the same within the day. Rooms go in order: a
// room may be fought when it is the floor's next one and the chest of the one before is open; a won
// room leaves a chest that pays the room's `reward` currency and `money` times the character's level
// in banknotes.
//
// Refusals, nothing changed: 106 the house is still locked at the character's level, 401 a room that
// is not the floor's next one (or whose enemy was never asked for), 400 a line-up of heroes not owned,
// fallen, used on the other floor, repeated or more than six, 102 fallen fighters who did not fight or
// a win with enemies still standing, 402 a chest that is not waiting, 222 no reset left today.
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

namespace standin::detention {

bool migrate(Store& store, std::string& error);
// The feature: its tables and the requests it answers.
const Feature& feature();
// Answers one request of the character (the caller holds the store's lock).
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

}  // namespace standin::detention
