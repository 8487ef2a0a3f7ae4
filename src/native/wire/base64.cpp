#include "native/wire/base64.h"

#include <array>
#include <cstdint>

namespace wire {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = makeTable();
}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | uint32_t(in[i + 2]);
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t(in[i]) << 16;
        if (rest == 2) v |= uint32_t(in[i + 1]) << 8;
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') {
        if (pad != 1) return std::nullopt;
        ++pad;
    }
    std::string out(text.size() / 4 * 3 - pad, '\0');
    char* o = out.data();
    for (size_t i = 0; i < text.size(); i += 4) {
        size_t padHere = i + 4 == text.size() ? pad : 0;
        int v[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < 4 - padHere; ++k) {
            v[k] = kTable[static_cast<unsigned char>(text[i + k])];
            if (v[k] < 0) return std::nullopt;
        }
        uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        // Padding bits must be zero, so every byte string has exactly one encoding.
        if (padHere == 1 && (n & 0xFF) != 0) return std::nullopt;
        if (padHere == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        *o++ = char((n >> 16) & 0xFF);
        if (padHere < 2) *o++ = char((n >> 8) & 0xFF);
        if (padHere < 1) *o++ = char(n & 0xFF);
    }
    return out;
}

}  // namespace wire
