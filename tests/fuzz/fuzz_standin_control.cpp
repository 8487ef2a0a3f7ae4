// The stand-in's control input: --fault texts and the control endpoint's JSON bodies. Invariant: what
// is taken lies within the documented ranges, and what is refused names why.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "standin/faults.h"

namespace {
void checkRanges(const standin::Fault& f) {
    FUZZ_CHECK(f.delayMs >= 0 && f.delayMs <= standin::kMaxFaultDelayMs);
    FUZZ_CHECK(f.times == -1 || f.times >= 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    if (auto f = standin::parseFault(input)) checkRanges(f->second);
    auto j = nlohmann::json::parse(input, nullptr, false);
    std::string why;
    if (auto f = standin::parseFaultJson(j, &why))
        checkRanges(f->second);
    else
        FUZZ_CHECK(!why.empty());
    std::optional<int> code;
    why.clear();
    if (!standin::parseClearJson(j, code, &why)) FUZZ_CHECK(!why.empty());
    return 0;
}
