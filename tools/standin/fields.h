// Reading what a request body and a table cell hold, shared by the game server's features: whole
// numbers given as JSON integers or decimal text, id lists, and item-count cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin::fields {

// body[key] as a whole number: a JSON integer or its decimal text ("12", "-3"); none otherwise.
std::optional<std::int64_t> integer(const nlohmann::json& body, const char* key);
// The largest whole number a request may carry: ids, positions, counts and prices all fit, and sums
// and products of a few of them cannot overflow.
inline constexpr std::int64_t kMaxBodyNumber = 2147483647;
// integer(body, key) when it lies in 0 to kMaxBodyNumber; none otherwise.
std::optional<std::int64_t> bodyNumber(const nlohmann::json& body, const char* key);
// Whether a value anywhere in the body is a negative number: a JSON number below zero, or a text that
// is one ("-3", "-0.5"). No field of a request is negative, so such a body is refused before its handler.
bool hasNegativeNumber(const nlohmann::json& body);
// "102,105" as ids (an empty text is an empty list); none when a piece is not a plain decimal id.
std::optional<std::vector<std::int64_t>> ids(const std::string& text, char separator);
// "2001|3*2005|1" as (id, count) pairs; an entry that is not two decimal fields is left out.
std::vector<std::pair<std::int64_t, std::int64_t>> itemCounts(const std::string& cell);

// The local date of a Unix time, "2026-12-30": the day that daily counts and limits belong to.
std::string localDate(std::int64_t unixSeconds);

// The game server's zone, seconds east of UTC (the settings' serverUtcOffsetMinutes; UTC+8 unless
// set), and the game day and hour of a Unix time in it: daily counts turn at the reset hour (05:00).
void setZoneOffset(int seconds);
std::int64_t gameDay(std::int64_t unixSeconds);
int hourOf(std::int64_t unixSeconds);
int minuteOfDay(std::int64_t unixSeconds);

// What a feature's handler throws to refuse a request: answered as {"result": code}, its transaction
// rolled back, so nothing it did stays.
struct Refusal {
    int code;
};
// The reply of a refusal: {"result": code}.
nlohmann::json fail(int code);
// bodyNumber(body, key), or a parameter refusal when it is missing or out of range.
std::int64_t need(const nlohmann::json& body, const char* key);

}  // namespace standin::fields
