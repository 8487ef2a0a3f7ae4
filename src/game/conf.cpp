#include "game/conf.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/common/log.h"
#include "host/FileUtils.h"

Conf conf;

namespace {
std::string g_baseFile;
constexpr double kMaxFrameSide = 16384;

std::optional<nlohmann::json> readObject(const std::string& path) {
    auto text = host::FileUtils::getInstance().getStringFromFile(path);
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::error("settings file is not a JSON object:", path);
        return std::nullopt;
    }
    return j;
}

bool isHexKey(const std::string& s) {
    if (s.size() != 32) return false;
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

void readText(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
void readInt(const nlohmann::json& j, const char* name, int& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_number_integer()) out = it->get<int>();
}
void readBool(const nlohmann::json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

void readKey(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_string() && isHexKey(it->get<std::string>())) {
        out = it->get<std::string>();
    } else {
        out.clear();
        Log::error("settings: signing key is not 32 hexadecimal characters:", name);
    }
}

// Fields any settings file may set.
void applyCommon(const nlohmann::json& j) {
    readBool(j, "release", conf.release);
    readBool(j, "nosdk", conf.nosdk);
    readInt(j, "partnerId", conf.partnerId);
    readText(j, "language", conf.language);
    readInt(j, "connectTime", conf.connectTime);
    readInt(j, "gameId", conf.gameId);
    readText(j, "targetPlatform", conf.targetPlatform);
    readText(j, "backend", conf.backend);
    readText(j, "font", conf.font);
    auto fs = j.find("frameSize");
    if (fs != j.end() && fs->is_array() && fs->size() == 2 && (*fs)[0].is_number() && (*fs)[1].is_number()) {
        // Read as doubles and bounded before narrowing: a huge value would make an infinite screen.
        double w = (*fs)[0].get<double>(), h = (*fs)[1].get<double>();
        if (w > 0 && h > 0 && w <= kMaxFrameSide && h <= kMaxFrameSide)
            conf.frameSize = {static_cast<float>(w), static_cast<float>(h)};
        else
            Log::error("settings: frameSize out of range, kept", conf.frameSize.width, conf.frameSize.height);
    }
}

// Addresses and keys: only the shipped file and the writable directory's own file set them.
void applyTrusted(const nlohmann::json& j) {
    readText(j, "address", conf.address);
    readText(j, "updateAddress", conf.updateAddress);
    conf.broadcastAddress = conf.updateAddress;
    readKey(j, "accountKey", conf.accountKey);
    readKey(j, "serverListKey", conf.serverListKey);
    readKey(j, "loginGameKey", conf.loginGameKey);
    readKey(j, "resourceKey", conf.resourceKey);
}
}  // namespace

void setConfBaseFile(const std::string& path) { g_baseFile = path; }

bool loadConf() {
    conf = Conf{};
    auto& fu = host::FileUtils::getInstance();
    std::string base = g_baseFile.empty() ? host::joinPath(fu.getResourceRoot(), "settings.json") : g_baseFile;
    bool ok = false;
    if (auto j = readObject(base)) {
        applyCommon(*j);
        applyTrusted(*j);
        ok = true;
    } else {
        Log::error("settings file missing or unreadable:", base);
    }
    if (auto j = readObject(host::joinPath(fu.getWritablePath(), "settings.json"))) {
        applyCommon(*j);
        applyTrusted(*j);
    }
    if (auto j = readObject(host::joinPath(fu.getWritablePath(), "qmCache/settings.json"))) applyCommon(*j);
    return ok;
}
