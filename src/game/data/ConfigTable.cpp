#include "game/data/ConfigTable.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <span>

#include <simdjson.h>

#include "game/common/log.h"
#include "game/data/TextArena.h"

namespace tables {

namespace dom = simdjson::dom;

namespace {

// The texts of the rows as the parser holds them, all in its one string buffer. While the rows are
// read their cells view the texts there; then the stretch of the buffer that holds them all is copied
// into the table's arena at once and the views are moved onto the copy (one copy instead of one per
// text: most cells of the larger tables are texts).
struct ParsedTexts {
    const char* lo = nullptr;  // the stretch [lo, hi) holds every row text
    const char* hi = nullptr;
    std::vector<std::span<std::string_view>> lists;  // the entries of list cells

    std::string_view note(std::string_view text) {
        const char* end = text.data() + text.size();
        if (!lo || text.data() < lo) lo = text.data();
        if (!hi || end > hi) hi = end;
        return text;
    }
    // Copies the stretch into the arena and moves the views of the cells and list entries onto it.
    void moveInto(TextArena& arena, std::vector<Cell>& cells) const {
        if (!lo) return;
        const std::size_t size = static_cast<std::size_t>(hi - lo);
        char* to = arena.bytes(size);
        std::memcpy(to, lo, size);
        for (Cell& c : cells) c.moveView(lo, to);
        for (auto items : lists)
            for (auto& v : items) v = std::string_view(to + (v.data() - lo), v.size());
    }
};

// Reads one cell from the file into out (an empty cell): numbers, texts and null map to their cells; an
// array of texts is a list cell. Texts view the parser's buffer until ParsedTexts::moveInto. Returns
// what is wrong (nullptr when nothing is), so that no text is built for good cells.
const char* readCell(dom::element v, Cell& out, ParsedTexts& texts, TextArena& arena) {
    // Numbers first, in one test of the tape (they are most cells), then texts.
    double number;
    if (!v.get_double().get(number)) {
        out = Cell(number);
        return nullptr;
    }
    std::string_view text;
    if (!v.get_string().get(text)) {
        out = Cell::viewOf(texts.note(text));
        return nullptr;
    }
    switch (v.type()) {
        case dom::element_type::NULL_VALUE: return nullptr;
        case dom::element_type::ARRAY: {
            dom::array arr = v.get_array().value_unsafe();
            std::span<std::string_view> items = arena.views(arr.size());
            std::size_t i = 0;
            for (auto item : arr) {
                if (item.type() != dom::element_type::STRING) return "list cell entry is not a text";
                items[i++] = texts.note(item.get_string().value_unsafe());
            }
            texts.lists.push_back(items);
            out = Cell::viewOf(Cell::Items(items));
            return nullptr;
        }
        default: return "cell is neither number, text, null nor list of texts";
    }
}

constexpr std::int64_t kExactLimit = 9007199254740992;  // 2^53

// The row's id from its first cell: a whole number.
std::optional<std::int64_t> idOf(const Cell& first) {
    if (!first.isNumber()) return std::nullopt;
    return wholeNumber(first.number());
}

std::string pointer(std::size_t row, std::optional<std::size_t> cell = std::nullopt) {
    std::string p = "/rows/" + std::to_string(row);
    if (cell) p += "/" + std::to_string(*cell);
    return p;
}

}  // namespace

ConfigTable::ConfigTable(const std::string& moduleName, std::string dataName)
    : TableModule(moduleName, moduleName), dataName_(std::move(dataName)) {}

bool ConfigTable::parse(const dom::element& root, const std::string& file, std::string& error) {
    if (root.type() != dom::element_type::OBJECT) return (error = "/: not a JSON object", false);
    dom::array keyArr, rowArr;
    if (root["keys"].get_array().get(keyArr)) return (error = "/keys: missing or not a list", false);
    if (root["rows"].get_array().get(rowArr)) return (error = "/rows: missing or not a list", false);

    std::vector<std::string> keyNames;
    keyNames.reserve(keyArr.size());
    for (auto k : keyArr) {
        if (k.type() != dom::element_type::STRING)
            return (error = "/keys/" + std::to_string(keyNames.size()) + ": a column name is not a text", false);
        keyNames.emplace_back(k.get_string().value_unsafe());
    }
    if (keyNames.empty() || keyNames.front() != "id") return (error = "/keys/0: column 1 is not \"id\"", false);

    auto data = std::make_shared<Data>();
    data->keys = std::make_shared<const TableKeys>(std::move(keyNames), file);
    const std::size_t width = data->keys->names().size();
    const std::size_t count = rowArr.size();
    // Room for every row, each of width empty cells, written in place; a skipped row's room is taken
    // by the next one.
    std::vector<Cell>& cells = data->cells;
    cells.resize(count * width);
    std::vector<std::int64_t> ids;
    ids.reserve(count);
    ParsedTexts texts;

    std::size_t r = 0;
    for (auto rowValue : rowArr) {
        const std::size_t rowIndex = r++;
        dom::array row;
        if (rowValue.get_array().get(row)) return (error = pointer(rowIndex) + ": not a list", false);
        Cell* const first = cells.data() + ids.size() * width;
        std::size_t n = 0;
        std::optional<std::int64_t> id;
        for (auto c : row) {
            if (n < width) {
                // The usual id, a plain integer within a double's exact range, is taken as it stands.
                if (n == 0 && c.type() == dom::element_type::INT64) {
                    std::int64_t v = c.get_int64().value_unsafe();
                    if (v >= -kExactLimit && v <= kExactLimit) id = v;
                }
                if (const char* bad = readCell(c, first[n], texts, data->arena))
                    return (error = pointer(rowIndex, n) + ": " + bad, false);
            }
            ++n;
        }
        if (!id) id = idOf(first[0]);
        if (!id) {
            Log::warn("config table " + file + ": " + pointer(rowIndex, 0) + " is no whole-number id; row skipped");
            std::fill(first, first + width, Cell());
            continue;
        }
        if (n != width)  // the room past a short row's cells holds empty ones
            Log::warn("config table " + file + ": " + pointer(rowIndex) + " (id " + std::to_string(*id) + ") has " +
                      std::to_string(n) + " cells for " + std::to_string(width) + " columns");
        ids.push_back(*id);
    }
    cells.resize(ids.size() * width);

    // Shipped tables are in ascending id order; anything else is sorted here (duplicates: first kept).
    if (!std::is_sorted(ids.begin(), ids.end()) || std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
        std::vector<std::size_t> order(ids.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ids[a] < ids[b]; });
        std::vector<Cell> sorted;
        std::vector<std::int64_t> sortedIds;
        sorted.reserve(cells.size());
        for (std::size_t i : order) {
            if (!sortedIds.empty() && sortedIds.back() == ids[i]) {
                Log::warn("config table " + file + ": id " + std::to_string(ids[i]) +
                          " appears twice; the first row is kept");
                continue;
            }
            sortedIds.push_back(ids[i]);
            std::move(cells.begin() + static_cast<std::ptrdiff_t>(i * width),
                      cells.begin() + static_cast<std::ptrdiff_t>((i + 1) * width), std::back_inserter(sorted));
        }
        cells = std::move(sorted);
        ids = std::move(sortedIds);
    }

    texts.moveInto(data->arena, cells);
    data->rows.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) data->rows.emplace_back(data->keys.get(), cells.data() + i * width);

    data_ = std::move(data);
    ids_ = std::move(ids);
    dense_.clear();
    sparse_.clear();
    minId_ = ids_.empty() ? 0 : ids_.front();
    const std::int64_t span = ids_.empty() ? 0 : ids_.back() - ids_.front() + 1;
    if (span <= 32 * static_cast<std::int64_t>(ids_.size()) + 1024) {
        dense_.assign(static_cast<std::size_t>(span), 0);
        for (std::size_t i = 0; i < ids_.size(); ++i)
            dense_[static_cast<std::size_t>(ids_[i] - minId_)] = static_cast<std::uint32_t>(i + 1);
    } else {
        sparse_.reserve(ids_.size());
        for (std::size_t i = 0; i < ids_.size(); ++i) sparse_.emplace(ids_[i], static_cast<std::uint32_t>(i + 1));
    }
    return true;
}

void ConfigTable::clearData() {
    data_.reset();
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
    return slot ? rowAt(slot - 1) : nullptr;
}

RowList ConfigTable::getArrDataByField(std::string_view column, const Cell& value) {
    return getArrDataByField(Column{column, 0}, value);
}

RowList ConfigTable::getArrDataByField(const Column& column, const Cell& value) {
    ensureLoaded();
    RowList out;
    if (!data_) return out;
    std::size_t col = 0;
    if (auto found = data_->keys->find(column))
        col = *found;
    else
        data_->keys->reportMissing(column.name);  // and the id column is compared instead
    for (std::size_t i = 0; i < data_->rows.size(); ++i)
        if (data_->rows[i].cells()[col] == value) out.push_back(rowAt(i));
    return out;
}

std::size_t ConfigTable::getdatalen() {
    ensureLoaded();
    return ids_.size();
}

std::vector<std::string> ConfigTable::keys() {
    ensureLoaded();
    return data_ ? data_->keys->names() : std::vector<std::string>{};
}

RowList ConfigTable::rows() {
    ensureLoaded();
    RowList out;
    if (!data_) return out;
    out.reserve(data_->rows.size());
    for (std::size_t i = 0; i < data_->rows.size(); ++i) out.push_back(rowAt(i));
    return out;
}

}  // namespace tables
