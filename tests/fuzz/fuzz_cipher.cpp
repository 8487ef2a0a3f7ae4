// The body cipher and base64. Invariants: base64 that decodes encodes back to the same text; a body
// not sealed under the key never opens; what is sealed opens to itself.
#include "fuzz_support.h"
#include "native/wire/base64.h"
#include "native/wire/cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    if (auto bytes = wire::base64Decode(input)) FUZZ_CHECK(wire::base64Encode(*bytes) == input);
    FUZZ_CHECK(wire::base64Decode(wire::base64Encode(input)) == std::optional<std::string>(input));

    static const wire::CipherKey key = wire::deriveKey("fuzz key text", "77");
    FUZZ_CHECK(!wire::openBody(key, input).has_value());
    std::string sealed = wire::sealBody(key, input);
    FUZZ_CHECK(wire::openBody(key, sealed) == std::optional<std::string>(input));
    // One byte of a sealed body changed: it no longer opens.
    if (!sealed.empty()) {
        std::string forged = sealed;
        size_t at = size % forged.size();
        forged[at] = forged[at] == 'A' ? 'B' : 'A';
        auto opened = wire::openBody(key, forged);
        FUZZ_CHECK(!opened || forged == sealed);
    }
    return 0;
}
