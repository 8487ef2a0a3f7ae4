// A row of a generated configuration table: its cells in column order (column 1 the id), read by
// column name or number. The rows a table hands out are shared and immutable (RowPtr); a reader that
// needs a changeable row copies one, and the copy keeps reading by column name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/Cell.h"

namespace tables {

// The ordered column names of a table, shared by all its rows.
class TableKeys {
public:
    explicit TableKeys(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // 0-based index of the first column with that name.
    std::optional<std::size_t> find(std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

class ConfigTableRow {
public:
    // cells are padded with empty cells (or cut) to the number of columns.
    ConfigTableRow(std::shared_ptr<const TableKeys> keys, std::vector<Cell> cells);

    // The cell of the first column with that name; an empty cell when no column has it.
    const Cell& operator[](std::string_view column) const;
    // The cell of column n (1 = id); an empty cell outside 1..size().
    const Cell& at(std::size_t column) const;

    std::int64_t id() const { return at(1).integer(); }
    std::size_t size() const { return cells_.size(); }
    const std::vector<std::string>& keys() const { return keys_->names(); }
    const std::vector<Cell>& cells() const { return cells_; }

    // Changes a cell of a private copy; false when the table has no such column.
    bool set(std::string_view column, Cell value);

private:
    std::shared_ptr<const TableKeys> keys_;
    std::vector<Cell> cells_;
};

using RowPtr = std::shared_ptr<const ConfigTableRow>;
using RowList = std::vector<RowPtr>;

// The shared empty cell that names which are no column read as.
const Cell& emptyCell();

}  // namespace tables
