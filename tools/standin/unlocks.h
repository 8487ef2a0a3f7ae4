// The account levels at which functions open, from the unlock table the client gates its menus by: a
// request of a function that is still locked for the character is refused before its handler.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace standin::unlocks {

// The unlock table's level of a function (0 when the table has no row for it).
std::int64_t level(std::int64_t functionId);
// The function the request needs that the level has not opened yet; 0 when none.
std::int64_t lockedFunction(int code, const nlohmann::json& body, std::int64_t characterLevel);

}  // namespace standin::unlocks
