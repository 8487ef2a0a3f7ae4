// The game server's leaderboards, computed from what it keeps of its characters (schema feature
// "ranks"), and the requests 300001 to 300003 and 300005:
//   300002 team fight value: every character of the server by heroes::teamPower of its normal team
//   300001 daily arena ranking: the arena ladder's first places as they stood at the day's first ask
//   300003 dungeon stars: every character by the stars of its stages, both difficulties
//   300005 family contribution: the families by level, then by their members' contribution
// Ties go to the higher account level, then to the older character. A board lists its first
// kBoardRows; the own place counts every character of the server (0: never played).
//
// Tables:
//   rank_daily (server_id, day, rows): the day's arena ranking, as its reply rows in JSON
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::ranks {

inline constexpr std::int64_t kBoardRows = 50;

bool migrate(Store& store, std::string& error);
const Feature& feature();
nlohmann::json handle(int code, Store& store, heroes::Character& character, int serverId, const nlohmann::json& body,
                      std::int64_t now);

}  // namespace standin::ranks
