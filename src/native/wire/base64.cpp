#include "native/wire/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace wire {

namespace {
// OpenSSL takes lengths as int: long texts go through in pieces of whole groups.
constexpr std::size_t kEncodePiece = std::size_t(3) << 20;  // bytes, whole 3-byte groups
constexpr std::size_t kDecodePiece = std::size_t(4) << 20;  // characters, whole 4-character groups
static_assert(kEncodePiece <= INT_MAX && kDecodePiece <= INT_MAX);
}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    // EVP_EncodeBlock writes a terminating NUL after each piece; the next piece overwrites it, and the
    // last one lands in the string's own terminator.
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t at = 0; at < bytes.size(); at += kEncodePiece) {
        const std::size_t n = std::min(kEncodePiece, bytes.size() - at);
        o += EVP_EncodeBlock(o, reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(n));
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t at = 0; at < text.size(); at += kDecodePiece) {
        const std::size_t n = std::min(kDecodePiece, text.size() - at);
        int got = EVP_DecodeBlock(o, reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(n));
        if (got < 0) return std::nullopt;
        o += got;
    }
    // EVP_DecodeBlock decodes padding as zero bytes and lets through what strict decoding refuses
    // (surrounding whitespace, "=" inside the text, padding bits that are not zero): the bytes are
    // taken only when they encode back to exactly the text, so every byte string has one encoding.
    const std::size_t written = static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.data()));
    const std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    if (written < pad) return std::nullopt;
    out.resize(written - pad);
    if (base64Encode(out) != text) return std::nullopt;
    return out;
}

}  // namespace wire
