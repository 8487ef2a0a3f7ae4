#include "native/PackageUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace native::pkg {

namespace {

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};

Outcome fail(std::string why) { return Outcome{false, std::move(why)}; }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Writes one entry's data to path; the file is created fresh and never followed through a link.
Outcome writeEntry(archive* a, const std::string& path, size_t cap, size_t& total, size_t totalCap) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + path);
    size_t written = 0;
    for (;;) {
        const void* buf = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int r = archive_read_data_block(a, &buf, &size, &offset);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK) {
            ::close(fd);
            return fail(std::string("damaged data: ") + (archive_error_string(a) ? archive_error_string(a) : "?"));
        }
        if (offset < 0 || size_t(offset) + size > cap || total + size > totalCap) {
            ::close(fd);
            return fail("entry above the size limit");
        }
        // Sparse blocks arrive with an offset; write where they belong.
        const char* p = static_cast<const char*>(buf);
        size_t left = size;
        off_t at = offset;
        while (left > 0) {
            ssize_t n = ::pwrite(fd, p, left, at);
            if (n <= 0) {
                ::close(fd);
                return fail("write failed for " + path);
            }
            p += n;
            left -= size_t(n);
            at += n;
        }
        written = std::max(written, size_t(offset) + size);
        total += size;
    }
    if (::ftruncate(fd, off_t(written)) != 0 || ::close(fd) != 0) return fail("write failed for " + path);
    return Outcome{true, {}};
}

}  // namespace

std::string safeEntryPath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return "";
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..") return "";
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    std::string out;
    for (auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

Outcome unpackPackage(const std::string& archivePath, const std::string& stageDir, const Limits& limits) {
    std::unique_ptr<archive, ArchiveFree> a(archive_read_new());
    if (!a) return fail("out of memory");
    archive_read_support_format_zip(a.get());
    archive_read_support_format_tar(a.get());
    archive_read_support_filter_gzip(a.get());
    if (archive_read_open_filename(a.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK)
        return fail(std::string("not a package: ") + (archive_error_string(a.get()) ? archive_error_string(a.get()) : "?"));

    std::error_code ec;
    fs::create_directories(stageDir, ec);
    if (ec) return fail("cannot create the staging directory");

    size_t entries = 0, total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK)
            return fail(std::string("damaged archive: ") +
                        (archive_error_string(a.get()) ? archive_error_string(a.get()) : "?"));
        if (++entries > limits.maxEntries) return fail("too many entries");

        const char* raw = archive_entry_pathname_utf8(entry);
        if (!raw) raw = archive_entry_pathname(entry);
        std::string name = raw ? raw : "";
        std::string rel = safeEntryPath(name);
        if (rel.empty() && name != "./" && name != ".") return fail("unsafe entry path: " + name);
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return fail("link entry: " + name);
        auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            if (!rel.empty()) fs::create_directories(fs::path(stageDir) / rel, ec);
            if (ec) return fail("cannot create directory " + rel);
            continue;
        }
        if (type != AE_IFREG) return fail("not a regular file: " + name);
        if (rel.empty()) return fail("unsafe entry path: " + name);
        if (lower(rel) == kSettingsFileName) return fail("a package may not carry the settings file");
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > la_int64_t(limits.maxEntryBytes))
            return fail("entry above the size limit: " + name);

        fs::path dest = fs::path(stageDir) / rel;
        fs::create_directories(dest.parent_path(), ec);
        if (ec) return fail("cannot create directory for " + rel);
        Outcome w = writeEntry(a.get(), dest.string(), limits.maxEntryBytes, total, limits.maxTotalBytes);
        if (!w.ok) return w;
    }
    return Outcome{true, {}};
}

Outcome installStaged(const std::string& stageDir, const std::string& targetDir) {
    std::error_code ec;
    fs::create_directories(targetDir, ec);
    if (ec) return fail("cannot create " + targetDir);
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(stageDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) return fail("cannot list the staged files");
    for (const auto& src : files) {
        fs::path dest = fs::path(targetDir) / fs::relative(src, stageDir);
        fs::create_directories(dest.parent_path(), ec);
        if (ec) return fail("cannot create directory for " + dest.string());
        if (fs::is_directory(fs::symlink_status(dest, ec))) return fail("a directory stands at " + dest.string());
        fs::rename(src, dest, ec);
        if (ec) {
            // Staging and target on different file systems: copy, then drop the staged file.
            ec.clear();
            fs::copy_file(src, dest, fs::copy_options::overwrite_existing, ec);
            if (ec) return fail("cannot move " + dest.string());
        }
    }
    return Outcome{true, {}};
}

}  // namespace native::pkg
