// Unpacking of resource packages (zip or tar.gz) in two steps, so that a bad package writes nothing
// where the game reads: unpackPackage checks every entry and writes into an empty staging directory;
// commitStaged then moves the staged files into the target directory, all or nothing across a kill.
//
// A package is handled in a work directory ".qmTmp-<random>" of the writable directory: the download
// ("package"), the staged files ("stage/") and, once every staged file is complete, the commit marker
// ("commit", written by one rename, holding the target directory). The moves start only after the
// marker stands. At the next start recoverInstalls finishes the moves of every marked work directory
// (moving the staged files left, which is the same whether the kill came before, during or after the
// moves) and removes every work directory: a package is then wholly in or wholly out.
#pragma once

#include <cstddef>
#include <string>

namespace native::pkg {

// The client's settings file (service addresses and signing keys); a package never replaces it.
inline constexpr const char* kSettingsFileName = "settings.json";

// Prefix of the work directories in the writable directory.
inline constexpr const char* kWorkDirPrefix = ".qmTmp-";
// The staging directory inside a work directory.
inline constexpr const char* kStageDirName = "stage";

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

// Unpacks archivePath into stageDir (created, must not exist or be empty). The archive is read to its end:
// it fails on the first entry that is not a regular file or directory, has an unsafe path, names the
// settings file or exceeds a limit, and on any damage (a gzip stream whose checksum or length does not
// match, a zip entry whose CRC does not, a zip without its whole central directory, a cut archive).
Outcome unpackPackage(const std::string& archivePath, const std::string& stageDir, const Limits& limits);

// Writes workDir's commit marker naming targetDir, then moves every file
// of workDir/stage into targetDir, replacing files of the same name.
Outcome commitStaged(const std::string& workDir, const std::string& targetDir);

// At start, before anything reads the target: finishes every committed install and removes every work
// directory in writableDir. Returns the number of installs finished.
int recoverInstalls(const std::string& writableDir);

}  // namespace native::pkg
