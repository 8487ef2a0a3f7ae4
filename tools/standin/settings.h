// The stand-in's settings file, the client's own: the four signing keys (32 hexadecimal characters each)
// and, when present, the addresses of the account service (`address`) and the operations service
// (`updateAddress`), on whose ports the services listen. The keys are never printed.
#pragma once

#include <optional>
#include <string>

namespace standin {

struct Settings {
    std::string accountKey;
    std::string serverListKey;
    std::string loginGameKey;
    std::string resourceKey;
    std::string address;        // "" when the file names none
    std::string updateAddress;  // "" when the file names none
};

// Reads the file; on failure nothing, with the reason in `error`.
std::optional<Settings> loadSettings(const std::string& path, std::string& error);

}  // namespace standin
