/*
 * Binds the calendar arithmetic of the header to one process-wide zone offset, so a change of zone
 * moves every later answer.
 */
#include "game/common/serverDay.h"

namespace serverDay {
namespace {
int g_zoneOffset = kDefaultZoneOffset;
}

void setZoneOffset(int seconds) { g_zoneOffset = seconds; }
int zoneOffset() { return g_zoneOffset; }

std::int64_t dayNumber(double serverTime) { return dayNumber(serverTime, g_zoneOffset); }
std::int64_t gameDay(double serverTime) { return gameDay(serverTime, g_zoneOffset); }
Date dateAt(double serverTime) { return dateOf(dayNumber(serverTime)); }
int hourOf(double serverTime) { return secondOfDay(serverTime, g_zoneOffset) / 3600; }
int minuteOfDay(double serverTime) { return secondOfDay(serverTime, g_zoneOffset) / 60; }
// With the zone at 0, 04:59 and 05:00 of one date fall into different game days, so this is true.
bool resetBetween(double before, double now) { return gameDay(now) > gameDay(before); }

}  // namespace serverDay
