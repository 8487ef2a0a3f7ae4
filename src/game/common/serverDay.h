// The server's calendar: every rule by the hour or the day (discount windows, meals, daily marks, the
// daily reset) reads the server clock in the server's own time zone, never the machine's. The zone is
// a fixed offset east of UTC in seconds (a setting; the stand-in keeps its own copy of the same rule).
//
// A game day runs from the reset hour (05:00) to the next day's reset hour; counts, task lists and
// daily claims belong to one game day and are renewed at their first use after the boundary. Days are
// compared as whole dates (days since 1970-01-01), never by the day of the month.
#pragma once

#include <cmath>
#include <cstdint>

namespace serverDay {

inline constexpr int kResetHour = 5;
inline constexpr int kDefaultZoneOffset = 8 * 3600;
inline constexpr std::int64_t kDaySeconds = 86400;

struct Date {
    int year = 1970, month = 1, day = 1;
    auto operator<=>(const Date&) const = default;
};

// Whole days since 1970-01-01 of the server's date at a time, and the seconds into that day.
constexpr std::int64_t dayNumber(double serverTime, int zoneOffset) {
    auto t = static_cast<std::int64_t>(std::floor(serverTime)) + zoneOffset;
    return t >= 0 ? t / kDaySeconds : -((-t + kDaySeconds - 1) / kDaySeconds);
}
constexpr int secondOfDay(double serverTime, int zoneOffset) {
    auto t = static_cast<std::int64_t>(std::floor(serverTime)) + zoneOffset;
    return int(t - dayNumber(serverTime, zoneOffset) * kDaySeconds);
}
// The game day: the date of the last reset hour at or before the time.
constexpr std::int64_t gameDay(double serverTime, int zoneOffset) {
    return dayNumber(serverTime - kResetHour * 3600.0, zoneOffset);
}
// The calendar date of a day number (proleptic Gregorian).
constexpr Date dateOf(std::int64_t days) {
    std::int64_t z = days + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int d = int(doy - (153 * mp + 2) / 5 + 1);
    int m = int(mp < 10 ? mp + 3 : mp - 9);
    return Date{int(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// The configured zone of the client (kDefaultZoneOffset until set from the settings).
void setZoneOffset(int seconds);
int zoneOffset();

// The same against the configured zone.
std::int64_t dayNumber(double serverTime);
std::int64_t gameDay(double serverTime);
Date dateAt(double serverTime);
int hourOf(double serverTime);
int minuteOfDay(double serverTime);
// Whether a reset hour lies after `before` and at or before `now`.
bool resetBetween(double before, double now);

// The game day a daily state was last renewed in. `due` is true at the first use after a reset hour
// (and before the first renewal); `renewed` records the day.
class DailyMark {
public:
    bool due(double now) const { return !set_ || gameDay(now) != day_; }
    void renewed(double now) {
        day_ = gameDay(now);
        set_ = true;
    }
    void clear() { set_ = false; }

private:
    std::int64_t day_ = 0;
    bool set_ = false;
};

}  // namespace serverDay
