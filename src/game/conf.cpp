#include "game/conf.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "game/common/log.h"
#include "game/common/serverDay.h"
#include "game/common/toolText.h"
#include "host/FileUtils.h"
#include "host/JsonReader.h"
#include "host/UserDefault.h"
#include "host/render/RendererChoice.h"

Conf conf;
std::string g_game_public_version = kBuiltInGameVersion;
std::string g_script_res_version = kBuiltInScriptVersion;

namespace {
std::string g_baseFile;
constexpr double kMaxFrameSide = 16384;

// One settings file read whole: nothing when it does not exist; else the object, or what is wrong with
// it (unreadable, empty, not JSON with the place of the error, not an object).
// A file that can be used goes to the JSON reader: each bad field is then logged with the file and its
// JSON pointer and keeps the value it had.
struct SettingsFile {
    bool present = false;
    std::unique_ptr<host::JsonReader> reader;  // when it can be used
    std::string error;
};

SettingsFile readSettings(const std::string& path) {
    SettingsFile out;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return out;
    out.present = true;
    auto fail = [&](const std::string& what) {
        out.error = "settings file " + path + ": " + what;
        return std::move(out);
    };
    if (std::filesystem::is_directory(path, ec)) return fail("is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return fail("cannot be read");
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return fail("is empty");
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) return fail("is not a JSON object");
        out.reader = std::make_unique<host::JsonReader>("settings file", path,
                                                        [](const std::string& line) { Log::error(line); });
        out.reader->setDocument(std::move(j));
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number beyond a double (1e5959)
        // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without its prefix.
        std::string what = e.what();
        auto at = what.find("] ");
        return fail(at == std::string::npos ? what : what.substr(at + 2));
    }
    return out;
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

// Every key a settings file may hold, with the type of its value. Any other key is most likely a
// misspelling: it is named once per file and run, since the files are read again after a package
// download.
enum class Type { Flag, Whole, Text, List };
struct Key {
    const char* name;
    Type type;
};
constexpr Key kKnownKeys[] = {{"release", Type::Flag},
                              {"nosdk", Type::Flag},
                              {"partnerId", Type::Whole},
                              {"language", Type::Text},
                              {"connectTime", Type::Whole},
                              {"gameId", Type::Whole},
                              {"targetPlatform", Type::Text},
                              {"backend", Type::Text},
                              {"font", Type::Text},
                              {"frameSize", Type::List},
                              {"address", Type::Text},
                              {"updateAddress", Type::Text},
                              {"accountKey", Type::Text},
                              {"serverListKey", Type::Text},
                              {"loginGameKey", Type::Text},
                              {"resourceKey", Type::Text},
                              {"textureBudgetMb", Type::Whole},
                              {"renderer", Type::Text},
                              {"serverUtcOffsetMinutes", Type::Whole}};

bool fits(const nlohmann::json& v, Type type) {
    switch (type) {
        case Type::Flag: return v.is_boolean();
        case Type::Whole:
            return v.is_number_integer() || (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>());
        case Type::Text: return v.is_string();
        case Type::List: return v.is_array();
    }
    return false;
}

const char* typeText(Type type) {
    switch (type) {
        case Type::Flag: return "true or false";
        case Type::Whole: return "a whole number";
        case Type::Text: return "a text";
        case Type::List: return "a list";
    }
    return "";
}

// The first known key whose value has the wrong type, as the line that stops the client; "" when none.
std::string wrongType(const host::JsonView& j, const std::string& path) {
    for (const Key& k : kKnownKeys) {
        auto it = j.value().find(k.name);
        if (it != j.value().end() && !fits(*it, k.type))
            return "settings file " + path + ": \"" + k.name + "\" must be " + typeText(k.type) + ", not " +
                   it->type_name();
    }
    return "";
}

void warnUnknownKeys(const host::JsonView& j, const std::string& path) {
    static std::set<std::pair<std::string, std::string>> warned;
    for (const auto& [key, value] : j.value().items()) {
        (void)value;
        bool known = false;
        for (const Key& k : kKnownKeys) known = known || key == k.name;
        if (!known && warned.insert({path, key}).second)
            Log::warn("settings file " + path + ": unknown key \"" + key + "\" is ignored");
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
    readText(j, "renderer", conf.renderer);
    readText(j, "font", conf.font);
    if (host::JsonView tb = j.field("textureBudgetMb")) {
        int mb = conf.textureBudgetMb;
        readInt(j, "textureBudgetMb", mb);
        if (mb >= 1 && mb <= kMaxTextureBudgetMb)
            conf.textureBudgetMb = mb;
        else
            tb.bad("expected megabytes from 1 to " + std::to_string(kMaxTextureBudgetMb) + "; kept " +
                   std::to_string(conf.textureBudgetMb));
    }
    if (host::JsonView zone = j.field("serverUtcOffsetMinutes")) {
        int minutes = conf.serverUtcOffsetMinutes;
        readInt(j, "serverUtcOffsetMinutes", minutes);
        if (minutes >= kMinUtcOffsetMinutes && minutes <= kMaxUtcOffsetMinutes)
            conf.serverUtcOffsetMinutes = minutes;
        else
            zone.bad("expected minutes from -720 to 840; kept " + std::to_string(conf.serverUtcOffsetMinutes));
    }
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

bool loadConf(std::string* error) {
    conf = Conf{};
    g_game_public_version = kBuiltInGameVersion;
    g_script_res_version = kBuiltInScriptVersion;
    auto& fu = host::FileUtils::getInstance();
    std::string base = g_baseFile.empty() ? host::joinPath(fu.getResourceRoot(), "settings.json") : g_baseFile;
    std::string problem;
    // The shipped file and the player's own: a value of the wrong type stops the client as a broken
    // file does, rather than passing over a setting its writer meant.
    auto applyOwnFile = [&problem](const SettingsFile& file, const std::string& path) {
        if (!file.reader) return;
        warnUnknownKeys(file.reader->root(), path);
        if (std::string wrong = wrongType(file.reader->root(), path); !wrong.empty()) {
            if (problem.empty()) problem = wrong;
            return;
        }
        applyCommon(file.reader->root());
        applyTrusted(file.reader->root());
    };
    auto baseFile = readSettings(base);
    if (baseFile.reader)
        applyOwnFile(baseFile, base);
    else
        problem = baseFile.present ? baseFile.error : "settings file " + base + ": missing";
    const std::string ownPath = host::joinPath(fu.getWritablePath(), "settings.json");
    auto own = readSettings(ownPath);
    if (own.reader)
        applyOwnFile(own, ownPath);
    else if (own.present && problem.empty())
        problem = own.error;
    // A package's copy is not the player's to mend: a damaged one is passed over.
    const std::string packagePath = host::joinPath(fu.getWritablePath(), "qmCache/settings.json");
    auto package = readSettings(packagePath);
    if (package.reader) {
        warnUnknownKeys(package.reader->root(), packagePath);
        applyCommon(package.reader->root());
    } else if (package.present)
        Log::error(package.error);
    // The scripts and resources of the installed packages are as new as the newest of them.
    int installed = host::UserDefault::getInstance().getIntegerForKey(kInstalledScriptVersionKey, 0);
    if (installed > std::stoi(kBuiltInScriptVersion)) g_script_res_version = std::to_string(installed);
    serverDay::setZoneOffset(conf.serverUtcOffsetMinutes * 60);
    if (problem.empty() && conf.backend != "null" && conf.backend != "sdl")
        problem = "settings: unknown backend \"" + conf.backend + "\" (null or sdl)";
    if (problem.empty() && !host::rendererModeNamed(conf.renderer))
        problem = "settings: unknown renderer \"" + conf.renderer + "\" (auto, gpu or software)";
    if (!problem.empty()) {
        if (error)
            *error = problem;
        else
            Log::error(problem);
    }
    return problem.empty();
}
