// The stand-in's settings file, the client's own: the four signing keys (32 hexadecimal characters each)
// and, when present, the addresses of the account service (`address`) and the operations service
// (`updateAddress`), on whose ports the services listen. The keys are never printed. Optionally
// `signatureWindow`: how many seconds the signed `time` of an account or operations request may lie
// from the stand-in's clock (300 when absent); `serverUtcOffsetMinutes`: the zone of the game day (480).
#pragma once

#include <cstdint>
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
    std::int64_t signatureWindow = 300;
    int zoneOffset = 8 * 3600;  // serverUtcOffsetMinutes, in seconds: the zone of the daily rules
};

// Reads the file; on failure nothing, with the reason in `error`.
std::optional<Settings> loadSettings(const std::string& path, std::string& error);

}  // namespace standin
