#include "game/data/Cell.h"

#include <charconv>
#include <cmath>

#include "game/common/toolText.h"

namespace tables {

std::int64_t Cell::integer(std::int64_t def) const {
    if (!isNumber()) return def;
    double v = std::get<1>(v_);
    if (!(v > -9.2e18 && v < 9.2e18)) return def;
    return static_cast<std::int64_t>(v);
}

const std::string& Cell::text() const {
    static const std::string empty;
    return isText() ? std::get<2>(v_) : empty;
}

const Cell::List& Cell::list() const {
    static const List empty;
    return isList() ? *std::get<3>(v_) : empty;
}

std::string Cell::toText() const {
    if (isNumber()) return numberText(std::get<1>(v_));
    if (isText()) return std::get<2>(v_);
    return {};
}

std::optional<double> Cell::toNumber() const {
    if (isNumber()) return std::get<1>(v_);
    if (!isText()) return std::nullopt;
    const std::string& s = std::get<2>(v_);
    double out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return out;
}

bool Cell::operator==(const Cell& o) const {
    if (v_.index() != o.v_.index()) return false;
    switch (v_.index()) {
        case 0: return true;
        case 1: return std::get<1>(v_) == std::get<1>(o.v_);
        case 2: return std::get<2>(v_) == std::get<2>(o.v_);
        default: return *std::get<3>(v_) == *std::get<3>(o.v_);
    }
}

std::optional<std::int64_t> wholeNumber(double v) {
    if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::string numberText(double v) { return tool::numberText(v); }

std::optional<std::int64_t> parseCanonicalInteger(std::string_view s) {
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    if (s.front() == '-' && digits == "0") return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

}  // namespace tables
