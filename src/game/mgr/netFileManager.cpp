/*
 * Turns the update check's reply into an ordered package list, the newest versions it names and a
 * total size, and tracks which package is to be installed next. setDownloadInfo fills the shared
 * state g; getNetDownLoadIndex then sets the position from the installed markers; once a package
 * is in place, updateCurPackStatus writes its marker and steps on. Positions count from 1, and the
 * markers outlive the run while g does not.
 */
#include "game/mgr/netFileManager.h"

#include <climits>
#include <vector>

#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/common/toolText.h"
#include "game/conf.h"
#include "host/UserDefault.h"

namespace netFileMgr {
namespace {

using nlohmann::json;

struct State {
    std::vector<PackageInfoRecord> packages;
    bool listed = false;
    std::string gameVersion = "1.0.0";
    std::string scriptVersion = "10000";
    double totalSize = 0;
    int position = 1;
};
State g;

// A resource version as a whole number; text or number in the reply.
std::optional<long long> versionNumber(const json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The 18-digit cap keeps std::stoll in range, since a long long holds any 18-digit number;
        // signs, spaces and dots make the text no version.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18) return std::nullopt;
        return std::stoll(s);
    }
    return std::nullopt;
}

std::string textOf(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return "";
}

}  // namespace

int setDownloadInfo(const std::string& reply) {
    json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result == 2) return g_http_request_gameVersion_update;
    if (result != 0) return g_http_request_failed;
    // The conditional yields a temporary in both cases, and binding it to a const reference keeps
    // it alive to the end of the function.
    const json& data = j.contains("data") ? j["data"] : json();
    if (!data.is_array()) return g_http_request_failed;
    g.packages.clear();
    g.listed = true;
    for (const auto& e : data) {
        if (!e.is_object()) {
            Log::warn("netFileMgr: a package entry that is not an object is skipped");
            continue;
        }
        PackageInfoRecord p;
        p.game_version = textOf(e.value("game_version", json()));
        p.path_file = textOf(e.value("path_file", json()));
        if (e.contains("package_size") && e["package_size"].is_number())
            p.package_size = e["package_size"].get<double>();
        if (e.contains("resource_version")) {
            p.resource_version = e["resource_version"];
            if (!p.game_version.empty() && tool::cmpVersion1(g.gameVersion, p.game_version))
                g.gameVersion = p.game_version;
            auto mine = versionNumber(json(g.scriptVersion));
            auto theirs = versionNumber(p.resource_version);
            // Keeps the highest number seen: from the start value 10000, entries 10002 and then
            // 10001 leave 10002.
            if (theirs && (!mine || *theirs > *mine)) g.scriptVersion = std::to_string(*theirs);
            g.totalSize += p.package_size;
        }
        g.packages.push_back(std::move(p));
    }
    return g_http_request_success;
}

std::string getNetGameVersion() { return g.gameVersion; }
std::string getNetScriptVersion() { return g.scriptVersion; }
int getDownLoadSize() { return static_cast<int>(g.packages.size()); }
double getDownloadFileSize() { return g.totalSize; }

std::optional<PackageInfoRecord> getDownLoadInfoByIndex(int position) {
    if (position < 1 || position > getDownLoadSize()) return std::nullopt;
    return g.packages[position - 1];
}

int getDownLoadIndex() { return g.position; }

bool isInstalled(const PackageInfoRecord& package) {
    return !package.path_file.empty() && host::UserDefault::getInstance().getIntegerForKey(package.path_file, 0) != 0;
}

// Walks from the first package past the installed ones: with the first of three installed it
// returns 2, with all three it returns 4, a position for which getDownLoadInfoByIndex gives
// nothing.
int getNetDownLoadIndex() {
    int pos = 1;
    while (pos <= getDownLoadSize() && isInstalled(g.packages[pos - 1])) ++pos;
    g.position = pos;
    return pos;
}

void updateCurPackStatus() {
    auto p = getDownLoadInfoByIndex(g.position);
    if (!p) return;
    auto& store = host::UserDefault::getInstance();
    store.setIntegerForKey(p->path_file, 1);
    // The scripts now installed are those of the newest package: the version the settings read.
    auto version = versionNumber(p->resource_version);
    // The stored version only rises, and a number above INT_MAX is not stored because the key
    // holds an int.
    if (version && *version > store.getIntegerForKey(kInstalledScriptVersionKey, 0) && *version <= INT_MAX)
        store.setIntegerForKey(kInstalledScriptVersionKey, int(*version));
    ++g.position;
}

void reset() { g = State{}; }

}  // namespace netFileMgr
