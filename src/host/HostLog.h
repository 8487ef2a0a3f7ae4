// Warnings of the host layer, written through the process logger (log/Logger.h) as host records.
// warnOnce reports each distinct message once per process, so that a missing file asked for every
// frame is reported once.
#pragma once

#include <string>

namespace host {

void warn(const std::string& message);
void warnOnce(const std::string& message);

}  // namespace host
