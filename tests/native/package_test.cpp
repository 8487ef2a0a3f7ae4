// Package download and unpacking: hostile archives are refused whole, good ones land in qmCache/.
#include <archive.h>
#include <archive_entry.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "native/PackageUnpacker.h"
#include "net_support.h"

using namespace nettest;
namespace fs = std::filesystem;

namespace {

struct Entry {
    enum Kind { File, Dir, Symlink, Hardlink, CharDevice } kind = File;
    std::string name;
    std::string data;
    std::string link;
    bool sizeUnknown = false;  // streamed zip entry: the size is found only while reading
};

// A zip, or a tar.gz (its gzip stream stored uncompressed when `stored`, so each byte stands in the file).
void writeArchive(const std::string& path, bool zip, const std::vector<Entry>& entries, bool stored = false) {
    archive* a = archive_write_new();
    if (zip) {
        archive_write_set_format_zip(a);
    } else {
        archive_write_set_format_pax_restricted(a);
        archive_write_add_filter_gzip(a);
        if (stored) archive_write_set_filter_option(a, "gzip", "compression-level", "0");
    }
    // The ASSERT macros return from this helper only, so the calling test runs on after a failure
    // here.
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& e : entries) {
        archive_entry* en = archive_entry_new();
        archive_entry_set_pathname(en, e.name.c_str());
        archive_entry_set_perm(en, 0644);
        switch (e.kind) {
            case Entry::File:
                archive_entry_set_filetype(en, AE_IFREG);
                // With no size set, the zip header cannot announce how long the entry is, so a
                // size limit has to act on the bytes as they arrive.
                if (e.sizeUnknown)
                    archive_entry_unset_size(en);
                else
                    archive_entry_set_size(en, la_int64_t(e.data.size()));
                break;
            case Entry::Dir: archive_entry_set_filetype(en, AE_IFDIR); break;
            case Entry::Symlink:
                archive_entry_set_filetype(en, AE_IFLNK);
                archive_entry_set_symlink(en, e.link.c_str());
                break;
            case Entry::Hardlink:
                archive_entry_set_filetype(en, AE_IFREG);
                archive_entry_set_hardlink(en, e.link.c_str());
                break;
            case Entry::CharDevice:
                archive_entry_set_filetype(en, AE_IFCHR);
                // The device exists as a record in the archive only, so building this case needs
                // no special rights.
                archive_entry_set_rdev(en, makedev(1, 3));
                break;
        }
        ASSERT_EQ(archive_write_header(a, en), ARCHIVE_OK) << e.name << ": " << archive_error_string(a);
        if (e.kind == Entry::File && !e.data.empty()) archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(en);
    }
    // Closing writes what ends an archive: the zip central directory, or the tar end marker and
    // the gzip trailer. The damage test cuts and flips exactly those parts, so they must be on
    // disk before the file is read back.
    archive_write_close(a);
    archive_write_free(a);
}

// A file that cannot be opened yields an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives paths relative to `root`, in no fixed order, so callers sort before comparing several.
// Directories are left out: an empty result means no files, though empty folders may remain. A
// root that does not exist also gives an empty list.
std::vector<std::string> filesUnder(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_directory(ec)) out.push_back(fs::relative(it->path(), root).string());
    return out;
}

class PackageTest : public ::testing::Test {
protected:
    // `root` holds only `outside` and `writable`, while the served archives and shipped resources
    // sit beside it. Whatever file shows up under `root` therefore came from a download.
    void SetUp() override {
        auto& net = CNetDataManager::getInstance();
        net.reset();
        NetOptions limits;
        // Small on purpose: the 4096-byte entries exceed it, while the 900-byte entry of the cut
        // archive stays below it and so is refused for its damage alone.
        limits.maxEntryBytes = 1024;
        net.setOptions(limits);
        fs::create_directories(root + "/outside");
        host::FileUtils::getInstance().setWritablePath(writable);
        host::FileUtils::getInstance().setResourceRoot(dir / "res");
        writeFile(dir / "res/Image/a.png", "shipped");
        fs::create_directories(dir / "files");
        startStandin(standin, dir, {"--files", dir / "files"});
    }
    // The singletons outlive the fixture, and they were given its paths and handlers that capture
    // `this`. They are reset here, while the members still exist.
    void TearDown() override {
        CNetDataManager::getInstance().reset();
        host::FileUtils::getInstance().reset();
    }

    // Downloads one package into qmCache/; the result code, or -1 when none came.
    int download(const std::string& name, bool first = true) {
        return downloadFrom(standin.url("files") + name, first);
    }
    // The first download of a test passes the target directory and the handlers. With `first`
    // false only the URL is given, so an earlier call in the same test must have registered them.
    // Both vectors are cleared first and so describe this download alone.
    int downloadFrom(const std::string& url, bool first = true) {
        auto& net = CNetDataManager::getInstance();
        results.clear();
        progress.clear();
        if (first)
            net.InitAssetsMgrInfo(
                url, writable + "/qmCache/", [this](int c) { results.push_back(c); },
                [this](int p) { progress.push_back(p); });
        else
            net.DownloadNextAssetsFile(url);
        pumpUntil([&] { return !results.empty(); });
        // A few more pumps after the first result give a wrongly repeated one the chance to
        // arrive; the count below then fails.
        for (int i = 0; i < 5; ++i) net.pumpWait(1);
        EXPECT_EQ(results.size(), 1u) << url;
        return results.empty() ? -1 : results.front();
    }

    // Order matters: `root` and `writable` are built from `dir`, and members are destroyed in
    // reverse, so the launcher goes before the directory it serves from.
    TempDir dir;
    std::string root = dir / "root";
    std::string writable = root + "/writable";
    standin::Launcher standin;
    std::vector<int> results, progress;
};

TEST_F(PackageTest, HostileArchivesFailWithCode3AndWriteNothing) {
    // Stands first in each hostile archive. It is harmless by itself, so finding it afterwards
    // would show that a package was installed up to its bad entry.
    const Entry ok{Entry::File, "ok.txt", "fine", "", false};
    std::string outside = root + "/outside";
    // The cases come in pairs that differ in what the unpacker can see. One oversize entry
    // announces its size, the other does not; one symlink is followed by a file written through
    // it, the other stands alone. The settings name must be refused also with a leading "./" and
    // in other letter case.
    struct Case {
        const char* label;
        bool zip;
        std::vector<Entry> entries;
    } cases[] = {
        {"dot-dot", true, {ok, {Entry::File, "../x", "bad", "", false}}},
        {"dot-dot tar", false, {ok, {Entry::File, "Image/../../x", "bad", "", false}}},
        {"absolute /etc", false, {ok, {Entry::File, "/etc/x", "bad", "", false}}},
        {"absolute", true, {ok, {Entry::File, outside + "/abs.txt", "bad", "", false}}},
        {"symlink out",
         false,
         {ok, {Entry::Symlink, "esc", "", outside, false}, {Entry::File, "esc/x.txt", "bad", "", false}}},
        {"symlink zip", true, {ok, {Entry::Symlink, "esc", "", "../../outside", false}}},
        {"hard link", false, {ok, {Entry::Hardlink, "pw", "", "/etc/passwd", false}}},
        {"device", false, {ok, {Entry::CharDevice, "null", "", "", false}}},
        {"oversize", false, {ok, {Entry::File, "big.bin", std::string(4096, 'x'), "", false}}},
        {"oversize streamed", true, {ok, {Entry::File, "big.bin", std::string(4096, 'x'), "", true}}},
        {"settings file", true, {ok, {Entry::File, "settings.json", "{}", "", false}}},
        {"settings file dotted", false, {ok, {Entry::File, "./Settings.JSON", "{}", "", false}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string name = "hostile" + std::to_string(n++) + (c.zip ? ".zip" : ".tar.gz");
        writeArchive(dir / ("files/" + name), c.zip, c.entries);
        EXPECT_EQ(download(name), 3) << c.label;
        // Looks at all of `root`, so it catches a file that escaped to `outside`, a partial
        // install in qmCache/ and files left in a work directory.
        EXPECT_EQ(filesUnder(root), std::vector<std::string>{}) << c.label;
    }

    // A damaged archive: a good one cut short.
    writeArchive(dir / "files/whole.tar.gz", false, {ok, {Entry::File, "b.txt", std::string(900, 'b'), "", false}});
    std::string whole = readFile(dir / "files/whole.tar.gz");
    // Half of the bytes keeps a valid start, so the archive is recognised and fails only further
    // in; the garbage file below fails from its first byte.
    writeFile(dir / "files/cut.tar.gz", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(download("cut.tar.gz"), 3);
    writeFile(dir / "files/garbage.zip", "this is no archive");
    EXPECT_EQ(download("garbage.zip"), 3);
    EXPECT_EQ(filesUnder(root), std::vector<std::string>{});
}

TEST_F(PackageTest, AnArchiveIsReadToItsEndAndAnyDamageFailsTheWholePackage) {
    const std::string text = "content that must arrive byte for byte";
    const std::vector<Entry> two{{Entry::File, "a.txt", text, "", false}, {Entry::File, "b.txt", "second", "", false}};
    // Stored without compression so that `text` can be found in the file and one byte of it
    // changed. The gzip stream still decodes then, and only its checksum tells of the change.
    writeArchive(dir / "files/good.tar.gz", false, two, true);
    writeArchive(dir / "files/good.zip", true, two);
    const std::string tgz = readFile(dir / "files/good.tar.gz"), zip = readFile(dir / "files/good.zip");
    ASSERT_NE(tgz.find(text), std::string::npos);
    // Signature of the first central directory header. Cutting here removes the whole directory;
    // cutting 20 bytes later leaves a piece of one header, whose fixed part is 46 bytes.
    const size_t central = zip.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);

    // Works on its own copy, so the good archive stays intact for the other cases. In the tar.gz,
    // offset 3 of the text is the "t" in the middle of "content", which becomes "T".
    auto flipped = [](std::string s, size_t at) { return s[at] ^= 0x20, s; };
    // A zip entry marked as a FIFO in the central directory (the local header has no type).
    std::string fifo = zip;
    // The external attributes take four little-endian bytes at offset 38 of the header, with the
    // Unix mode in the upper half. S_IFIFO | 0644 is 0x11A4, shifted 0x11A40000, so the bytes
    // written are 00 00 A4 11.
    const uint32_t fifoMode = uint32_t(S_IFIFO | 0644) << 16;
    for (int i = 0; i < 4; ++i) fifo[central + 38 + i] = char((fifoMode >> (8 * i)) & 0xff);
    // "d/" stored as a file of one zero byte reads as a directory whose data is the next header, an
    // end marker; and a second archive after the first one's end marker.
    writeArchive(dir / "files/dirdata.tar.gz", false,
                 {two[0], {Entry::File, "d/", std::string(1, '\0'), "", false}, two[1]});
    writeArchive(dir / "files/second.tar.gz", false, {{Entry::File, "c.txt", "third", "", false}});
    // A gzip stream ends in eight bytes, four of checksum and four of length: size - 6 hits the
    // checksum, and dropping two bytes shortens the length. In the directory case a reader that
    // stops at the false end marker would miss b.txt and take the archive for complete, so
    // reaching an end marker is not enough to accept a package.
    struct Case {
        const char* label;
        const char* name;
        std::string bytes;
    } cases[] = {
        {"tar: a directory entry with data", "dirdata.tar.gz", readFile(dir / "files/dirdata.tar.gz")},
        {"tar: entries after the end marker", "two.tar.gz", tgz + readFile(dir / "files/second.tar.gz")},
        {"gzip: a data byte flipped", "flip.tar.gz", flipped(tgz, tgz.find(text) + 3)},
        {"gzip: checksum byte flipped", "crc.tar.gz", flipped(tgz, tgz.size() - 6)},
        {"gzip: length cut off", "len.tar.gz", tgz.substr(0, tgz.size() - 2)},
        {"gzip: data after the stream", "tail.tar.gz", tgz + "trailing"},
        {"zip: a data byte flipped", "flip.zip", flipped(zip, zip.find(text) + 3)},
        {"zip: central directory cut off", "cut.zip", zip.substr(0, central + 20)},
        {"zip: no central directory", "local.zip", zip.substr(0, central)},
        {"zip: FIFO entry", "fifo.zip", fifo},
    };
    for (const auto& c : cases) {
        writeFile(dir / ("files/" + std::string(c.name)), c.bytes);
        EXPECT_EQ(download(c.name), 3) << c.label;
        EXPECT_EQ(filesUnder(root), std::vector<std::string>{}) << c.label;
    }
    // The sound ones install.
    EXPECT_EQ(download("good.tar.gz"), 4);
    EXPECT_EQ(readFile(writable + "/qmCache/a.txt"), text);
    EXPECT_EQ(download("good.zip", false), 4);
}

TEST_F(PackageTest, GoodArchivesLandInQmCacheAndAreFoundFirst) {
    auto& files = host::FileUtils::getInstance();
    // Read before any download, so the name has already been resolved to the shipped file. A
    // lookup remembered from here would show up as a stale answer after the install.
    EXPECT_EQ(files.getStringFromFile("Image/a.png"), "shipped");

    writeArchive(dir / "files/p1.zip", true,
                 {{Entry::Dir, "Image/", "", "", false},
                  {Entry::File, "Image/a.png", "from package 1", "", false},
                  {Entry::File, "./Scripts/data/DB_test.json", R"({"keys":[],"rows":[]})", "", false}});
    EXPECT_EQ(download("p1.zip"), 4);
    // Must stop the test when it fails, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // Progress may repeat a value but never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0);
    EXPECT_EQ(files.fullPathForFilename("Image/a.png"), writable + "/qmCache/Image/a.png");
    EXPECT_EQ(files.getStringFromFile("Image/a.png"), "from package 1");
    EXPECT_EQ(files.getStringFromFile("Scripts/data/DB_test.json"), R"({"keys":[],"rows":[]})");

    // The next package reports through the same handlers and replaces what it carries.
    writeArchive(dir / "files/p2.tar.gz", false, {{Entry::File, "Image/a.png", "from package 2", "", false}});
    EXPECT_EQ(download("p2.tar.gz", false), 4);
    EXPECT_EQ(files.getStringFromFile("Image/a.png"), "from package 2");
    // Covers the whole writable directory: the JSON file of the first package survives the second,
    // which did not carry it, and neither archives nor work files remain.
    auto left = filesUnder(writable);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"qmCache/Image/a.png", "qmCache/Scripts/data/DB_test.json"}));
}

TEST_F(PackageTest, MissingPackageAndNoNetworkGiveTheirCodes) {
    EXPECT_EQ(download("absent.zip"), 2);
    // The same name now gives another code: a server that answers without the file is told apart
    // from one that cannot be reached.
    standin.stop();
    EXPECT_EQ(download("absent.zip"), 1);
    EXPECT_EQ(filesUnder(root), std::vector<std::string>{});
}

// Serves one HTTP reply, as given, to the first connection on a free loopback port.
class OneReply {
public:
    // Port 0 lets the kernel pick a free port, which getsockname reads back. The socket listens
    // before the constructor returns, so a client may connect before the thread reaches accept. If
    // a step fails, no thread starts and the port stays 0.
    explicit OneReply(std::string reply) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this, reply = std::move(reply)] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            std::string request;
            // The request head is read to its blank line before answering, because closing a
            // socket with unread input can reset the connection and lose the reply.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, size_t(n));
            }
            // write may take only part of the data, so it goes on from where the last call
            // stopped.
            for (size_t at = 0; at < reply.size();) {
                ssize_t n = ::write(c, reply.data() + at, reply.size() - at);
                if (n <= 0) break;
                at += size_t(n);
            }
            ::close(c);
        });
    }
    ~OneReply() {
        ::shutdown(fd_, SHUT_RDWR);
        // The shutdown wakes a thread still waiting in accept when no client ever came. The join
        // must come before the close, so that the thread never uses a closed descriptor.
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + path; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(PackageTest, ADownloadShorterThanItsAnnouncedLengthIsANetworkFailureAndNeverUnpacked) {
    writeArchive(dir / "files/whole.zip", true, {{Entry::File, "a.txt", "whole package", "", false}});
    const std::string body = readFile(dir / "files/whole.zip");
    // The body is a complete, valid archive, and only the header promises 100 bytes more.
    // Unpacking it would succeed, so code 1 shows that the length was checked first.
    OneReply server("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                    std::to_string(body.size() + 100) + "\r\nConnection: close\r\n\r\n" + body);
    EXPECT_EQ(downloadFrom(server.url("whole.zip")), 1);
    EXPECT_EQ(filesUnder(root), std::vector<std::string>{});
}

// A package of a few thousand files, every one holding `text`.
std::vector<Entry> manyFiles(const std::string& text) {
    std::vector<Entry> out;
    out.reserve(2000);
    for (int i = 0; i < 2000; ++i)
        out.push_back({Entry::File, "d" + std::to_string(i % 10) + "/f" + std::to_string(i) + ".txt", text, "", false});
    return out;
}

// The install road of a downloaded package: unpack into the work directory's stage, then commit.
bool install(const std::string& archive, const std::string& work, const std::string& target) {
    // The commit runs only when the unpacking succeeded, so a partial stage is never committed.
    return native::pkg::unpackPackage(archive, work + "/" + native::pkg::kStageDirName, {}).ok &&
           native::pkg::commitStaged(work, target).ok;
}

// Counted while another process moves them: nothing here may throw when a file goes.
size_t countFiles(const std::string& root) {
    // A file that vanishes between listing and checking counts as zero, and a failing walk ends
    // with the count so far. The result can thus be too low while files move.
    size_t n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        n += it->is_regular_file(ec) ? 1 : 0;
    return n;
}

TEST(PackageInstall, AKillInTheMiddleOfAnInstallLeavesExactlyTheOldOrExactlyTheNewContentAtTheNextStart) {
    TempDir dir;
    const std::string writable = dir / "writable", target = writable + "/qmCache", work = writable + "/.qmTmp-test";
    writeArchive(dir / "old.tar.gz", false, manyFiles("old"));
    writeArchive(dir / "new.tar.gz", false, manyFiles("new"));

    // Where the child is when it is killed: unpacking, just committed, in the middle of the moves
    // (every file staged, and some of them moved already).
    size_t peak = 0;
    // The first point waits for file 1000 of 2000, which lies in d0 because 1000 % 10 is 0.
    const std::function<bool()> killPoints[] = {
        [&] { return fs::exists(work + "/stage/d0/f1000.txt"); },
        [&] { return fs::exists(work + "/commit"); },
        [&] {
            size_t staged = countFiles(work + "/stage");
            peak = std::max(peak, staged);
            // Requiring the peak keeps this from firing while the stage is still filling. With
            // 2000 seen and 1400 left, 600 files have moved and the install is under way.
            return peak == 2000 && staged < 1500;
        },
    };
    std::set<std::string> seen;
    // Six rounds use each of the three kill points twice.
    for (int round = 0; round < 6; ++round) {
        fs::remove_all(writable);
        ASSERT_TRUE(install(dir / "old.tar.gz", writable + "/.qmTmp-first", target));
        // The first install's work directory is removed so that recovery later meets only the one
        // of the killed child.
        fs::remove_all(writable + "/.qmTmp-first");

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _exit ends the child without running destructors or exit handlers; otherwise its copy of
        // TempDir could act on the directory the parent still uses.
        if (child == 0) ::_exit(install(dir / "new.tar.gz", work, target) ? 0 : 1);
        const auto& reached = killPoints[round % 3];
        // A peak of 2000 kept from an earlier round would make the third point fire on a stage
        // still being filled.
        peak = 0;
        int status = 0;
        // Polls without sleeping, as the moments to hit are short. It also ends when the child
        // finishes first; the checks below hold for that round too.
        while (!reached() && ::waitpid(child, &status, WNOHANG) == 0) {}
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);

        // The next start.
        native::pkg::recoverInstalls(writable);
        auto files = filesUnder(target);
        // The count finds missing or extra files, and the set of contents below finds a mix: one
        // file of the other version makes its size 2.
        ASSERT_EQ(files.size(), 2000u) << round;
        std::set<std::string> contents;
        for (const auto& f : files) contents.insert(readFile(target + "/" + f));
        ASSERT_EQ(contents.size(), 1u) << "round " << round << " mixes the two versions";
        seen.insert(*contents.begin());
        EXPECT_FALSE(fs::exists(work)) << "round " << round << " left its work directory";
    }
    // Kills before the commit give the old version, kills after it the new one.
    EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
}

TEST(PackageInstall, TheStartSweepsWorkDirectoriesOfKilledDownloads) {
    TempDir dir;
    const std::string writable = dir / "writable";
    // Three stages of an unfinished download. None has an entry named exactly "commit", the one
    // the kill test waits for, so nothing from them may reach qmCache/.
    writeFile(writable + "/.qmTmp-0123/package", "half a download");
    writeFile(writable + "/.qmTmp-4567/stage/Image/a.png", "staged, never committed");
    writeFile(writable + "/.qmTmp-89ab/commit.tmp.123", "a marker never renamed");
    writeFile(writable + "/qmCache/Image/a.png", "installed");
    writeFile(writable + "/cookies.txt", "kept");
    EXPECT_EQ(native::pkg::recoverInstalls(writable), 0);
    auto left = filesUnder(writable);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"cookies.txt", "qmCache/Image/a.png"}));
    EXPECT_EQ(readFile(writable + "/qmCache/Image/a.png"), "installed");
}

// An empty result means refused. Single dots, doubled slashes and a trailing slash are dropped,
// but ".." is refused, not resolved: "a/.." is turned down although it never climbs above its
// start.
TEST(PackagePaths, OnlyPlainRelativePathsAreSafe) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b.png", "a/b.png"}, {"./a//b.png", "a/b.png"}, {"a/", "a"}, {"../a", ""}, {"a/../../b", ""}, {"a/..", ""},
        {"/etc/x", ""},         {"a\\..\\b", ""},          {"", ""},    {"..", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(native::pkg::safeEntryPath(in), out) << in;
}

}  // namespace
