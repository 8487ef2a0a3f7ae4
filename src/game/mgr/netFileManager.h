// The resource-package manager `netFileMgr`: the answer of the update check (the pending packages, the
// versions they bring, their total size) and the download position. A package's installed marker is
// the integer 1 under its `path_file` in the key-value store, kept across runs.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/define/downloadResults.h"

struct PackageInfoRecord {  // NOLINT(bugprone-exception-escape): a false finding on its implicit constructor
    std::string game_version;
    nlohmann::json resource_version;  // null when the element has none
    double package_size = 0;          // kilobytes
    std::string path_file;
};

namespace netFileMgr {

// Reads the update check's reply; the result code above.
int setDownloadInfo(const std::string& reply);
std::string getNetGameVersion();
std::string getNetScriptVersion();
int getDownLoadSize();
double getDownloadFileSize();
std::optional<PackageInfoRecord> getDownLoadInfoByIndex(int position);
int getDownLoadIndex();
// The first package not yet installed becomes the download position; past the end when all are.
int getNetDownLoadIndex();
// Marks the package at the download position installed and moves on to the next.
void updateCurPackStatus();
bool isInstalled(const PackageInfoRecord& package);
// Back to the start values (the modules loaded afresh; tests).
void reset();

}  // namespace netFileMgr
