/*
 * Turns the settings file into a complete Settings value or a reason, never a half-filled one. The
 * checks run in a fixed order and stop at the first that fails, so the error names one problem at
 * a time. Absent optional entries leave the defaults of Settings in place, and unknown entries are
 * ignored.
 */
#include "standin/settings.h"

#include "standin/service.h"

namespace standin {

std::optional<Settings> loadSettings(const std::string& path, std::string& error) {
    auto read = readJsonFile(path, error);
    if (!read) return std::nullopt;
    const nlohmann::json& j = *read;
    if (!j.is_object()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    Settings s;
    struct Field {
        const char* name;
        std::string* out;
    } fields[] = {{"accountKey", &s.accountKey},
                  {"serverListKey", &s.serverListKey},
                  {"loginGameKey", &s.loginGameKey},
                  {"resourceKey", &s.resourceKey}};
    // Absent, non-text and empty keys are refused alike. The message carries the entry's name
    // only, not its value.
    for (auto& f : fields) {
        if (!j.contains(f.name) || !j[f.name].is_string() || j[f.name].get<std::string>().empty()) {
            error = std::string(path) + ": missing key " + f.name;
            return std::nullopt;
        }
        *f.out = j[f.name].get<std::string>();
    }
    for (auto [name, out] : {std::pair{"address", &s.address}, std::pair{"updateAddress", &s.updateAddress}}) {
        if (!j.contains(name)) continue;
        if (!j[name].is_string()) {
            error = std::string(path) + ": " + name + " is not a text";
            return std::nullopt;
        }
        *out = j[name].get<std::string>();
    }
    if (j.contains("signatureWindow")) {
        const auto& w = j["signatureWindow"];
        // The type test has to come first, because get() throws on a text. A fraction such as
        // 300.0 is refused as well.
        if (!w.is_number_integer() || w.get<std::int64_t>() < 1 || w.get<std::int64_t>() > 86400) {
            error = std::string(path) + ": signatureWindow is not a number of seconds from 1 to 86400";
            return std::nullopt;
        }
        s.signatureWindow = w.get<std::int64_t>();
    }
    if (j.contains("serverUtcOffsetMinutes")) {
        const auto& z = j["serverUtcOffsetMinutes"];
        if (!z.is_number_integer() || z.get<std::int64_t>() < -720 || z.get<std::int64_t>() > 840) {
            error = std::string(path) + ": serverUtcOffsetMinutes is not a number of minutes from -720 to 840";
            return std::nullopt;
        }
        // The range check keeps the product small enough for an int: 840 minutes become 50400
        // seconds.
        s.zoneOffset = int(z.get<std::int64_t>() * 60);
    }
    return s;
}

}  // namespace standin
