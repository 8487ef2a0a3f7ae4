// Bitmap fonts (.fnt text). Invariant: a parsed font has a glyph for every character it reports, and
// asking for any character or pair never fails.
#include "fuzz_support.h"
#include "host/LabelBMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writable();
    if (auto font = host::BMFontConfig::parse(fuzz::text(data, size), fuzz::writable())) {
        for (char32_t c : {U'A', U'0', U' ', U'中', char32_t(0x10FFFF)}) {
            font->glyph(c);
            font->kerning(c, U'A');
        }
    }
    return 0;
}
