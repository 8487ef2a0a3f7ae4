// Warnings of the host layer: one line "warning: <message>" on standard error. warnOnce reports each
// distinct message once per process, so that a missing file asked for every frame is reported once.
#pragma once

#include <string>

namespace host {

void warn(const std::string& message);
void warnOnce(const std::string& message);

}  // namespace host
