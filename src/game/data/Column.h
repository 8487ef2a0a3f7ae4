// A column of a generated configuration table as the game knows it when it builds: its name and its
// 0-based place in the shipped file. The ids of every table are generated into tableColumns.h, each
// typed by its table, so a misspelt column does not build. A row reads the cell at that place when the
// loaded file has the column there, and looks the name up otherwise (a package may order columns
// differently).
#pragma once

#include <cstdint>
#include <string_view>

namespace tables {

struct Column {
    std::string_view name;
    std::uint32_t index = 0;
};

// A column of one table (Tag is the table's own type), accepted where that table's columns are meant.
template <class Tag>
struct ColumnOf : Column {
    constexpr ColumnOf(std::string_view n, std::uint32_t i) : Column{n, i} {}
};

}  // namespace tables
