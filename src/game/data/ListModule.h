// A hand-written list module: a JSON object of named lists of records ({"ResInfo": [{...}, ...]}).
// Records are handed out as shared pointers into the loaded document, so a record obtained before a
// package update keeps its content after the module has been read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/TableModule.h"

namespace tables {

using Record = nlohmann::json;
using RecordPtr = std::shared_ptr<const Record>;

// A field of a record: the value, or a null value when the record is no object or lacks the field
// (optional fields such as "baseTag" or "BgResPath", or a damaged package). Records are const, and
// operator[] on a const record must not be used for a field that may be missing.
const Record& field(const Record& record, std::string_view name);

class ListModule : public TableModule {
public:
    ListModule(std::string moduleName, std::string fileStem);

    bool isGenerated() const override { return false; }

    // The number of records of a list (0 for a list the module lacks).
    std::size_t count(std::string_view list);
    // Record i of a list, counting from 1; none outside 1..count.
    RecordPtr at(std::string_view list, std::int64_t position);
    // The first record of a list for which match is true; none when no record matches.
    RecordPtr findFirst(std::string_view list, const std::function<bool(const Record&)>& match);
    // The whole document (an empty object when nothing could be read).
    RecordPtr document();

protected:
    bool parse(const simdjson::dom::element& root, const std::string& file, std::string& error) override;
    void clearData() override;

private:
    const Record* listOf(std::string_view list) const;
    std::shared_ptr<const Record> doc_;
};

}  // namespace tables
