/*
 * Sends host warnings to the logger, with a process-long set of seen texts to hold back repeats.
 */
#include "host/HostLog.h"

#include <unordered_set>

#include "log/Logger.h"

namespace host {

void warn(const std::string& message) { logging::write(logging::Level::Warn, logging::Origin::Host, message); }

void warnOnce(const std::string& message) {
    static std::unordered_set<std::string> seen;
    if (seen.insert(message).second) warn(message);
}

}  // namespace host
