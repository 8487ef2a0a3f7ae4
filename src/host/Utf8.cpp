/*
 * Walks UTF-8 text byte by byte. sequenceLength() does the full validation, and sanitize(),
 * stepLength() and decode() build on it, so they cope with malformed input. length(), truncate()
 * and popBack() just tell continuation bytes from the rest, which is cheaper but gives right
 * answers for well-formed text only.
 */
#include "host/Utf8.h"

namespace host::utf8 {

namespace {
bool cont(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t sequenceLength(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // Lead bytes C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else
        return 0;
    // Must come before b(1) and later bytes are read, which could otherwise run past the end of
    // the view.
    if (i + n > s.size()) return 0;
    if (b(1) < lo || b(1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!cont(b(k))) return 0;
    return n;
}

std::string sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = sequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t length(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char c : s)
        if (!cont(c)) ++count;
    return count;
}

std::string truncate(std::string_view s, std::size_t maxCodePoints) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (cont(static_cast<unsigned char>(s[i]))) continue;
        // Cuts at the start of the next code point, so the last one kept retains its continuation
        // bytes.
        if (count == maxCodePoints) return std::string(s.substr(0, i));
        ++count;
    }
    return std::string(s);
}

bool popBack(std::string& s) {
    if (s.empty()) return false;
    std::size_t i = s.size() - 1;
    while (i > 0 && cont(static_cast<unsigned char>(s[i]))) --i;
    s.erase(i);
    return true;
}

std::size_t stepLength(std::string_view s, std::size_t i) {
    std::size_t n = sequenceLength(s, i);
    return n == 0 ? 1 : n;
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = sequenceLength(s, i);
        auto b = static_cast<unsigned char>(s[i]);
        if (n <= 1) {
            out.push_back(n == 1 ? b : 0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 3, the mask is
        // 0x0F, and c goes from 0x2 to 0x82 to 0x20AC.
        char32_t c = b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

}  // namespace host::utf8
