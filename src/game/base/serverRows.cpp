#include "game/base/serverRows.h"

#include <cmath>
#include <limits>

#include "game/common/log.h"
#include "game/data/Cell.h"

namespace serverRows {

using nlohmann::json;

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

std::int64_t field(const json& obj, const char* key, std::int64_t def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    return integer(*it).value_or(def);
}

namespace {
bool fitsInt(std::int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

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

void skipped(const char* what, std::size_t index, const json& row) {
    Log::warn("%s: row %d skipped, it does not fit: %s", what, std::int64_t(index + 1),
              row.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 200));
}

const json& emptyArray() {
    static const json a = json::array();
    return a;
}
}  // namespace

std::optional<FellowServerRow> fellowRow(const json& row) {
    if (!row.is_array() || row.size() < 5) return std::nullopt;
    FellowServerRow r;
    auto id = integer(row[0]), star = integer(row[1]), exp = integer(row[2]), lv = integer(row[3]),
         evo = integer(row[4]);
    if (!id || !star || !exp || !lv || !evo || !fitsInt(*star) || !fitsInt(*lv) || !fitsInt(*evo)) return std::nullopt;
    r.careerId = *id;
    r.star = int(*star);
    r.exp = *exp;
    r.level = int(*lv);
    r.evoLevel = int(*evo);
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
        if (!v || (*v)[0] < 1 || (*v)[0] > 6 || !fitsInt((*v)[1]) || !fitsInt((*v)[2])) return std::nullopt;
        r.equipment.push_back({int((*v)[0]), int((*v)[1]), int((*v)[2])});
    }
    return r;
}

std::vector<FellowServerRow> fellowRows(const json& list, const char* what) {
    std::vector<FellowServerRow> out;
    if (!list.is_array()) {
        if (!list.is_null()) Log::warn("%s: not a list", what);
        return out;
    }
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto r = fellowRow(list[i]))
            out.push_back(std::move(*r));
        else
            skipped(what, i, list[i]);
    }
    return out;
}

std::optional<ItemServerRow> itemRow(const json& row) {
    auto v = integers(row, 3);
    if (!v) return std::nullopt;
    return ItemServerRow{(*v)[0], (*v)[1], (*v)[2]};
}

std::vector<ItemServerRow> itemRows(const json& list, const char* what) {
    std::vector<ItemServerRow> out;
    if (!list.is_array()) {
        if (!list.is_null()) Log::warn("%s: not a list", what);
        return out;
    }
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto r = itemRow(list[i]))
            out.push_back(*r);
        else
            skipped(what, i, list[i]);
    }
    return out;
}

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
