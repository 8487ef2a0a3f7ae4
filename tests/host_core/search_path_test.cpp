// Full paths along the search paths: which directory a name is found in, and that a remembered path
// never outlives a change of the paths or of the files on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "host/FileUtils.h"
#include "support/harness.h"

using host::FileUtils;
namespace fs = std::filesystem;

namespace {

class SearchPathTest : public testsupport::HostTest {
protected:
    void SetUp() override { files().setResourceRoot(dir("res")); }
    static FileUtils& files() { return FileUtils::getInstance(); }
    std::string dir(const std::string& name) const { return h.writableDir() + name + "/"; }
    // Puts Image/a.png under a directory by hand (not through FileUtils), holding the directory's name.
    std::string put(const std::string& base) const {
        fs::create_directories(base + "Image");
        std::ofstream(base + "Image/a.png") << base;
        return base + "Image/a.png";
    }
};

TEST_F(SearchPathTest, EachChangeOfThePathsOrOfTheirFilesIsSeenByTheNextLookUp) {
    const std::string name = "Image/a.png";
    const std::string shipped = put(dir("res")), extra = put(dir("extra")), other = put(dir("other") + "qmCache/");
    const std::string cached = h.writableDir() + "qmCache/" + name;
    struct Step {
        const char* label;
        std::function<void()> change;
        std::string expected;
    } steps[] = {
        {"shipped only", [] {}, shipped},
        {"a path added in front of the shipped ones", [&] { files().addSearchPath(dir("extra"), true); }, extra},
        {"a package file written", [&] { ASSERT_TRUE(FileUtils::writeStringToFile("package", cached)); }, cached},
        {"the package file removed by another hand", [&] { fs::remove(cached); }, extra},
        {"the added path dropped", [&] { files().clearExtraSearchPaths(); }, shipped},
        {"another writable directory", [&] { files().setWritablePath(dir("other")); }, other},
        {"the first writable directory back", [&] { files().setWritablePath(h.writableDir()); }, shipped},
        {"another resource root", [&] { files().setResourceRoot(dir("extra")); }, extra},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        s.change();
        // The remembered answer, once a caller that could not open its file has forgotten it.
        std::string remembered = files().rememberedFullPath(name);
        if (!fs::exists(remembered)) {
            files().forgetFullPath(name);
            remembered = files().rememberedFullPath(name);
        }
        EXPECT_EQ(remembered, s.expected);
        EXPECT_EQ(files().fullPathForFilename(name), s.expected);
        EXPECT_EQ(files().getStringFromFile(name),
                  s.expected == cached ? "package" : s.expected.substr(0, s.expected.size() - name.size()));
    }
}

}  // namespace
