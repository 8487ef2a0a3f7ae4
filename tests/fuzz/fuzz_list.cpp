// Hand-written list modules, read into typed records by every document type the client has.
// Invariants: a read either gives a document or leaves the module empty; a reading that fails keeps the
// document read before it; positions 1..count give records and positions outside give nothing.
#include <tuple>

#include "fuzz_support.h"
#include "game/data/ListModule.h"
#include "game/data/ListRecords.h"

namespace {

template <class Doc>
void check(const uint8_t* data, size_t size) {
    tables::ListModuleOf<Doc> module("DB_fuzzlist", "DB_fuzzlist");
    fuzz::put("Scripts/data/DB_fuzzlist.json", data, size);
    bool read = module.load();
    auto doc = module.document();
    FUZZ_CHECK(doc != nullptr);
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const auto& list = (*doc).*(f.member);
                    auto n = static_cast<std::int64_t>(list.size());
                    FUZZ_CHECK(read || n == 0);
                    FUZZ_CHECK(module.count(f.member) == list.size());
                    FUZZ_CHECK(!module.at(f.member, 0) && !module.at(f.member, -1) && !module.at(f.member, n + 1));
                    if (n > 0)
                        FUZZ_CHECK(module.at(f.member, 1).get() == &list.front() &&
                                   module.at(f.member, n).get() == &list.back());
                }(),
                ...);
        },
        Doc::fields());
    if (!read) return;
    // A file that can no longer be read keeps what was read.
    fuzz::put("Scripts/data/DB_fuzzlist.json", reinterpret_cast<const uint8_t*>("{"), 1);
    FUZZ_CHECK(!module.reload() && module.hasData() && module.document() == doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writable();
    using namespace tables;
    check<ResInfoDoc>(data, size);
    check<MainMenuDoc>(data, size);
    check<MainSceneNPCDoc>(data, size);
    check<HomeConfigDoc>(data, size);
    check<BGConfigDoc>(data, size);
    check<AttackShowDoc>(data, size);
    check<SkillShowDoc>(data, size);
    check<ActionListDoc>(data, size);
    check<DramaDoc>(data, size);
    check<RankListDoc>(data, size);
    return 0;
}
