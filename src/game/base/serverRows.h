// The server's positional rows, checked at the boundary. Ids and counts arrive as JSON numbers or as
// their decimal text; both are turned into integers here, once. A row that does not fit its shape is
// skipped with a log line naming the list and the row's place, never indexed blindly.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/fellow.h"

namespace serverRows {

// A whole JSON number or a text in canonical decimal form ("101", "-3"); none for anything else.
std::optional<std::int64_t> integer(const nlohmann::json& v);
// integer of obj[key], or def when the key is absent or the value is no integer.
std::int64_t field(const nlohmann::json& obj, const char* key, std::int64_t def = 0);

// One owned hero: [career id, star, experience, level, evolution, skills, equipment].
struct FellowServerRow {
    std::int64_t careerId = 0;
    int star = 0;
    std::int64_t exp = 0;
    int level = 0;
    int evoLevel = 0;
    std::vector<fellow::SkillRow> skills;     // [position, level]
    std::vector<fellow::EquipRow> equipment;  // [slot 1..6, enhance level, evolution level]
};
std::optional<FellowServerRow> fellowRow(const nlohmann::json& row);
std::vector<FellowServerRow> fellowRows(const nlohmann::json& list, const char* what);

// One bag entry: [bag position, item id, count].
struct ItemServerRow {
    std::int64_t pos = 0;
    std::int64_t itemId = 0;
    std::int64_t count = 0;
};
std::optional<ItemServerRow> itemRow(const nlohmann::json& row);
std::vector<ItemServerRow> itemRows(const nlohmann::json& list, const char* what);

// Rows of whole numbers of one length: equip_list [slot, level], dungeon_list [chapter type, section],
// money_list [kind, amount].
std::vector<std::vector<std::int64_t>> integerRows(const nlohmann::json& list, std::size_t width, const char* what);
// A list of ids (team_list, partner_list); an entry that is no id is skipped and logged.
std::vector<std::int64_t> idList(const nlohmann::json& list, const char* what);

}  // namespace serverRows
