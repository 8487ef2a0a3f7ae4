// Package download and unpacking: hostile archives are refused whole, good ones land in qmCache/.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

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

void writeArchive(const std::string& path, bool zip, const std::vector<Entry>& entries) {
    archive* a = archive_write_new();
    if (zip) {
        archive_write_set_format_zip(a);
    } else {
        archive_write_set_format_pax_restricted(a);
        archive_write_add_filter_gzip(a);
    }
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& e : entries) {
        archive_entry* en = archive_entry_new();
        archive_entry_set_pathname(en, e.name.c_str());
        archive_entry_set_perm(en, 0644);
        switch (e.kind) {
            case Entry::File:
                archive_entry_set_filetype(en, AE_IFREG);
                if (e.sizeUnknown) archive_entry_unset_size(en);
                else archive_entry_set_size(en, la_int64_t(e.data.size()));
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
                archive_entry_set_rdev(en, makedev(1, 3));
                break;
        }
        ASSERT_EQ(archive_write_header(a, en), ARCHIVE_OK) << e.name << ": " << archive_error_string(a);
        if (e.kind == Entry::File && !e.data.empty())
            archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(en);
    }
    archive_write_close(a);
    archive_write_free(a);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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
    void SetUp() override {
        auto& net = CNetDataManager::getInstance();
        net.reset();
        NetOptions limits;
        limits.maxEntryBytes = 1024;
        net.setOptions(limits);
        fs::create_directories(root + "/outside");
        host::FileUtils::getInstance().setWritablePath(writable);
        host::FileUtils::getInstance().setResourceRoot(dir / "res");
        writeFile(dir / "res/Image/a.png", "shipped");
        fs::create_directories(dir / "files");
        startStandin(standin, dir, {"--files", dir / "files"});
    }
    void TearDown() override {
        CNetDataManager::getInstance().reset();
        host::FileUtils::getInstance().reset();
    }

    // Downloads one package into qmCache/; the result code, or -1 when none came.
    int download(const std::string& name, bool first = true) {
        auto& net = CNetDataManager::getInstance();
        results.clear();
        progress.clear();
        std::string url = standin.url("files") + name;
        if (first)
            net.InitAssetsMgrInfo(url, writable + "/qmCache/", [this](int c) { results.push_back(c); },
                                  [this](int p) { progress.push_back(p); });
        else
            net.DownloadNextAssetsFile(url);
        pumpUntil([&] { return !results.empty(); });
        for (int i = 0; i < 5; ++i) net.pumpWait(1);
        EXPECT_EQ(results.size(), 1u) << name;
        return results.empty() ? -1 : results.front();
    }

    TempDir dir;
    std::string root = dir / "root";
    std::string writable = root + "/writable";
    standin::Launcher standin;
    std::vector<int> results, progress;
};

TEST_F(PackageTest, HostileArchivesFailWithCode3AndWriteNothing) {
    const Entry ok{Entry::File, "ok.txt", "fine", "", false};
    std::string outside = root + "/outside";
    struct Case {
        const char* label;
        bool zip;
        std::vector<Entry> entries;
    } cases[] = {
        {"dot-dot", true, {ok, {Entry::File, "../x", "bad", "", false}}},
        {"dot-dot tar", false, {ok, {Entry::File, "Image/../../x", "bad", "", false}}},
        {"absolute /etc", false, {ok, {Entry::File, "/etc/x", "bad", "", false}}},
        {"absolute", true, {ok, {Entry::File, outside + "/abs.txt", "bad", "", false}}},
        {"symlink out", false, {ok, {Entry::Symlink, "esc", "", outside, false}, {Entry::File, "esc/x.txt", "bad", "", false}}},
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
        EXPECT_EQ(filesUnder(root), std::vector<std::string>{}) << c.label;
    }

    // A damaged archive: a good one cut short.
    writeArchive(dir / "files/whole.tar.gz", false, {ok, {Entry::File, "b.txt", std::string(900, 'b'), "", false}});
    std::string whole = readFile(dir / "files/whole.tar.gz");
    writeFile(dir / "files/cut.tar.gz", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(download("cut.tar.gz"), 3);
    writeFile(dir / "files/garbage.zip", "this is no archive");
    EXPECT_EQ(download("garbage.zip"), 3);
    EXPECT_EQ(filesUnder(root), std::vector<std::string>{});
}

TEST_F(PackageTest, GoodArchivesLandInQmCacheAndAreFoundFirst) {
    auto& files = host::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile("Image/a.png"), "shipped");

    writeArchive(dir / "files/p1.zip", true,
                 {{Entry::Dir, "Image/", "", "", false},
                  {Entry::File, "Image/a.png", "from package 1", "", false},
                  {Entry::File, "./Scripts/data/DB_test.json", R"({"keys":[],"rows":[]})", "", false}});
    EXPECT_EQ(download("p1.zip"), 4);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0);
    EXPECT_EQ(files.fullPathForFilename("Image/a.png"), writable + "/qmCache/Image/a.png");
    EXPECT_EQ(files.getStringFromFile("Image/a.png"), "from package 1");
    EXPECT_EQ(files.getStringFromFile("Scripts/data/DB_test.json"), R"({"keys":[],"rows":[]})");

    // The next package reports through the same handlers and replaces what it carries.
    writeArchive(dir / "files/p2.tar.gz", false, {{Entry::File, "Image/a.png", "from package 2", "", false}});
    EXPECT_EQ(download("p2.tar.gz", false), 4);
    EXPECT_EQ(files.getStringFromFile("Image/a.png"), "from package 2");
    auto left = filesUnder(writable);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"qmCache/Image/a.png", "qmCache/Scripts/data/DB_test.json"}));
}

TEST_F(PackageTest, MissingPackageAndNoNetworkGiveTheirCodes) {
    EXPECT_EQ(download("absent.zip"), 2);
    standin.stop();
    EXPECT_EQ(download("absent.zip"), 1);
    EXPECT_EQ(filesUnder(root), std::vector<std::string>{});
}

TEST(PackagePaths, OnlyPlainRelativePathsAreSafe) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b.png", "a/b.png"}, {"./a//b.png", "a/b.png"}, {"a/", "a"}, {"../a", ""}, {"a/../../b", ""},
        {"a/..", ""},           {"/etc/x", ""},            {"a\\..\\b", ""}, {"", ""},     {"..", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(native::pkg::safeEntryPath(in), out) << in;
}

}  // namespace
