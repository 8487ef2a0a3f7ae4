// What the fuzz targets share: a private writable directory (in memory where the machine has one),
// quiet logs, and writing an input where the loaders look for files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/FileUtils.h"
#include "log/Logger.h"

namespace fuzz {

// The writable directory of this process; made on first use, its qmCache/ searched first.
inline const std::string& writable() {
    static const std::string dir = [] {
        std::string base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/clientfuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        logging::setThreshold(logging::Level::Off);
        host::FileUtils::getInstance().setWritablePath(pattern);
        std::atexit([] { std::filesystem::remove_all(host::FileUtils::getInstance().getWritablePath()); });
        return host::FileUtils::getInstance().getWritablePath();
    }();
    return dir;
}

// Writes the input at qmCache/<name>, where the loaders find it ahead of the shipped files; its path.
inline std::string put(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = writable() + "qmCache/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!host::FileUtils::writeStringToFile(std::string(reinterpret_cast<const char*>(data), size), path)) std::abort();
    return path;
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// An invariant that does not hold: libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(cond)      \
    do {                      \
        if (!(cond)) {        \
            __builtin_trap(); \
        }                     \
    } while (0)

}  // namespace fuzz
