// The server's positional rows, checked at the boundary. Ids and counts arrive as JSON numbers or as
// their decimal text; both are turned into integers here, once. A row that does not fit its shape is
// skipped with a log line naming the list and the row's place, never indexed blindly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/fellow.h"
#include "game/data/cellEncodings.h"

namespace serverRows {

// A whole JSON number or a text in canonical decimal form ("101", "-3"); none for anything else.
std::optional<std::int64_t> integer(const nlohmann::json& v);
// integer of obj[key], or def when the key is absent or the value is no integer.
std::int64_t field(const nlohmann::json& obj, const char* key, std::int64_t def = 0);
// A text: a JSON string as it is, a whole number in decimal; none for anything else.
std::optional<std::string> text(const nlohmann::json& v);

// Whether a whole number fits an int (levels, grades, states).
bool fitsInt(std::int64_t v);
// The list member of a reply object: the list itself, an empty list when the key is absent or null,
// none when it holds anything else (a reply of the wrong shape).
const nlohmann::json* listMember(const nlohmann::json& obj, const char* key);

// Whether list is a list; anything else but null is logged with the list's name.
bool isList(const nlohmann::json& list, const char* what);
// Logs a row that does not fit: the list's name, the row's place (from 1) and the row.
void skipped(const char* what, std::size_t index, const nlohmann::json& row);

// The row reader: the rows of list that read (read gives an optional row), in order; a row that does
// not fit is skipped and logged with the list's name and its place.
template <class Read>
auto rows(const nlohmann::json& list, const char* what, Read read) {
    using Row = typename std::invoke_result_t<Read, const nlohmann::json&>::value_type;
    std::vector<Row> out;
    if (!isList(list, what)) return out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto r = read(list[i]))
            out.push_back(std::move(*r));
        else
            skipped(what, i, list[i]);
    }
    return out;
}

// A positional row read cell by cell, for the readers of rows of mixed cells:
//
//     serverRows::Cells c(row, 4);
//     FamilyApplierRecord r{c.integer(0), c.text(1), c.small(2), c.integer(3)};
//     if (!c.fits()) return std::nullopt;
//
// The row fits when it is a list of at least `width` cells and every cell read has its type; a cell
// read from a row that does not fit, or one of the wrong type, gives 0 or "" and makes the row not fit.
class Cells {
public:
    Cells(const nlohmann::json& row, std::size_t width);
    Cells(nlohmann::json&& row, std::size_t width) = delete;  // reads the row in place: it must outlive the reader
    // A whole number (JSON number or canonical decimal text).
    std::int64_t integer(std::size_t i);
    // A whole number within int.
    int small(std::size_t i);
    // A whole number from lo to hi.
    std::int64_t within(std::size_t i, std::int64_t lo, std::int64_t hi);
    // A text (a whole number reads as its decimal text).
    std::string text(std::size_t i);
    // The cell itself (null when the row does not fit or is shorter).
    const nlohmann::json& cell(std::size_t i) const;
    // Whether the row and every cell read so far fit.
    bool fits() const { return fits_; }
    // Marks the row as not fitting (a reader's own check on a cell failed).
    void reject() { fits_ = false; }

private:
    const nlohmann::json& row_;
    bool fits_;
};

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

// One reward row [kind, id, count] (what a draw or a box gave): kind 0 an item, 1 a hero; a row of
// any other kind is logged and skipped like a row that does not fit.
std::optional<RewardEntry> rewardRow(const nlohmann::json& row);
std::vector<RewardEntry> rewardRows(const nlohmann::json& list, const char* what);

// One game server of the server list: [id, name, address, port, state]; the port is kept as text.
struct GameServerRow {
    std::int64_t id = 0;
    std::string name, ip, port;
    int state = 0;
};
std::optional<GameServerRow> gameServerRow(const nlohmann::json& row);
// One of the account's characters: [server id, character id, name, head (DB_head id), level].
struct CharacterServerRow {
    std::int64_t serverId = 0;
    std::int64_t characterId = 0;
    std::string name;
    std::int64_t head = 0;
    int level = 0;
};
std::optional<CharacterServerRow> characterRow(const nlohmann::json& row);

// Rows of whole numbers of one length: equip_list [slot, level], dungeon_list [chapter type, section],
// money_list [kind, amount].
std::vector<std::vector<std::int64_t>> integerRows(const nlohmann::json& list, std::size_t width, const char* what);
// A list of ids (team_list, partner_list); an entry that is no id is skipped and logged.
std::vector<std::int64_t> idList(const nlohmann::json& list, const char* what);

}  // namespace serverRows
