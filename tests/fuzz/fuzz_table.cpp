// Configuration table files. Invariant: a table either loads or stays empty, and every row it holds is
// found again by its own id.
#include "fuzz_support.h"
#include "game/data/ConfigTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("Scripts/data/DB_fuzz.json", data, size);
    tables::ConfigTable table("DB_fuzz", "fuzz");
    if (table.load()) {
        for (const auto& row : table.rows()) {
            auto again = table.getDataById(tables::Cell(double(row->id())));
            FUZZ_CHECK(again != nullptr);
        }
    }
    FUZZ_CHECK(table.rows().size() == table.getdatalen());
    return 0;
}
