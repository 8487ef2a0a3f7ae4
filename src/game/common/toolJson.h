// JSON helpers of `tool`, with the client's conventions.
//
// A value is an nlohmann::json: an array is a list, an object a record with text keys, JSON null a
// null marker distinct from an absent member. A record that also holds list entries carries them in a
// member "__array" (and entries under other keys as alternating key and value in "__hash"); reading
// folds "__hash" text keys back into members and turns a record holding nothing but "__array" into
// that list. Writing: numbers as the shortest decimal text (whole numbers without a fraction, others
// with up to 14 significant digits; NaN and infinities as null), an empty list or record as "{}", texts
// escaped for the quotation mark, the backslash, \b \f \n \r \t and other control characters as
// \u00XX, every other byte unchanged (UTF-8 passes through).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tool {

inline nlohmann::json deepcopy(const nlohmann::json& v) { return v; }
std::optional<nlohmann::json> jsonToTable(const std::string& text);
std::string tableToJson(const nlohmann::json& value);

// A flat record of texts and whole numbers written as tableToJson writes the same record (members in
// key order), without building a JSON tree: for request bodies sent every battle.
class FlatRecord {
public:
    FlatRecord& add(std::string key, std::int64_t value);
    FlatRecord& add(std::string key, const std::string& value);
    bool has(const std::string& key) const;
    std::string text() const;

private:
    std::vector<std::pair<std::string, std::string>> members_;  // key, value as written
};

}  // namespace tool
