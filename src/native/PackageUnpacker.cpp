#include "native/PackageUnpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "host/FileUtils.h"

namespace fs = std::filesystem;

namespace native::pkg {

namespace {

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};

Outcome fail(std::string why) { return Outcome{false, std::move(why)}; }

std::string archiveError(archive* a) { return archive_error_string(a) ? archive_error_string(a) : "?"; }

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
            return fail("damaged data: " + archiveError(a));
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

// The first bytes of the file ("" when it cannot be read).
std::string head(const std::string& path, size_t n) {
    std::string out(n, '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "";
    out.resize(std::fread(out.data(), 1, n, f));
    std::fclose(f);
    return out;
}

bool isGzip(const std::string& magic) { return magic.size() >= 2 && magic[0] == '\x1f' && magic[1] == '\x8b'; }

// Where the last byte that is not zero ends, over a stream fed in pieces. A tar ends with zero blocks
// and zero padding, so nothing past its end marker may be other than zero.
struct DataEnd {
    uint64_t read = 0, end = 0;
    void feed(const unsigned char* p, size_t n) {
        for (size_t i = n; i > 0; --i)
            if (p[i - 1] != 0) {
                end = read + i;
                break;
            }
        read += n;
    }
};

// The data end of a file read as it stands (a tar without compression).
Outcome plainDataEnd(const std::string& path, uint64_t& dataEnd) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("cannot read the package");
    std::vector<unsigned char> buf(64 * 1024);
    DataEnd end;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) end.feed(buf.data(), n);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return fail("cannot read the package");
    dataEnd = end.end;
    return Outcome{true, {}};
}

// Reads a gzip file to its end through zlib, which checks every member's CRC-32 and length (libarchive
// skips the trailer unchecked). Members may follow one another; anything else after one is damage.
// dataEnd: the data end of what it unpacks to.
Outcome verifyGzip(const std::string& path, uint64_t& dataEnd) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("cannot read the package");
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) {
        std::fclose(f);
        return fail("out of memory");
    }
    std::vector<unsigned char> in(64 * 1024), out(64 * 1024);
    Outcome result{true, {}};
    DataEnd end;
    bool inMember = true;
    for (;;) {
        if (z.avail_in == 0) {
            z.avail_in = uInt(std::fread(in.data(), 1, in.size(), f));
            z.next_in = in.data();
            if (z.avail_in == 0) {
                if (std::ferror(f))
                    result = fail("cannot read the package");
                else if (inMember)
                    result = fail("damaged archive: gzip stream cut short");
                break;
            }
        }
        if (!inMember) {
            // Another member must start here.
            if (z.next_in[0] != 0x1f) {
                result = fail("damaged archive: data after the gzip stream");
                break;
            }
            inflateReset(&z);
            inMember = true;
        }
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        int r = inflate(&z, Z_NO_FLUSH);
        end.feed(out.data(), out.size() - z.avail_out);
        if (r == Z_STREAM_END) {
            inMember = false;
        } else if (r != Z_OK && !(r == Z_BUF_ERROR && z.avail_in == 0)) {
            result = fail(std::string("damaged archive: ") + (z.msg ? z.msg : "gzip error"));
            break;
        }
    }
    inflateEnd(&z);
    std::fclose(f);
    dataEnd = end.end;
    return result;
}

uint64_t le(const std::string& s, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(s[at + size_t(i)]);
    return v;
}

// The zip's entry types as its central directory gives them. libarchive reports an entry of an
// unknown Unix type (a FIFO, say) as a regular file; such an entry is refused here.
Outcome checkZipEntryTypes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("cannot read the package");
    auto readAt = [&](uint64_t at, size_t n, std::string& out) {
        out.assign(n, '\0');
        return std::fseek(f, long(at), SEEK_SET) == 0 && std::fread(out.data(), 1, n, f) == n;
    };
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};
    if (std::fseek(f, 0, SEEK_END) != 0) return fail("cannot read the package");
    const uint64_t size = uint64_t(std::ftell(f));
    // End of central directory: 22 bytes and a comment of up to 64 KiB.
    const uint64_t tailSize = std::min<uint64_t>(size, 22 + 0xffff);
    std::string tail;
    if (!readAt(size - tailSize, size_t(tailSize), tail)) return fail("cannot read the package");
    size_t eocd = tail.size() < 22 ? std::string::npos : tail.rfind(std::string("PK\x05\x06", 4), tail.size() - 22);
    if (eocd == std::string::npos) return fail("damaged archive: no end of central directory");
    uint64_t count = le(tail, eocd + 10, 2), cdSize = le(tail, eocd + 12, 4), cdOffset = le(tail, eocd + 16, 4);
    if (count == 0xffff || cdSize == 0xffffffff || cdOffset == 0xffffffff) {
        // Zip64: the locator stands just before, pointing at the zip64 end record.
        std::string loc, rec;
        uint64_t locAt = size - tailSize + eocd;
        if (locAt < 20 || !readAt(locAt - 20, 20, loc) || loc.compare(0, 4, "PK\x06\x07") != 0)
            return fail("damaged archive: zip64 locator missing");
        if (!readAt(le(loc, 8, 8), 56, rec) || rec.compare(0, 4, "PK\x06\x06") != 0)
            return fail("damaged archive: zip64 end record missing");
        count = le(rec, 32, 8), cdSize = le(rec, 40, 8), cdOffset = le(rec, 48, 8);
    }
    if (cdOffset > size || cdSize > size - cdOffset || cdSize > (uint64_t(64) << 20))
        return fail("damaged archive: central directory out of the file");
    std::string cd;
    if (!readAt(cdOffset, size_t(cdSize), cd)) return fail("cannot read the package");
    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        if (at + 46 > cd.size() || cd.compare(at, 4, "PK\x01\x02") != 0)
            return fail("damaged archive: central directory cut short");
        const unsigned system = unsigned(le(cd, at + 5, 1));
        const unsigned type = unsigned(le(cd, at + 38, 4) >> 16) & 0170000;
        const size_t nameLen = size_t(le(cd, at + 28, 2));
        const size_t next = at + 46 + nameLen + size_t(le(cd, at + 30, 2)) + size_t(le(cd, at + 32, 2));
        if (next > cd.size()) return fail("damaged archive: central directory cut short");
        if (system == 3 && type != 0 && type != 0100000 && type != 0040000)
            return fail("not a regular file: " + cd.substr(at + 46, nameLen));
        at = next;
    }
    return Outcome{true, {}};
}

// Moves every file under stage into target, replacing files of the same name. Moving again what is
// left after an interrupted run gives the same result.
Outcome moveFiles(const fs::path& stage, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) return fail("cannot create " + target.string());
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(stage, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) return fail("cannot list the staged files");
    for (const auto& src : files) {
        fs::path dest = target / fs::relative(src, stage);
        fs::create_directories(dest.parent_path(), ec);
        if (ec) return fail("cannot create directory for " + dest.string());
        if (fs::is_directory(fs::symlink_status(dest, ec))) return fail("a directory stands at " + dest.string());
        fs::rename(src, dest, ec);
        if (ec) {
            // Staging and target on different file systems: copy, then drop the staged file.
            ec.clear();
            fs::copy_file(src, dest, fs::copy_options::overwrite_existing, ec);
            if (ec) return fail("cannot move " + dest.string());
            fs::remove(src, ec);
        }
    }
    return Outcome{true, {}};
}

// moveFiles, after which the search paths' remembered full paths are dropped: an installed file
// stands in front of what was found before, even when only some files moved.
Outcome moveStaged(const fs::path& stage, const fs::path& target) {
    Outcome moved = moveFiles(stage, target);
    host::FileUtils::getInstance().forgetResolvedPaths();
    return moved;
}

constexpr const char* kCommitMarker = "commit";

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
    std::string magic = head(archivePath, 4);
    const bool zip = magic.compare(0, 2, "PK") == 0;
    uint64_t dataEnd = 0;  // of the tar stream
    if (isGzip(magic)) {
        Outcome whole = verifyGzip(archivePath, dataEnd);
        if (!whole.ok) return whole;
    } else if (!zip) {
        Outcome whole = plainDataEnd(archivePath, dataEnd);
        if (!whole.ok) return whole;
    }
    std::unique_ptr<archive, ArchiveFree> a(archive_read_new());
    if (!a) return fail("out of memory");
    if (zip) {
        // Read through the central directory: it alone holds each entry's type, and an archive
        // without the whole of it is not complete.
        archive_read_support_format_zip_seekable(a.get());
        Outcome types = checkZipEntryTypes(archivePath);
        if (!types.ok) return types;
    } else {
        archive_read_support_format_tar(a.get());
        archive_read_support_filter_gzip(a.get());
    }
    if (archive_read_open_filename(a.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK)
        return fail("not a package: " + archiveError(a.get()));

    std::error_code ec;
    fs::create_directories(stageDir, ec);
    if (ec) return fail("cannot create the staging directory");

    size_t entries = 0, total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF) {
            // A zero block inside the archive reads as its end: what stands after it would be lost.
            if (!zip && dataEnd > uint64_t(archive_filter_bytes(a.get(), 0)))
                return fail("damaged archive: entries after its end marker");
            break;
        }
        if (r != ARCHIVE_OK) return fail("damaged archive: " + archiveError(a.get()));
        if (++entries > limits.maxEntries) return fail("too many entries");

        const char* raw = archive_entry_pathname_utf8(entry);
        if (!raw) raw = archive_entry_pathname(entry);
        std::string name = raw ? raw : "";
        std::string rel = safeEntryPath(name);
        if (rel.empty() && name != "./" && name != ".") return fail("unsafe entry path: " + name);
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return fail("link entry: " + name);
        auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            // A directory carries no data; the reader skips what such an entry holds and would take
            // it for the next header ("d/" stored as a file with data reads as a directory).
            if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0)
                return fail("directory entry with data: " + name);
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

Outcome commitStaged(const std::string& workDir, const std::string& targetDir) {
    fs::path work(workDir);
    // The kernel keeps the order of these steps across a kill of the process: the staged files are
    // complete before the marker stands, and the marker stands before the first move.
    if (!host::FileUtils::writeStringToFile(fs::absolute(targetDir).string(), (work / kCommitMarker).string(), 0600))
        return fail("cannot write the commit marker");
    return moveStaged(work / kStageDirName, targetDir);
}

int recoverInstalls(const std::string& writableDir) {
    std::error_code ec;
    std::vector<fs::path> works;
    const std::string prefix = kWorkDirPrefix;
    for (auto it = fs::directory_iterator(writableDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code type;
        if (name.compare(0, prefix.size(), prefix) == 0 && it->is_directory(type) && !it->is_symlink(type))
            works.push_back(it->path());
    }
    int finished = 0;
    for (const auto& work : works) {
        std::string target;
        std::FILE* f = std::fopen((work / kCommitMarker).c_str(), "rb");
        if (f) {
            char buf[4096];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) target.append(buf, n);
            std::fclose(f);
        }
        if (!target.empty()) {
            Outcome moved = moveStaged(work / kStageDirName, target);
            if (!moved.ok) continue;  // kept, so the next start tries again
            ++finished;
        }
        fs::remove_all(work, ec);
    }
    return finished;
}

}  // namespace native::pkg
