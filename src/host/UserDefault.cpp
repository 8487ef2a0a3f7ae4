/*
 * Keeps integers by string key in a map that mirrors one JSON file. Reads and writes alike first
 * go through load(), which goes to the disk only when nothing is cached or the store's path has
 * changed. A write then puts the whole map back in the file, so the map has to be loaded before it
 * is altered, or the other keys would be lost.
 */
#include "host/UserDefault.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/FileUtils.h"
#include "host/HostLog.h"

namespace host {

namespace {
std::string storePath() { return FileUtils::getInstance().getWritablePath() + "UserDefault.json"; }
}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

void UserDefault::reload() {
    loaded_ = false;
    values_.clear();
}

void UserDefault::load() {
    std::string path = storePath();
    // The path is compared as well as the flag, so a new writable directory drops the old values
    // and reads its own file.
    if (loaded_ && loadedFrom_ == path) return;
    values_.clear();
    // Set before the file is read, so a missing or damaged file counts as loaded and is not tried
    // again on each access.
    loaded_ = true;
    loadedFrom_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) {
        warn("UserDefault: " + path + " is damaged; starting empty");
        return;
    }
    // Entries that are not integers an int holds are skipped, not wrapped into other values.
    for (auto& [k, v] : j.items()) {
        if (!v.is_number_integer()) continue;
        // Unsigned values are compared as unsigned: 2^64 - 1 read as int64_t would become -1 and
        // pass the range test.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(INT_MAX)
                                   : v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX)
            continue;
        values_[k] = static_cast<int>(v.get<std::int64_t>());
    }
}

void UserDefault::save() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    if (!FileUtils::writeStringToFile(j.dump(1), storePath(), 0600))
        warn("UserDefault: cannot write " + storePath() + "; the change lasts until the client quits");
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    load();
    values_[key] = value;
    save();
}

bool UserDefault::hasKey(const std::string& key) {
    load();
    return values_.count(key) != 0;
}

}  // namespace host
