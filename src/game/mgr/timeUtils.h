// Time helpers. getTick is the clock of delayed events and delayed battle messages: monotonic seconds,
// so an idle client between frames does not stretch a delay (processor time would).
#pragma once

#include <cstdint>
#include <string>

namespace timeUtils {
void init();
double getTick();
// The device's time in whole seconds since the epoch.
std::int64_t getLocalTimeStamp();
// The device's date and time as text ("%c" of the local time).
std::string getCurTime();
}  // namespace timeUtils
