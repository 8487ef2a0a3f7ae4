// The resource-package manager `netFileMgr`: the answer of the update check (the pending packages, the
// versions they bring, their total size) and the download position. A package's installed marker is
// the integer 1 under its `path_file` in the key-value store, kept across runs.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

inline constexpr int g_http_request_failed = 0;
inline constexpr int g_http_request_success = 4;
inline constexpr int g_http_request_gameVersion_update = 7;

inline constexpr int g_download_no_create_file = 0;
inline constexpr int g_download_no_network = 1;
inline constexpr int g_download_no_new_version = 2;
inline constexpr int g_download_uncompress_error = 3;
inline constexpr int g_download_success = 4;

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
