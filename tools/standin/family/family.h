// The game server's families, kept per game server in the store (schema feature "family"):
//
//   family_families (family_id, server_id, name, icon_id, level, exp, notice)
//   family_members  (character_id, family_id, title, contribution): a character is in one family at most
//   family_applications (character_id, family_id, applied): pending applications
//   family_days     (character_id, day, devotes, rewards): today's donations and welfare claims
//   family_quits    (character_id, exit_time): when the character last left a family of its own will
//   family_seen     (character_id, seen): the character's last family request
//
// Every cost, limit and title rule is worked out here from the tables (DB_corps_*) and the stored
// state; a request that breaks one is refused with its code (500 to 517 and the shortage codes) and
// changes nothing. A member's last login is the latest of its creation, its strength resume and its
// family requests; it counts as online within ten minutes of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::family {

// The family a character belongs to; none when it is in none.
std::optional<std::int64_t> familyOf(Store& store, const std::string& characterId);
// The level of the family a character belongs to; none when it is in none.
std::optional<std::int64_t> familyLevelOf(Store& store, const std::string& characterId);

// A family of the server's family board: higher level first, then the larger contribution of its members.
struct Standing {
    std::int64_t id = 0, level = 0, contribution = 0;
    std::string name;
};
std::vector<Standing> board(Store& store, int serverId);

// The feature: its tables and the requests it answers.
const Feature& feature();
bool migrate(Store& store, std::string& error);
// Answers one request of the character on that game server (the caller holds the store's lock).
nlohmann::json handle(int code, Store& store, int serverId, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

}  // namespace standin::family
