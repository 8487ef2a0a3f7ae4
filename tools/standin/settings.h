// The stand-in's settings file: the four signing keys (32 hexadecimal characters each). The keys are
// never printed.
#pragma once

#include <optional>
#include <string>

namespace standin {

struct Settings {
    std::string accountKey;
    std::string serverListKey;
    std::string loginGameKey;
    std::string resourceKey;
};

// Reads the file; on failure nothing, with the reason in `error`.
std::optional<Settings> loadSettings(const std::string& path, std::string& error);

}  // namespace standin
