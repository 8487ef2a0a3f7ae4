// The font search: the setting when it opens, else the CJK font the setup installs, else a scan of
// the font directories preferring fonts with Chinese glyphs.
#ifdef CLIENT_HAVE_SDL
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/render/sdl/SdlText.h"

namespace {

using host::sdl::findFontPath;

class FontSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        if (!host::sdl::fontCoversCjk(host::sdl::kDefaultCjkFont)) GTEST_SKIP() << "the CJK font is not installed";
    }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(FontSearch, SettingThenKnownCjkFont) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string damaged = (std::filesystem::temp_directory_path() / "damaged-font.ttf").string();
    std::ofstream(damaged) << "not a font";
    struct Case {
        std::string setting, expect;
    };
    std::vector<Case> cases = {
        {"", host::sdl::kDefaultCjkFont},
        {"/no/such/font.ttf", host::sdl::kDefaultCjkFont},
        {damaged, host::sdl::kDefaultCjkFont},
    };
    if (std::filesystem::exists(dejavu)) cases.push_back({dejavu, dejavu});
    for (const auto& c : cases) EXPECT_EQ(findFontPath(c.setting), c.expect) << c.setting;
    std::filesystem::remove(damaged);
}

TEST_F(FontSearch, ScanOfTheFontDirectoriesFindsAFontWithChineseGlyphs) {
    // What the scan would pick where the known path is absent: among the search directories' files.
    bool any = false;
    for (const auto& dir : host::sdl::fontSearchDirs()) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            any = any || host::sdl::fontCoversCjk(it->path().string());
    }
    EXPECT_TRUE(any);
    EXPECT_TRUE(host::sdl::fontCoversCjk(findFontPath("")));
    EXPECT_FALSE(host::sdl::fontCoversCjk("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

}  // namespace
#endif  // CLIENT_HAVE_SDL
