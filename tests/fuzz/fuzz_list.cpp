// Hand-written list modules (objects of named lists of records). Invariant: every position below a
// list's count gives a record, and the count of a list that is not there is 0.
#include "fuzz_support.h"
#include "game/data/ListModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("Scripts/data/DB_fuzzlist.json", data, size);
    tables::ListModule module("DB_fuzzlist", "DB_fuzzlist");
    module.load();
    for (const char* list : {"ResInfo", "list", ""}) {
        std::size_t n = module.count(list);
        for (std::size_t i = 0; i < n && i < 64; ++i) FUZZ_CHECK(module.at(list, std::int64_t(i)) != nullptr);
        FUZZ_CHECK(module.at(list, std::int64_t(n)) == nullptr);
        if (n > 0) tables::field(*module.at(list, 0), "id");
    }
    FUZZ_CHECK(module.count("no such list in any module") == 0);
    return 0;
}
