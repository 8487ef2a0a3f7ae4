// The font search: the setting when it opens, else the CJK font the setup installs, else a scan of
// the font directories preferring fonts with Chinese glyphs.
#ifdef CLIENT_HAVE_SDL
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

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
    std::string damaged =
        (std::filesystem::temp_directory_path() / ("damaged-font-" + std::to_string(getpid()) + ".ttf")).string();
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

TEST_F(FontSearch, FontsOpenAtManySizesStayBoundedAndStillDraw) {
    // A window dragged through many sizes asks for the text at as many pixel sizes.
    host::sdl::TextRenderer text;
    ASSERT_TRUE(text.init(""));
    host::sdl::TextStyle style;
    for (int px = 4; px <= 300; ++px) {
        ASSERT_TRUE(text.font(px)) << px;
        ASSERT_LE(text.openFonts(), host::sdl::kMaxOpenFonts) << px;
    }
    // A size closed long ago opens again.
    style.pixelSize = 10;
    SDL_Surface* s = text.renderSurface("英雄", style);
    ASSERT_TRUE(s);
    EXPECT_GT(s->w, 10);
    SDL_FreeSurface(s);
}

}  // namespace
#endif  // CLIENT_HAVE_SDL
