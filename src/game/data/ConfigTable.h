// A generated configuration table: {"keys": [...], "rows": [[...], ...]} with column 1 the id.
// Lookups load the table on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/Cell.h"
#include "game/data/ConfigTableRow.h"
#include "game/data/TableModule.h"
#include "game/data/TextArena.h"

namespace tables {

class ConfigTable : public TableModule {
public:
    // dataName: the table's data name ("unlock" in DB_unlock, "AnimationList_DB" in DB_AnimationList).
    ConfigTable(const std::string& moduleName, std::string dataName);

    bool isGenerated() const override { return true; }
    const std::string& dataName() const { return dataName_; }

    // The row whose id is the whole number id, given as a number, a whole-valued real or its canonical
    // decimal text ("5"; not "05", " 5" or "5.0"); none for anything else.
    RowPtr getDataById(const Cell& id);
    // Every row whose cell in the column equals the value (type-sensitive); a new list on each call,
    // in id order. A name that is no column compares the id column instead, with a warning.
    RowList getArrDataByField(std::string_view column, const Cell& value);
    RowList getArrDataByField(const Column& column, const Cell& value);
    // The number of rows (not the largest id).
    std::size_t getdatalen();

    std::vector<std::string> keys();
    // Every row in id order.
    RowList rows();

protected:
    bool parse(const simdjson::dom::element& root, const std::string& file, std::string& error) override;
    void clearData() override;

private:
    // What one read of the file made: the keys, the texts, every row's cells in one block viewing
    // them, the rows over the cells. Rows handed out share this block, so they outlive a reload.
    struct Data {
        std::shared_ptr<const TableKeys> keys;
        TextArena arena;
        std::vector<Cell> cells;
        std::vector<ConfigTableRow> rows;  // ascending id
    };
    RowPtr rowAt(std::size_t i) const { return RowPtr(data_, &data_->rows[i]); }

    std::string dataName_;
    std::shared_ptr<const Data> data_;
    std::vector<std::int64_t> ids_;  // ids_[i] is row i's id
    // Keyed access: a dense slot table over the id span when it is not much wider than the row count
    // (slot id - minId_ holds the row's index + 1, 0 for no row), else a hash index.
    std::int64_t minId_ = 0;
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::int64_t, std::uint32_t> sparse_;
};

}  // namespace tables
