/*
 * Turns loosely typed request values and table cells into checked whole numbers, and Unix times
 * into days, hours and minutes. Text passes a digit test before it is converted, so a malformed
 * number comes back as nothing, or is left out, rather than raising an exception from stoll. Only
 * need throws, with a Refusal that carries the result code. The zone offset is one process-wide
 * setting behind the game-day functions.
 */
#include "standin/fields.h"

#include <ctime>

#include "game/common/serverDay.h"
#include "game/define/resultCodes.h"

namespace standin::fields {

namespace {
// At most 18 digits: 999999999999999999 fits an int64, so the stoll calls below cannot overflow,
// nor can negating their result. Signs, spaces and an empty text fail.
bool digits(const std::string& s) {
    return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

bool hasNegativeNumber(const nlohmann::json& body) {
    switch (body.type()) {
        case nlohmann::json::value_t::number_integer: return body.get<std::int64_t>() < 0;
        case nlohmann::json::value_t::number_float: return body.get<double>() < 0;
        case nlohmann::json::value_t::string: {
            const auto& s = body.get_ref<const std::string&>();
            // A digit must follow the minus, so "-" and "-." are ordinary text, while "-0" counts
            // as negative.
            return s.size() > 1 && s[0] == '-' && s.find_first_not_of("0123456789.", 1) == std::string::npos &&
                   s.find_first_of("0123456789", 1) != std::string::npos;
        }
        case nlohmann::json::value_t::object:
        case nlohmann::json::value_t::array:
            for (const auto& v : body)
                if (hasNegativeNumber(v)) return true;
            return false;
        default: return false;
    }
}

std::optional<std::int64_t> integer(const nlohmann::json& body, const char* key) {
    if (!body.is_object()) return std::nullopt;
    auto it = body.find(key);
    if (it == body.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (!it->is_string()) return std::nullopt;
    const auto& s = it->get_ref<const std::string&>();
    bool negative = !s.empty() && s[0] == '-';
    std::string magnitude = negative ? s.substr(1) : s;
    if (!digits(magnitude)) return std::nullopt;
    std::int64_t v = std::stoll(magnitude);
    return negative ? -v : v;
}

std::optional<std::int64_t> bodyNumber(const nlohmann::json& body, const char* key) {
    auto v = integer(body, key);
    if (!v || *v < 0 || *v > kMaxBodyNumber) return std::nullopt;
    return v;
}

std::optional<std::vector<std::int64_t>> ids(const std::string& text, char separator) {
    std::vector<std::int64_t> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    // The <= lets a trailing separator yield one last empty piece, which digits refuses: "102,"
    // gives none. For "102,105" start ends at 8, past the size of 7.
    while (start <= text.size()) {
        auto end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!digits(piece)) return std::nullopt;
        out.push_back(std::stoll(piece));
        start = end + 1;
    }
    return out;
}

std::vector<std::pair<std::int64_t, std::int64_t>> itemCounts(const std::string& cell) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    std::size_t start = 0;
    while (start < cell.size()) {
        auto end = cell.find('*', start);
        if (end == std::string::npos) end = cell.size();
        std::string entry = cell.substr(start, end - start);
        auto bar = entry.find('|');
        // Split at the first bar only, so "1|2|3" leaves "2|3" as the count and the entry is
        // skipped.
        if (bar != std::string::npos && digits(entry.substr(0, bar)) && digits(entry.substr(bar + 1)))
            out.emplace_back(std::stoll(entry.substr(0, bar)), std::stoll(entry.substr(bar + 1)));
        start = end + 1;
    }
    return out;
}

nlohmann::json fail(int code) { return nlohmann::json{{"result", code}}; }

std::int64_t need(const nlohmann::json& body, const char* key) {
    auto v = bodyNumber(body, key);
    if (!v) throw Refusal{result::kParameterError};
    return *v;
}

namespace {
// Read by gameDay, hourOf and minuteOfDay. localDate does not use it: that one follows the
// process's own time zone.
int g_zoneOffset = serverDay::kDefaultZoneOffset;
}

void setZoneOffset(int seconds) { g_zoneOffset = seconds; }
std::int64_t gameDay(std::int64_t unixSeconds) { return serverDay::gameDay(double(unixSeconds), g_zoneOffset); }
int hourOf(std::int64_t unixSeconds) { return serverDay::secondOfDay(double(unixSeconds), g_zoneOffset) / 3600; }
int minuteOfDay(std::int64_t unixSeconds) { return serverDay::secondOfDay(double(unixSeconds), g_zoneOffset) / 60; }

std::string localDate(std::int64_t unixSeconds) {
    std::time_t tt = std::time_t(unixSeconds);
    std::tm tm{};
    ::localtime_r(&tt, &tm);
    // Month and day get no leading zero, so 5 March 2026 is "2026-3-5": fit for equality tests,
    // not for sorting as text.
    return std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-" + std::to_string(tm.tm_mday);
}

}  // namespace standin::fields
