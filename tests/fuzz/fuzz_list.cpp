// Hand-written list modules (objects of named lists of records). Invariant: any position of any list,
// in range or not, gives a record or nothing, and a list that is not there counts 0.
#include "fuzz_support.h"
#include "game/data/ListModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("Scripts/data/DB_fuzzlist.json", data, size);
    tables::ListModule module("DB_fuzzlist", "DB_fuzzlist");
    module.load();
    for (const char* list : {"ResInfo", "list", ""}) {
        std::size_t n = module.count(list);
        for (std::int64_t i = -1; i <= std::int64_t(std::min<std::size_t>(n, 64)) + 1; ++i)
            if (auto record = module.at(list, i)) tables::field(*record, "id");
    }
    FUZZ_CHECK(module.count("no such list in any module") == 0);
    return 0;
}
