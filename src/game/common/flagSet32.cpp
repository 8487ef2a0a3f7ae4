/*
 * Turns a JSON value into 32 flags and reads or changes them by position. parse brings every
 * accepted form to one 64-bit number, so a single range check guards the narrowing before of()
 * builds a loaded set. at and set share the same bounds and shift, and the queries by entry go
 * through at.
 */
#include "game/common/flagSet32.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <string>

std::optional<FlagSet32> FlagSet32::parse(const nlohmann::json& value) {
    std::uint64_t v = 0;
    if (value.is_number_unsigned()) {
        v = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        if (value.get<std::int64_t>() < 0) return std::nullopt;
        v = static_cast<std::uint64_t>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        // The range is tested first because casting NaN, a negative or a huge double would be
        // undefined; the negated test also refuses NaN. 2.5 passes it but fails the round trip
        // through 2.
        if (!(d >= 0 && d <= double(std::numeric_limits<std::uint32_t>::max())) || d != double(std::uint64_t(d)))
            return std::nullopt;
        v = std::uint64_t(d);
    } else if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // Ten digits are enough for 4294967295; "0" passes, "07" does not.
        if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return of(static_cast<std::uint32_t>(v));
}

FlagSet32 FlagSet32::of(std::uint32_t bits) {
    FlagSet32 f;
    f.bits_ = bits;
    f.loaded_ = true;
    return f;
}

int FlagSet32::at(int position) const {
    if (!loaded_ || position < 1 || position > kCount) return 0;
    return int((bits_ >> (kCount - position)) & 1U);
}

void FlagSet32::set(int position, int value) {
    if (!loaded_ || position < 1 || position > kCount) return;
    std::uint32_t bit = 1U << (kCount - position);
    bits_ = value ? (bits_ | bit) : (bits_ & ~bit);
}

int FlagSet32::count() const { return loaded_ ? std::popcount(bits_) : 0; }

int FlagSet32::unclaimedUpTo(int last) const {
    int n = 0;
    for (int day = 1; day <= std::min(last, kCount); ++day)
        if (entry(day) == 0) ++n;
    return n;
}
