/*
 * Hashes text with MD5, writes the digest as hexadecimal and cuts the requested slice from it.
 */
#include "native/wire/digest.h"

#include <openssl/evp.h>

namespace wire {

std::string hexLower(const unsigned char* bytes, size_t n) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // The high half goes first, so byte 0x0a gives "0a".
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}

std::string md5Hex(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr) != 1) return "";
    return hexLower(md, len);
}

std::string md5Slice(std::string_view text, int offset, int length) {
    std::string hex = md5Hex(text);
    // Past this check substr cannot throw. Offset 32 passes and gives ""; with (2, 28) the
    // characters at 2 to 29 are returned.
    if (offset < 0 || length < 0 || static_cast<size_t>(offset) > hex.size()) return "";
    return hex.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
}

}  // namespace wire
