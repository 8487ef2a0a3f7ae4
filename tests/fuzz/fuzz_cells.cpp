// Cell encodings: the "*" and "|" lists of table cells and canonical integers. Invariants: the parsers
// never throw; every item and count parsed is a whole number of the text; a canonical integer reads back
// from its own decimal text.
#include "fuzz_support.h"
#include "game/data/Cell.h"
#include "game/data/cellEncodings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writable();
    const std::string text = fuzz::text(data, size);
    auto items = tables::parseItemCountList(text);
    FUZZ_CHECK(items.size() <= text.size() / 3 + 1);
    auto rewards = tables::parseKindItemCountList(text);
    tables::lastHeroReward(rewards);
    auto waves = tables::parseMonsterWaveList(text);
    FUZZ_CHECK(waves.size() <= 3);
    tables::previewMonsters(waves);
    if (auto n = tables::parseCanonicalInteger(text)) FUZZ_CHECK(std::to_string(*n) == text);
    std::int64_t field = 0;
    if (tables::parseField(text, field)) FUZZ_CHECK(field >= 0);
    return 0;
}
