// The entry sequence: settings, platform, logger, error reporter, screen fitting, helpers, the global
// error handler and, under it, the application object.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/Geometry.h"

namespace start {

// Runs the sequence once; false when loading the application object failed (the handler has run and
// start-up stopped there). The frame size is the given one, else the settings' frameSize.
bool run(std::optional<host::Size> frameSize = std::nullopt);

// The global error handler: 41 dashes, the banner with the message, the traceback, the report handed
// to the error reporter, 41 dashes again, all on the console.
void onScriptError(const std::string& message, const std::string& traceback);

// Where the console lines go: standard error unless a test installs a sink.
void setConsoleSink(std::function<void(const std::string& text)> sink);

}  // namespace start
