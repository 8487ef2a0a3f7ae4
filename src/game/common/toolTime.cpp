/*
 * Turns Unix seconds into local calendar fields and short "ago" texts. The forms that take
 * serverTime do the work; the short ones read the installed clock once and pass it on. That clock
 * is the only shared state, so setServerClock has to run before the short forms can give real
 * times.
 */
#include "game/common/toolTime.h"

#include <cmath>
#include <ctime>

#include "game/common/toolText.h"

namespace tool {
namespace {
ServerClock g_clock;

std::tm localTm(double seconds) {
    // A clock that is not a sane time stamp reads as the epoch rather than overflowing the cast.
    std::time_t t = std::isfinite(seconds) && std::fabs(seconds) < 1e15 ? static_cast<std::time_t>(seconds) : 0;
    std::tm tm{};
    // The _r form fills the caller's tm instead of a buffer shared by the whole process.
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

void setServerClock(ServerClock clock) { g_clock = std::move(clock); }
double serverTime() { return g_clock ? g_clock() : 0; }

std::array<int, 6> getCurDateTimeTable(double serverTime) {
    std::tm tm = localTm(serverTime);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Names only the largest unit, rounded down: 7384 s is 2 h 3 min 4 s and reads "2小时前".
std::string getRelativeTime(double stamp, double serverTime) {
    double d = serverTime - stamp;
    // A stamp in the future or less than a second old has no text.
    if (std::isnan(d) || d < 1) return "";
    if (d >= 7 * 86400.0) return "7天前";  // also keeps the casts below in range
    long long days = static_cast<long long>(std::floor(d / 86400));
    // Hours cover the whole span, not what is left after the days; minutes and seconds are
    // remainders.
    long long hours = static_cast<long long>(std::floor(d / 3600));
    long long minutes = static_cast<long long>(std::floor((d - hours * 3600.0) / 60));
    long long secs = static_cast<long long>(std::floor(d - hours * 3600.0 - minutes * 60.0));
    if (days >= 7) return "7天前";
    if (days >= 1) return std::to_string(days) + "天前";
    if (hours >= 1) return std::to_string(hours) + "小时前";
    if (minutes >= 1) return std::to_string(minutes) + "分钟前";
    if (secs >= 1) return std::to_string(secs) + "秒前";
    return "";
}

std::array<int, 6> getCurDateTimeTable() { return getCurDateTimeTable(serverTime()); }
std::string getRelativeTime(double stamp) { return getRelativeTime(stamp, serverTime()); }

}  // namespace tool
