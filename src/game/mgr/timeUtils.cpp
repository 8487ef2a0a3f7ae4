/*
 * Reads the host clock in two ways, monotonic seconds for measuring delays and wall seconds for
 * timestamps, the latter also formatted as local text.
 */
#include "game/mgr/timeUtils.h"

#include <ctime>

#include "host/Clock.h"

namespace timeUtils {
void init() {}
double getTick() { return host::clock::monotonicSeconds(); }
std::int64_t getLocalTimeStamp() { return host::clock::wallSeconds(); }
std::string getCurTime() {
    std::time_t t = static_cast<std::time_t>(host::clock::wallSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%c", &tm);
    return buf;
}
}  // namespace timeUtils
