/*
 * Loads JSON tables on first use into one process-wide cache and looks up their rows by id or by a
 * column's number. A mutex guards the cache, while each table is read without a lock once built.
 * The value readers accept the null that an unknown id yields, so lookups can be chained.
 */
#include "standin/heroes/tables.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace standin::heroes {

namespace {
std::mutex g_mutex;
std::string g_dir =
#ifdef STANDIN_TABLE_DIR
    STANDIN_TABLE_DIR;
#else
    "res/Scripts/data";
#endif
std::map<std::string, std::unique_ptr<Table>> g_tables;
}  // namespace

Table::Table(const std::string& dir, const std::string& name) {
    std::ifstream in(dir + "/" + name + ".json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    // Parsing does not throw here: bad JSON gives a non-object value, which ends the test before
    // doc is indexed.
    if (!doc.is_object() || !doc["keys"].is_array() || !doc["rows"].is_array()) {
        std::fprintf(stderr, "standin: table %s cannot be read from %s\n", name.c_str(), dir.c_str());
        return;
    }
    const auto& keys = doc["keys"];
    for (const auto& r : doc["rows"]) {
        if (!r.is_array() || r.empty() || !r[0].is_number_integer()) continue;
        nlohmann::json obj = nlohmann::json::object();
        // A row shorter than the keys just lacks its last columns, which num then reads as 0.
        for (std::size_t i = 0; i < keys.size() && i < r.size(); ++i) obj[keys[i].get<std::string>()] = r[i];
        rows_[r[0].get<std::int64_t>()] = std::move(obj);
    }
}

const nlohmann::json* Table::row(std::int64_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

std::vector<const nlohmann::json*> Table::where(const std::string& column, std::int64_t value) const {
    std::vector<const nlohmann::json*> out;
    for (const auto& [id, r] : rows_) {
        auto it = r.find(column);
        if (it != r.end() && it->is_number_integer() && it->get<std::int64_t>() == value) out.push_back(&r);
    }
    return out;
}

const Table& table(const std::string& name) {
    std::lock_guard lock(g_mutex);
    auto& slot = g_tables[name];
    // A table that failed to load is cached empty too, so its file is not tried again until
    // setTableDir.
    if (!slot) slot = std::make_unique<Table>(g_dir, name);
    return *slot;
}

void setTableDir(const std::string& dir) {
    std::lock_guard lock(g_mutex);
    g_dir = dir;
    // This destroys the tables, so references and row pointers obtained earlier must not be used
    // afterwards.
    g_tables.clear();
}

std::int64_t num(const nlohmann::json* row, const char* column) {
    if (!row) return 0;
    auto it = row->find(column);
    return it != row->end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

std::string text(const nlohmann::json* row, const char* column) {
    if (!row) return "";
    auto it = row->find(column);
    if (it == row->end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return "";
}

}  // namespace standin::heroes
