#include "game/conf.h"

#include <cctype>
#include <climits>
#include <optional>

#include "game/common/log.h"
#include "game/common/toolText.h"
#include "host/FileUtils.h"
#include "host/JsonReader.h"

Conf conf;

namespace {
std::string g_baseFile;
constexpr double kMaxFrameSide = 16384;

// A settings file, read through the JSON reader: each bad field is logged with the file and its
// JSON pointer and keeps the value it had.
struct Settings {
    explicit Settings(const std::string& path)
        : reader("settings file", path, [](const std::string& line) { Log::error(line); }) {}
    host::JsonReader reader;
};

std::optional<Settings> readObject(const std::string& path) {
    auto text = host::FileUtils::getInstance().getStringFromFile(path);
    if (!text) return std::nullopt;
    std::optional<Settings> s(std::in_place, path);
    if (!s->reader.parse(*text)) return std::nullopt;
    if (!s->reader.root().isObject()) {
        s->reader.root().bad("not a JSON object");
        return std::nullopt;
    }
    return s;
}

bool isHexKey(const std::string& s) {
    if (s.size() != 32) return false;
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

void readText(const host::JsonView& j, const char* name, std::string& out) {
    if (auto v = j.text(name)) out = *v;
}
void readInt(const host::JsonView& j, const char* name, int& out) {
    auto v = j.integer(name);
    if (!v) return;
    if (*v < INT_MIN || *v > INT_MAX)
        j.field(name).bad("out of range");
    else
        out = static_cast<int>(*v);
}
void readBool(const host::JsonView& j, const char* name, bool& out) {
    if (auto v = j.flag(name)) out = *v;
}

void readKey(const host::JsonView& j, const char* name, std::string& out) {
    host::JsonView v = j.field(name);
    if (!v) return;
    if (v.value().is_string() && isHexKey(v.value().get<std::string>())) {
        out = v.value().get<std::string>();
    } else {
        out.clear();
        v.bad("signing key is not 32 hexadecimal characters");
    }
}

// Fields any settings file may set.
void applyCommon(const host::JsonView& j) {
    readBool(j, "release", conf.release);
    readBool(j, "nosdk", conf.nosdk);
    readInt(j, "partnerId", conf.partnerId);
    readText(j, "language", conf.language);
    readInt(j, "connectTime", conf.connectTime);
    readInt(j, "gameId", conf.gameId);
    readText(j, "targetPlatform", conf.targetPlatform);
    readText(j, "backend", conf.backend);
    readText(j, "font", conf.font);
    if (host::JsonView fs = j.array("frameSize")) {
        // Read as doubles and bounded before narrowing: a huge value would make an infinite screen.
        const auto& v = fs.value();
        if (v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() > 0 && v[1].get<double>() > 0 &&
            v[0].get<double>() <= kMaxFrameSide && v[1].get<double>() <= kMaxFrameSide)
            conf.frameSize = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
        else
            fs.bad("expected two sides from 1 to 16384; kept " + tool::numberText(conf.frameSize.width) + "x" +
                   tool::numberText(conf.frameSize.height));
    }
}

// Addresses and keys: only the shipped file and the writable directory's own file set them.
void applyTrusted(const host::JsonView& j) {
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
        applyCommon(j->reader.root());
        applyTrusted(j->reader.root());
        ok = true;
    } else {
        Log::error("settings file missing or unreadable:", base);
    }
    if (auto j = readObject(host::joinPath(fu.getWritablePath(), "settings.json"))) {
        applyCommon(j->reader.root());
        applyTrusted(j->reader.root());
    }
    if (auto j = readObject(host::joinPath(fu.getWritablePath(), "qmCache/settings.json"))) applyCommon(j->reader.root());
    return ok;
}
