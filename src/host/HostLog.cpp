#include "host/HostLog.h"

#include <cstdio>
#include <unordered_set>

namespace host {

void warn(const std::string& message) { std::fprintf(stderr, "warning: %s\n", message.c_str()); }

void warnOnce(const std::string& message) {
    static std::unordered_set<std::string> seen;
    if (seen.insert(message).second) warn(message);
}

}  // namespace host
