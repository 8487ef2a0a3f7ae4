// The stand-in's own copy of the configuration tables it computes with: the generated DB_ files read
// once, rows by id and by column.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin::heroes {

class Table {
public:
    // Reads <dir>/<name>.json ({"keys": [...], "rows": [[...]]}); an unreadable file leaves it empty.
    Table(const std::string& dir, const std::string& name);
    // The row as an object by column name, or null.
    const nlohmann::json* row(std::int64_t id) const;
    // Rows whose column holds that number, in id order.
    std::vector<const nlohmann::json*> where(const std::string& column, std::int64_t value) const;
    bool empty() const { return rows_.empty(); }

private:
    std::map<std::int64_t, nlohmann::json> rows_;
};

// The table of that name from the tables directory (STANDIN_TABLE_DIR unless set).
const Table& table(const std::string& name);
void setTableDir(const std::string& dir);

// A whole number in a row's column (0 when absent or not a number).
std::int64_t num(const nlohmann::json* row, const char* column);
std::string text(const nlohmann::json* row, const char* column);

}  // namespace standin::heroes
