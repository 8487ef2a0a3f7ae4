// Date and time texts of `tool` against the server clock. The clock is read through a narrow
// interface: the layer that keeps it (the net manager) is installed by the start-up; until then, and
// in the forms that take it as an argument, the caller gives it.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace tool {

// Server time in Unix seconds; an empty clock reads as 0.
using ServerClock = std::function<double()>;
void setServerClock(ServerClock clock);
double serverTime();

// The server clock in the local time zone: year, month, day, hour, minute, second.
std::array<int, 6> getCurDateTimeTable();
std::array<int, 6> getCurDateTimeTable(double serverTime);
// "N天前" (at most 7), "N小时前", "N分钟前", "N秒前" or "" for a stamp against the server clock.
std::string getRelativeTime(double stamp);
std::string getRelativeTime(double stamp, double serverTime);

}  // namespace tool
