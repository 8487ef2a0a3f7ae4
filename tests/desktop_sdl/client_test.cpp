// The real client binary under the private X server: --screenshot renders the first screen in a
// window and writes it as a PNG (here in a window of another aspect ratio, so with borders).
#ifdef CLIENT_HAVE_SDL
#include <fstream>
#include <sstream>

#include "run_client.h"
#include "sdl_fixture.h"

namespace sdltest {
namespace {

#ifdef CLIENT_EXE
TEST(SdlClient, ScreenshotFlagWritesTheFirstScreenOfARealWindow) {
    if (!serverProblem().empty()) GTEST_SKIP() << serverProblem();
    auto dir = std::filesystem::temp_directory_path() / ("sdl_client_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "writable");
    std::string png = (dir / "first.png").string(), out = (dir / "out.txt").string();
    int rc = runClient(
        {"--writable", (dir / "writable").string(), "--frame-size", "800x700", "--screenshot", png, "--frames", "20"},
        out);
    std::stringstream log;
    log << std::ifstream(out).rdbuf();
    ASSERT_EQ(rc, 0) << log.str();
    EXPECT_NE(log.str().find("sdl backend"), std::string::npos) << log.str();

    Shot shot(IMG_Load(png.c_str()));
    ASSERT_TRUE(shot.ok()) << log.str();
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 700);
    // 1136 x 640 fitted into 800 x 700: black bands above and below, the design area drawn between.
    const Px black{0, 0, 0, 255};
    EXPECT_EQ(shot.countDiffering({0, 0, 800, 110}, black, 0), 0);
    EXPECT_EQ(shot.countDiffering({0, 590, 800, 110}, black, 0), 0);
    EXPECT_GT(shot.countDiffering({0, 140, 800, 420}, black, 0), 800 * 420 / 2);

    // Without a display the same run says so and fails rather than pretending it wrote a picture.
    std::string keep = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":9999", 1);
    std::string png2 = (dir / "none.png").string();
    int rc2 = runClient({"--writable", (dir / "writable").string(), "--screenshot", png2, "--frames", "2"}, out);
    setenv("DISPLAY", keep.c_str(), 1);
    EXPECT_NE(rc2, 0);
    EXPECT_FALSE(std::filesystem::exists(png2));

    // A malformed desktop flag is a usage error, also when the run would be headless.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--fps", "0"}, std::vector<std::string>{"--headless", "--fps", "fast"}}) {
        std::vector<std::string> all = {"--writable", (dir / "writable").string()};
        all.insert(all.end(), args.begin(), args.end());
        EXPECT_EQ(runClient(all, out), 2) << args.back();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
#else
TEST(SdlClient, ScreenshotFlagWritesTheFirstScreenOfARealWindow) { GTEST_SKIP() << "no client binary in this build"; }
#endif

}  // namespace
}  // namespace sdltest
#endif  // CLIENT_HAVE_SDL
