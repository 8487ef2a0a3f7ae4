// The game server's family requests. This server keeps no families yet: every character belongs to
// none, so the family information (310005) answers 500, the code of a character without a family.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::family {

// The feature: its tables and the requests it answers.
const Feature& feature();
// Answers one request of the character (the caller holds the store's lock).
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

}  // namespace standin::family
