// A row of a generated configuration table: its cells in column order (column 1 the id), read by the
// table's generated column ids (tableColumns.h) or by number. The rows a table hands out are shared and
// immutable (RowPtr); a reader that needs a changeable row copies one, and the copy keeps its columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/data/Cell.h"
#include "game/data/Column.h"

namespace tables {

// The ordered column names of a table, shared by all its rows, and the file they were read from.
class TableKeys : public std::enable_shared_from_this<TableKeys> {
public:
    explicit TableKeys(std::vector<std::string> names, std::string source = {});
    const std::vector<std::string>& names() const { return names_; }
    // The table's file ("Scripts/data/DB_unlock.json"); empty for keys made by hand.
    const std::string& source() const { return source_; }
    // 0-based index of the first column with that name.
    std::optional<std::size_t> find(std::string_view name) const;
    // 0-based index of the column: its generated place when the names there agree, else found by name.
    std::optional<std::size_t> find(const Column& column) const {
        if (column.index < names_.size() && names_[column.index] == column.name) return column.index;
        return find(column.name);
    }
    // Logs, once per column name, that the table has no such column.
    void reportMissing(std::string_view column) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> names_;
    std::string source_;
    mutable std::unordered_set<std::string, Hash, std::equal_to<>> reported_;
};

class ConfigTableRow {
public:
    // A row of its own: cells are padded with empty cells (or cut) to the number of columns.
    ConfigTableRow(std::shared_ptr<const TableKeys> keys, std::vector<Cell> cells);
    // A row inside a loaded table: keys and cells belong to the table's data, which outlives the row.
    ConfigTableRow(const TableKeys* keys, const Cell* cells);
    // A copy is always a row of its own.
    ConfigTableRow(const ConfigTableRow& o);
    ConfigTableRow& operator=(const ConfigTableRow& o);
    ConfigTableRow(ConfigTableRow&& o) noexcept;
    ConfigTableRow& operator=(ConfigTableRow&& o) noexcept;

    // The cell of that column: read at its place when the row's table has it there, else by its name;
    // an empty cell when the table has no such column (logged once per table and name).
    const Cell& operator[](const Column& column) const;
    // Columns are read through their generated ids, (*row)[DB_x::col::name], so that a misspelt one
    // does not build; cell() reads a column whose name is known only when the game runs.
    const Cell& operator[](std::string_view column) const = delete;
    // The cell of the first column with that name; an empty cell when no column has it (logged once
    // per table and name).
    const Cell& cell(std::string_view column) const;
    // The cell of column n (1 = id); an empty cell outside 1..size().
    const Cell& at(std::size_t column) const;

    std::int64_t id() const { return at(1).integer(); }
    std::size_t size() const { return size_; }
    const std::vector<std::string>& keys() const { return keys_->names(); }
    std::span<const Cell> cells() const { return {cells_, size_}; }

    // Changes a cell of a private copy; false when the table has no such column.
    bool set(std::string_view column, Cell value);

private:
    void own();

    std::shared_ptr<const TableKeys> ownedKeys_;  // set for rows of their own
    const TableKeys* keys_ = nullptr;
    std::vector<Cell> ownedCells_;
    const Cell* cells_ = nullptr;
    std::size_t size_ = 0;
};

using RowPtr = std::shared_ptr<const ConfigTableRow>;
using RowList = std::vector<RowPtr>;

// The shared empty cell that names which are no column read as.
const Cell& emptyCell();

}  // namespace tables
