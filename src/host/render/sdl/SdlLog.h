// Warnings of the desktop backend: to standard error like the rest of the host layer, and each
// distinct message once per process, so that a missing file drawn every frame is reported once.
#pragma once

#include <string>

namespace host::sdl {

void warn(const std::string& message);
void warnOnce(const std::string& message);

}  // namespace host::sdl
