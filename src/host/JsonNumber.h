// Reading numbers of our JSON files as floats. A literal beyond float range (or one that overflowed
// to an infinity while parsing) counts as no number: converting it would give infinities downstream
// and undefined integer conversions when drawn.
#pragma once

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace host {

inline bool jsonFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace host
