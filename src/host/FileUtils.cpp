#include "host/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace host {

namespace {
std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}
std::string defaultWritable() {
    const char* home = std::getenv("HOME");
    std::string base = home ? std::string(home) + "/.local/share/horrorclient" : "/tmp/horrorclient";
    return base;
}
}  // namespace

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
#ifdef CLIENT_RES_DIR
    resourceRoot_ = withSlash(CLIENT_RES_DIR);
#else
    resourceRoot_ = "res/";
#endif
    extraPaths_.clear();
    resolved_.clear();
    // Made when the run starts with it, not here: a run given its own directory creates nothing in home.
    writablePath_ = withSlash(defaultWritable());
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = withSlash(dir);
    resolved_.clear();
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withSlash(dir);
    resolved_.clear();
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::vector<std::string> out;
    out.push_back(writablePath_ + "qmCache/");
    for (auto& p : extraPaths_) out.push_back(p);
    out.push_back(resourceRoot_);
    // The drawn stand-in art, behind anything shipped or put by hand under the same name.
    out.push_back(resourceRoot_ + kGeneratedDir);
    return out;
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    if (front)
        extraPaths_.insert(extraPaths_.begin(), withSlash(dir));
    else
        extraPaths_.push_back(withSlash(dir));
    resolved_.clear();
}

void FileUtils::clearExtraSearchPaths() {
    extraPaths_.clear();
    resolved_.clear();
}

std::string FileUtils::probe(const std::string& name) const {
    std::error_code ec;
    for (auto& dir : getSearchPaths()) {
        std::string p = dir + name;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : "";
    // A remembered path costs one look at the disk, to see that its file is still there.
    if (auto it = resolved_.find(name); it != resolved_.end()) {
        if (fs::is_regular_file(it->second, ec)) return it->second;
        resolved_.erase(it);
    }
    std::string full = probe(name);
    if (!full.empty()) resolved_.emplace(name, full);
    return full;
}

std::string FileUtils::rememberedFullPath(const std::string& name) const {
    if (name.empty() || name.front() == '/') return fullPathForFilename(name);
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    std::string full = probe(name);
    if (!full.empty()) resolved_.emplace(name, full);
    return full;
}

void FileUtils::forgetFullPath(const std::string& name) const {
    if (auto it = resolved_.find(name); it != resolved_.end()) resolved_.erase(it);
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath, unsigned mode) {
    std::error_code ec;
    fs::path target(fullPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = fullPath + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    ::fchmod(fd, mode);  // the umask must not widen or narrow what the caller asked for
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file may stand in front of one found before (a path given in any spelling may lie on a
    // search path, so no comparison decides it).
    getInstance().forgetResolvedPaths();
    return true;
}

}  // namespace host
