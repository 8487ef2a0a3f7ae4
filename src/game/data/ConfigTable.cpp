#include "game/data/ConfigTable.h"

#include <algorithm>
#include <numeric>

#include <simdjson.h>

#include "game/common/log.h"

namespace tables {

namespace dom = simdjson::dom;

namespace {

// One cell from the file: numbers, texts and null map to their cells; an array of texts is a list cell.
bool readCell(dom::element v, Cell& out, std::string& error) {
    switch (v.type()) {
        case dom::element_type::INT64: out = Cell(v.get_int64().value_unsafe()); return true;
        case dom::element_type::UINT64: out = Cell(v.get_uint64().value_unsafe()); return true;
        case dom::element_type::DOUBLE: out = Cell(v.get_double().value_unsafe()); return true;
        case dom::element_type::STRING: out = Cell(v.get_string().value_unsafe()); return true;
        case dom::element_type::NULL_VALUE: out = Cell(); return true;
        case dom::element_type::ARRAY: {
            Cell::List list;
            dom::array arr;
            if (v.get_array().get(arr)) return (error = "bad list cell", false);
            for (auto item : arr) {
                if (item.type() != dom::element_type::STRING) return (error = "list cell entry is not a text", false);
                list.emplace_back(item.get_string().value_unsafe());
            }
            out = Cell(std::move(list));
            return true;
        }
        default: return (error = "cell is neither number, text, null nor list of texts", false);
    }
}

}  // namespace

ConfigTable::ConfigTable(std::string moduleName, std::string dataName)
    : TableModule(moduleName, moduleName), dataName_(std::move(dataName)) {}

bool ConfigTable::parseFile(const std::string& fullPath, std::string& error) {
    simdjson::padded_string text;
    if (simdjson::padded_string::load(fullPath).get(text)) return (error = "cannot read the file", false);

    // One parser for the process: tables load on the one game thread, and its buffers are reused.
    static dom::parser parser;
    dom::element root;
    if (parser.parse(text).get(root)) return (error = "not JSON", false);
    if (root.type() != dom::element_type::OBJECT) return (error = "not a JSON object", false);

    std::vector<std::string> keyNames;
    std::vector<std::vector<Cell>> rawRows;
    dom::array keyArr, rowArr;
    bool haveKeys = !root["keys"].get_array().get(keyArr);
    bool haveRows = !root["rows"].get_array().get(rowArr);
    if (haveKeys)
        for (auto k : keyArr) {
            if (k.type() != dom::element_type::STRING) return (error = "a column name is not a text", false);
            keyNames.emplace_back(k.get_string().value_unsafe());
        }
    if (haveRows) {
        rawRows.reserve(rowArr.size());
        for (auto r : rowArr) {
            const std::string where = " in row " + std::to_string(rawRows.size() + 1);
            if (r.type() != dom::element_type::ARRAY) return (error = "not a list" + where, false);
            dom::array cells;
            if (r.get_array().get(cells)) return (error = "not a list" + where, false);
            std::vector<Cell> row;
            row.reserve(cells.size());
            for (auto c : cells) {
                Cell cell;
                if (!readCell(c, cell, error)) return (error += where, false);
                row.push_back(std::move(cell));
            }
            rawRows.push_back(std::move(row));
        }
    }
    if (!haveKeys || !haveRows) return (error = "\"keys\" or \"rows\" missing", false);
    if (keyNames.empty() || keyNames.front() != "id") return (error = "column 1 is not \"id\"", false);

    auto keys = std::make_shared<const TableKeys>(std::move(keyNames));
    const std::size_t width = keys->names().size();
    std::vector<std::pair<std::int64_t, RowPtr>> byId;
    byId.reserve(rawRows.size());
    for (std::size_t i = 0; i < rawRows.size(); ++i) {
        auto& cells = rawRows[i];
        std::optional<std::int64_t> id;
        if (!cells.empty() && cells.front().isNumber()) id = wholeNumber(cells.front().number());
        if (!id) {
            Log::warn("config table " + name() + ": row " + std::to_string(i + 1) + " has no whole-number id; skipped");
            continue;
        }
        if (cells.size() != width)
            Log::warn("config table " + name() + ": row id " + std::to_string(*id) + " has " + std::to_string(cells.size()) +
                      " cells for " + std::to_string(width) + " columns");
        byId.emplace_back(*id, std::make_shared<const ConfigTableRow>(keys, std::move(cells)));
    }
    std::stable_sort(byId.begin(), byId.end(), [](auto& a, auto& b) { return a.first < b.first; });

    RowList rows;
    std::vector<std::int64_t> ids;
    rows.reserve(byId.size());
    ids.reserve(byId.size());
    for (auto& [id, row] : byId) {
        if (!ids.empty() && ids.back() == id) {
            Log::warn("config table " + name() + ": id " + std::to_string(id) + " appears twice; the first row is kept");
            continue;
        }
        ids.push_back(id);
        rows.push_back(std::move(row));
    }

    keys_ = std::move(keys);
    rows_ = std::move(rows);
    ids_ = std::move(ids);
    dense_.clear();
    sparse_.clear();
    minId_ = ids_.empty() ? 0 : ids_.front();
    const std::int64_t span = ids_.empty() ? 0 : ids_.back() - ids_.front() + 1;
    if (span <= 32 * static_cast<std::int64_t>(ids_.size()) + 1024) {
        dense_.assign(static_cast<std::size_t>(span), 0);
        for (std::size_t i = 0; i < ids_.size(); ++i) dense_[static_cast<std::size_t>(ids_[i] - minId_)] = static_cast<std::uint32_t>(i + 1);
    } else {
        sparse_.reserve(ids_.size());
        for (std::size_t i = 0; i < ids_.size(); ++i) sparse_.emplace(ids_[i], static_cast<std::uint32_t>(i + 1));
    }
    return true;
}

void ConfigTable::clearData() {
    keys_.reset();
    rows_.clear();
    ids_.clear();
    dense_.clear();
    sparse_.clear();
}

RowPtr ConfigTable::getDataById(const Cell& id) {
    ensureLoaded();
    std::optional<std::int64_t> key;
    if (id.isNumber())
        key = wholeNumber(id.number());
    else if (id.isText())
        key = parseCanonicalInteger(id.text());
    if (!key || ids_.empty()) return nullptr;
    std::uint32_t slot = 0;
    if (!dense_.empty()) {
        std::int64_t i = *key - minId_;
        if (i < 0 || i >= static_cast<std::int64_t>(dense_.size())) return nullptr;
        slot = dense_[static_cast<std::size_t>(i)];
    } else if (auto it = sparse_.find(*key); it != sparse_.end()) {
        slot = it->second;
    }
    return slot ? rows_[slot - 1] : nullptr;
}

RowList ConfigTable::getArrDataByField(std::string_view column, const Cell& value) {
    ensureLoaded();
    RowList out;
    if (!keys_) return out;
    std::size_t col = 0;
    if (auto found = keys_->find(column)) {
        col = *found;
    } else {
        Log::warn("config table " + name() + ": getArrDataByField on \"" + std::string(column) +
                  "\", which is no column; comparing the id column");
    }
    for (auto& row : rows_)
        if (row->cells()[col] == value) out.push_back(row);
    return out;
}

std::size_t ConfigTable::getdatalen() {
    ensureLoaded();
    return rows_.size();
}

std::vector<std::string> ConfigTable::keys() {
    ensureLoaded();
    return keys_ ? keys_->names() : std::vector<std::string>{};
}

RowList ConfigTable::rows() {
    ensureLoaded();
    return rows_;
}

}  // namespace tables
