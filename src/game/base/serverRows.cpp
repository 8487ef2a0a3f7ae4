/*
 * Turns loosely typed JSON into typed rows: single values are read first, then rows are built from
 * them, then lists from the rows. A reader that meets a value it cannot take returns nullopt, and
 * a row is refused whole rather than half filled. The list readers written out here log a refused
 * row, leave it out and go on with the next. Cells is the other way to read a row: it gives plain
 * values and remembers in one flag whether everything so far has fitted.
 */
#include "game/base/serverRows.h"

#include <cmath>
#include <limits>

#include "game/common/log.h"
#include "game/common/rewardKind.h"
#include "game/data/Cell.h"

namespace serverRows {

using nlohmann::json;

// Floats and strings count as integers when the tables helpers accept them; null, booleans, arrays
// and objects give nullopt.
std::optional<std::int64_t> integer(const json& v) {
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return std::int64_t(u);
    }
    if (v.is_number_float()) return tables::wholeNumber(v.get<double>());
    if (v.is_string()) return tables::parseCanonicalInteger(v.get_ref<const std::string&>());
    return std::nullopt;
}

// A missing key and an unreadable value both give def, so a caller cannot tell them apart.
std::int64_t field(const json& obj, const char* key, std::int64_t def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    return integer(*it).value_or(def);
}

// A number becomes its decimal digits, so 8080 and "8080" both read as "8080".
std::optional<std::string> text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (auto n = integer(v)) return std::to_string(*n);
    return std::nullopt;
}

// Null is taken as an absent list and passes without a warning; any other non-array is logged.
bool isList(const json& list, const char* what) {
    if (list.is_array()) return true;
    if (!list.is_null()) Log::warn("%s: not a list", what);
    return false;
}

// The index counts from 0 but the log from 1. The replace handler matters because dump would
// otherwise throw on text that is not valid UTF-8.
void skipped(const char* what, std::size_t index, const json& row) {
    Log::warn("%s: row %d skipped, it does not fit: %s", what, std::int64_t(index + 1),
              row.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 200));
}

bool fitsInt(std::int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// Three outcomes: null for a wrong shape, a shared empty array for a missing or null member,
// otherwise a pointer into obj, which lasts only as long as that member does.
const json* listMember(const json& obj, const char* key) {
    static const json kEmpty = json::array();
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return &kEmpty;
    return it->is_array() ? &*it : nullptr;
}

namespace {

// The width must match exactly, unlike in Cells, where longer rows fit; one unreadable cell
// refuses the row.
std::optional<std::vector<std::int64_t>> integers(const json& row, std::size_t width) {
    if (!row.is_array() || row.size() != width) return std::nullopt;
    std::vector<std::int64_t> out;
    out.reserve(width);
    for (const auto& v : row) {
        auto n = integer(v);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

const json& emptyArray() {
    static const json a = json::array();
    return a;
}
}  // namespace

Cells::Cells(const json& row, std::size_t width) : row_(row), fits_(row.is_array() && row.size() >= width) {}

// Past the end this gives a null value, which then fails to read as a number or text and so clears
// the flag.
const json& Cells::cell(std::size_t i) const {
    static const json kNull;
    return row_.is_array() && i < row_.size() ? row_[i] : kNull;
}

// The flag is never set again here, so after one failure each later read gives 0 too. Clearing it
// before the return also keeps an empty n from being dereferenced.
std::int64_t Cells::integer(std::size_t i) {
    auto n = serverRows::integer(cell(i));
    if (!n) fits_ = false;
    return fits_ ? *n : 0;
}

int Cells::small(std::size_t i) {
    return int(within(i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// With limits 1 to 6, a cell of 7 clears the flag and gives 0. Since 0 can also be a real value,
// only the flag tells the two apart.
std::int64_t Cells::within(std::size_t i, std::int64_t lo, std::int64_t hi) {
    std::int64_t n = integer(i);
    if (n < lo || n > hi) fits_ = false;
    return fits_ ? n : 0;
}

std::string Cells::text(std::size_t i) {
    auto t = serverRows::text(cell(i));
    if (!t) fits_ = false;
    return fits_ ? std::move(*t) : std::string();
}

// The first five cells are required. Skills and equipment may be missing or null, which means
// none, but one bad entry in either refuses the whole row.
std::optional<FellowServerRow> fellowRow(const json& row) {
    if (!row.is_array() || row.size() < 5) return std::nullopt;
    FellowServerRow r;
    auto id = integer(row[0]), star = integer(row[1]), exp = integer(row[2]), lv = integer(row[3]),
         evo = integer(row[4]);
    // The ranges are checked before the casts to int below, which could otherwise change the
    // value; the career id and exp stay 64-bit.
    if (!id || !star || !exp || !lv || !evo || !fitsInt(*star) || !fitsInt(*lv) || !fitsInt(*evo)) return std::nullopt;
    r.careerId = *id;
    r.star = int(*star);
    r.exp = *exp;
    r.level = int(*lv);
    r.evoLevel = int(*evo);
    // Both branches are references to const json, so the list is not copied.
    const json& skills = row.size() > 5 && !row[5].is_null() ? row[5] : emptyArray();
    const json& equips = row.size() > 6 && !row[6].is_null() ? row[6] : emptyArray();
    if (!skills.is_array() || !equips.is_array()) return std::nullopt;
    for (const auto& s : skills) {
        auto v = integers(s, 2);
        if (!v || !fitsInt((*v)[0]) || !fitsInt((*v)[1])) return std::nullopt;
        r.skills.push_back({int((*v)[0]), int((*v)[1])});
    }
    for (const auto& e : equips) {
        auto v = integers(e, 3);
        // The first number must be 1 to 6: an entry [7, 10, 1] loses the whole row, not just that
        // entry.
        if (!v || (*v)[0] < 1 || (*v)[0] > 6 || !fitsInt((*v)[1]) || !fitsInt((*v)[2])) return std::nullopt;
        r.equipment.push_back({int((*v)[0]), int((*v)[1]), int((*v)[2])});
    }
    return r;
}

std::vector<FellowServerRow> fellowRows(const json& list, const char* what) { return rows(list, what, fellowRow); }

std::optional<ItemServerRow> itemRow(const json& row) {
    auto v = integers(row, 3);
    if (!v) return std::nullopt;
    return ItemServerRow{(*v)[0], (*v)[1], (*v)[2]};
}

std::vector<ItemServerRow> itemRows(const json& list, const char* what) { return rows(list, what, itemRow); }

std::optional<RewardEntry> rewardRow(const json& row) {
    auto v = integers(row, 3);
    // The kind is checked along with the shape, so a row of three good integers is still refused
    // when rewardKind::of does not know its first.
    if (!v || !rewardKind::of((*v)[0], "reward row")) return std::nullopt;
    return RewardEntry{int((*v)[0]), (*v)[1], (*v)[2]};
}

std::vector<RewardEntry> rewardRows(const json& list, const char* what) { return rows(list, what, rewardRow); }

// Cells after the fifth are ignored. The port stays text, whether it came as a number or a string.
std::optional<GameServerRow> gameServerRow(const json& row) {
    if (!row.is_array() || row.size() < 5) return std::nullopt;
    auto id = integer(row[0]), state = integer(row[4]);
    auto name = text(row[1]), ip = text(row[2]), port = text(row[3]);
    if (!id || !state || !name || !ip || !port || !fitsInt(*state)) return std::nullopt;
    return GameServerRow{*id, std::move(*name), std::move(*ip), std::move(*port), int(*state)};
}

std::optional<CharacterServerRow> characterRow(const json& row) {
    if (!row.is_array() || row.size() < 5) return std::nullopt;
    auto server = integer(row[0]), id = integer(row[1]), head = integer(row[3]), level = integer(row[4]);
    auto name = text(row[2]);
    // Only the level must fit an int; the other numbers are kept at 64 bits.
    if (!server || !id || !name || !head || !level || !fitsInt(*level)) return std::nullopt;
    return CharacterServerRow{*server, *id, std::move(*name), *head, int(*level)};
}

// Refused rows leave no gap, so a position in the result need not match the one in the list.
std::vector<std::vector<std::int64_t>> integerRows(const json& list, std::size_t width, const char* what) {
    std::vector<std::vector<std::int64_t>> out;
    if (!list.is_array()) {
        if (!list.is_null()) Log::warn("%s: not a list", what);
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto r = integers(list[i], width))
            out.push_back(std::move(*r));
        else
            skipped(what, i, list[i]);
    }
    return out;
}

// Order and duplicates are kept: [3, null, 5] gives 3 and 5, and logs row 2 as skipped.
std::vector<std::int64_t> idList(const json& list, const char* what) {
    std::vector<std::int64_t> out;
    if (!list.is_array()) {
        if (!list.is_null()) Log::warn("%s: not a list", what);
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto n = integer(list[i]))
            out.push_back(*n);
        else
            skipped(what, i, list[i]);
    }
    return out;
}

}  // namespace serverRows
