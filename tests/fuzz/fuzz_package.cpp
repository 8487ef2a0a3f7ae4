// Package unpacking. The first byte picks the mode: even, the rest is the archive as downloaded; odd,
// the rest describes entries (kind, name, data) that are written as a zip or tar.gz first, so that the
// fuzzer reaches hostile entry kinds and names quickly. Invariants: an unpacked entry never lands
// outside the staging directory, which holds only regular files and directories; a package with a link,
// a device or a FIFO entry is refused; an accepted package holds every plain file of its tar.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz_support.h"
#include "native/PackageUnpacker.h"

namespace fs = std::filesystem;

namespace {

bool plainName(const std::string& name) {
    return !name.empty() && name.back() != '/' &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
}

// Entries from the bytes: kind (low 3 bits), name length, name, data length, data. files: where the
// plain files of a tar with printable names must land when the package is accepted.
bool buildArchive(const uint8_t* p, size_t n, const std::string& path, bool& special, std::vector<std::string>& files) {
    special = false;
    archive* a = archive_write_new();
    bool zip = n > 0 && (p[0] & 1);
    if (zip) {
        archive_write_set_format_zip(a);
    } else {
        archive_write_set_format_pax_restricted(a);
        archive_write_add_filter_gzip(a);
    }
    if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    size_t at = n > 0 ? 1 : 0;
    auto take = [&](size_t len) {
        len = std::min(len, n - at);
        std::string s(reinterpret_cast<const char*>(p + at), len);
        at += len;
        return s;
    };
    while (at + 2 <= n) {
        unsigned kind = p[at++] & 7;
        std::string name = take(p[at++]);
        std::string body = at < n ? take(p[at++]) : "";
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_perm(e, 0644);
        switch (kind) {
            case 0:
            case 1:
            case 2:
                archive_entry_set_filetype(e, AE_IFREG);
                archive_entry_set_size(e, la_int64_t(body.size()));
                break;
            case 3: archive_entry_set_filetype(e, AE_IFDIR); break;
            case 4:
                archive_entry_set_filetype(e, AE_IFLNK);
                archive_entry_set_symlink(e, body.c_str());
                break;
            case 5:
                archive_entry_set_filetype(e, AE_IFREG);
                archive_entry_set_hardlink(e, body.c_str());
                break;
            case 6: archive_entry_set_filetype(e, AE_IFIFO); break;
            default: archive_entry_set_filetype(e, AE_IFCHR); break;
        }
        bool written = archive_write_header(a, e) >= ARCHIVE_WARN;
        if (written && kind <= 2) archive_write_data(a, body.data(), body.size());
        // A zip has no hard links: its writer stores such an entry as a plain file; so does the tar
        // writer for a link to "" (the target is a C string, so it ends at the first zero byte).
        if (written && (kind == 4 || (kind == 5 && !zip && body.c_str()[0] != '\0'))) special = true;
        const std::string stored = name.c_str();
        if (written && !zip && kind <= 2 && plainName(stored)) files.push_back(native::pkg::safeEntryPath(stored));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& dir = fuzz::writable();
    const std::string work = dir + "work", stage = work + "/stage", archivePath = dir + "package";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(dir + "outside");
    bool special = false;
    std::vector<std::string> files;
    if (data[0] & 1) {
        if (!buildArchive(data + 1, size - 1, archivePath, special, files)) return 0;
    } else {
        host::FileUtils::writeStringToFile(fuzz::text(data + 1, size - 1), archivePath);
    }
    native::pkg::Limits limits;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    limits.maxEntries = 1000;
    auto outcome = native::pkg::unpackPackage(archivePath, stage, limits);
    // A link entry in the archive fails the package (devices and FIFOs may be dropped by the writer
    // itself; the walk below holds for them either way).
    if (special) FUZZ_CHECK(!outcome.ok);
    // An accepted package holds every file it carries: nothing after a false end is dropped.
    if (outcome.ok)
        for (const auto& f : files)
            if (!f.empty()) FUZZ_CHECK(fs::is_regular_file(fs::path(stage) / f));
    const std::string root = fs::weakly_canonical(stage, ec).string();
    for (auto it = fs::recursive_directory_iterator(stage, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        auto st = it->symlink_status(ec);
        FUZZ_CHECK(fs::is_regular_file(st) || fs::is_directory(st));
        std::string real = fs::weakly_canonical(it->path(), ec).string();
        FUZZ_CHECK(real.compare(0, root.size(), root) == 0);
    }
    FUZZ_CHECK(fs::is_empty(dir + "outside"));
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        FUZZ_CHECK(name == "work" || name == "package" || name == "outside" || name == "qmCache");
    }
    fs::remove_all(work, ec);
    return 0;
}
