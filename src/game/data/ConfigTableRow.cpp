#include "game/data/ConfigTableRow.h"

namespace tables {

const Cell& emptyCell() {
    static const Cell empty;
    return empty;
}

TableKeys::TableKeys(std::vector<std::string> names) : names_(std::move(names)) {
    for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);  // first one wins
}

std::optional<std::size_t> TableKeys::find(std::string_view name) const {
    auto it = index_.find(name);
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

ConfigTableRow::ConfigTableRow(std::shared_ptr<const TableKeys> keys, std::vector<Cell> cells)
    : keys_(std::move(keys)), cells_(std::move(cells)) {
    if (!keys_) keys_ = std::make_shared<const TableKeys>(std::vector<std::string>{});
    cells_.resize(keys_->names().size());
}

const Cell& ConfigTableRow::operator[](std::string_view column) const {
    auto i = keys_->find(column);
    return i ? cells_[*i] : emptyCell();
}

const Cell& ConfigTableRow::at(std::size_t column) const {
    if (column < 1 || column > cells_.size()) return emptyCell();
    return cells_[column - 1];
}

bool ConfigTableRow::set(std::string_view column, Cell value) {
    auto i = keys_->find(column);
    if (!i) return false;
    cells_[*i] = std::move(value);
    return true;
}

}  // namespace tables
