/*
 * Serves rows that either view cells inside a loaded table or hold cells of their own. ownedKeys_
 * tells the two apart: while it is null, cells_ points into the table's block, otherwise into
 * ownedCells_. Reads go through cells_ in both cases, and copying a row or changing a cell with
 * set() first gives the row its own cells. Reading a column name that is not found logs it and
 * yields the shared empty cell.
 */
#include "game/data/ConfigTableRow.h"

#include "game/common/log.h"

namespace tables {

const Cell& emptyCell() {
    static const Cell empty;
    return empty;
}

TableKeys::TableKeys(std::vector<std::string> names, std::string source)
    : names_(std::move(names)), source_(std::move(source)) {}

// A scan: tables have a few dozen columns at most, and rows are read by their generated column ids,
// which find their place without it; no index is built on each load for the rare read by name.
std::optional<std::size_t> TableKeys::find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return i;  // the first of that name
    return std::nullopt;
}

void TableKeys::reportMissing(std::string_view column) const {
    if (reported_.find(column) != reported_.end()) return;
    reported_.emplace(column);
    Log::warn("config table " + (source_.empty() ? std::string("(made by hand)") : source_) + ": no column \"" +
              std::string(column) + "\"; read as empty");
}

ConfigTableRow::ConfigTableRow(std::shared_ptr<const TableKeys> keys, std::vector<Cell> cells)
    : ownedKeys_(std::move(keys)), ownedCells_(std::move(cells)) {
    // Null keys become an empty column list, so the resize below cuts every cell and the row has
    // size 0.
    if (!ownedKeys_) ownedKeys_ = std::make_shared<const TableKeys>(std::vector<std::string>{});
    keys_ = ownedKeys_.get();
    ownedCells_.resize(keys_->names().size());
    // Taken after the resize, which may move the cells to another buffer.
    cells_ = ownedCells_.data();
    size_ = ownedCells_.size();
}

ConfigTableRow::ConfigTableRow(const TableKeys* keys, const Cell* cells)
    : keys_(keys), cells_(cells), size_(keys->names().size()) {}

// Members initialise in declaration order, so ownedCells_ is filled before cells_ takes its
// address. shared_from_this() needs keys already held by a shared_ptr.
ConfigTableRow::ConfigTableRow(const ConfigTableRow& o)
    : ownedKeys_(o.keys_->shared_from_this()),
      keys_(o.keys_),
      ownedCells_(o.cells_, o.cells_ + o.size_),
      cells_(ownedCells_.data()),
      size_(o.size_) {}

ConfigTableRow& ConfigTableRow::operator=(const ConfigTableRow& o) {
    // The copy is complete before this row changes, so a throw while copying leaves it as it was.
    if (this != &o) *this = ConfigTableRow(o);
    return *this;
}

ConfigTableRow::ConfigTableRow(ConfigTableRow&& o) noexcept
    : ownedKeys_(std::move(o.ownedKeys_)),
      keys_(o.keys_),
      ownedCells_(std::move(o.ownedCells_)),
      cells_(ownedKeys_ ? ownedCells_.data() : o.cells_),
      size_(o.size_) {}

ConfigTableRow& ConfigTableRow::operator=(ConfigTableRow&& o) noexcept {
    ownedKeys_ = std::move(o.ownedKeys_);
    keys_ = o.keys_;
    ownedCells_ = std::move(o.ownedCells_);
    cells_ = ownedKeys_ ? ownedCells_.data() : o.cells_;
    size_ = o.size_;
    return *this;
}

void ConfigTableRow::own() {
    if (ownedKeys_) return;
    ownedKeys_ = keys_->shared_from_this();
    ownedCells_.assign(cells_, cells_ + size_);
    cells_ = ownedCells_.data();
}

const Cell& ConfigTableRow::operator[](const Column& column) const {
    if (auto i = keys_->find(column)) return cells_[*i];
    keys_->reportMissing(column.name);
    return emptyCell();
}

const Cell& ConfigTableRow::cell(std::string_view column) const {
    if (auto i = keys_->find(column)) return cells_[*i];
    keys_->reportMissing(column);
    return emptyCell();
}

const Cell& ConfigTableRow::at(std::size_t column) const {
    // With size_ 3, column 3 reads cells_[2], while 0 and 4 give the empty cell; rejecting 0 keeps
    // column - 1 from wrapping.
    if (column < 1 || column > size_) return emptyCell();
    return cells_[column - 1];
}

bool ConfigTableRow::set(std::string_view column, Cell value) {
    auto i = keys_->find(column);
    // An unknown name returns before own(), so a viewing row goes on viewing.
    if (!i) return false;
    own();
    ownedCells_[*i] = std::move(value);
    return true;
}

}  // namespace tables
