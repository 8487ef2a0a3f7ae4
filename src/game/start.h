// The entry sequence: settings, platform, logger, error reporter, screen fitting, helpers, the global
// error handler and, under it, the application object.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/Geometry.h"

namespace start {

// Runs the sequence once. False when the writable directory or the settings are not usable (the one
// message saying why goes to *error, nothing else has started) or when loading the application object
// failed (the handler has run and start-up stopped there; *error stays empty). The frame size is the
// given one, else the settings' frameSize.
bool run(std::optional<host::Size> frameSize = std::nullopt, std::string* error = nullptr);

// The writable directory of this run: made when missing, refused when it is not a directory or cannot be
// written, and held through a lock file ("client.lock") for as long as the process runs, so a second
// client on the same directory is refused. Then what a killed run left there is cleared: temporary files
// of the cookie writer, and package installs (a committed one is finished, the rest removed).
bool prepareWritable(std::string* error);

// The global error handler: 41 dashes, the banner with the message, the traceback, the report handed
// to the error reporter, 41 dashes again, all on the console.
void onScriptError(const std::string& message, const std::string& traceback);

// Where the console lines go: standard error unless a test installs a sink.
void setConsoleSink(std::function<void(const std::string& text)> sink);

}  // namespace start
