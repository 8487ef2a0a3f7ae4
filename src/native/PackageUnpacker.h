// Unpacking of resource packages (zip or tar.gz) in two steps, so that a bad package writes nothing
// where the game reads: unpackPackage checks every entry and writes into an empty staging directory;
// installStaged then moves the staged files into the target directory.
#pragma once

#include <cstddef>
#include <string>

namespace native::pkg {

// The client's settings file (service addresses and signing keys); a package never replaces it.
inline constexpr const char* kSettingsFileName = "settings.json";

struct Limits {
    size_t maxEntryBytes = size_t(128) << 20;
    size_t maxTotalBytes = size_t(1) << 30;
    size_t maxEntries = 100000;
};

struct Outcome {
    bool ok = false;
    std::string error;  // what was wrong, for the log
};

// A relative path of plain components ("a/b.png"; "." parts dropped) or "" when the entry name is
// absolute, climbs with "..", holds a backslash or is empty.
std::string safeEntryPath(const std::string& name);

// Unpacks archivePath into stageDir (created, must not exist or be empty). Fails on the first entry that
// is not a regular file or directory, has an unsafe path, names the settings file, exceeds a limit, or on
// a damaged archive.
Outcome unpackPackage(const std::string& archivePath, const std::string& stageDir, const Limits& limits);

// Moves every staged file into targetDir, replacing files of the same name.
Outcome installStaged(const std::string& stageDir, const std::string& targetDir);

}  // namespace native::pkg
