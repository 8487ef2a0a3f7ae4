// The game server's tasks: each character's current task of the eight main chains and its daily
// tasks of the game day, kept in the store (schema feature "tasks"), and the requests 140001 to 140003.
// Main progress is worked out from the character's own state (stages, heroes, equipment, level, arena
// fights); daily progress is counted from what the other features report once they applied a request.
// A claim is checked against that state, never against what the client says.
//
// Tables:
//   task_main (character_id, type, task_id): the current task of a chain; task_id 0 once it has ended.
//   task_counts (character_id, day, task_id, count, claimed): a daily task's count and claim of one game
//         day; day -1 holds the lifetime arena fights of the arena chain.
//   task_month_cards (character_id, task_id, last_day): the month card behind daily task 11 or 12 and
//         the last game day it pays.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::tasks {

bool migrate(Store& store, std::string& error);
const Feature& feature();
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

// What another feature reports once the server applied its request (within the caller's transaction):
// a daily task id (g_DailyTask_Type_) counted n times for today's game day (an arena fight also counts
// for the arena chain).
void report(Store& store, const std::string& characterId, int dailyId, std::int64_t n, std::int64_t now);
// A month card (daily task 11 or 12) bought: it pays from today for that many game days.
void grantMonthCard(Store& store, const std::string& characterId, int dailyId, std::int64_t days, std::int64_t now);

}  // namespace standin::tasks
