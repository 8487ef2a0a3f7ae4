// The client started in this process through its entry sequence, as the program starts it, for the
// tests and benchmarks that run the whole client: a logo screen left by an earlier start released
// first (it has played its logos and would never move on), the console quiet. stopClient() undoes
// what a start leaves standing.
#pragma once

#include <string>

#include "game/start.h"
#include "game/ui/Login/LogoUI.h"

namespace testsupport {

inline bool startClient() {
    LogoUI::release();
    start::setConsoleSink([](const std::string&) {});
    return start::run();
}

inline void stopClient() {
    LogoUI::release();
    start::setConsoleSink({});
}

}  // namespace testsupport
