// The real client binary under the private X server: --screenshot renders the first screen in a
// window and writes it as a PNG (here in a window of another aspect ratio, so with borders); the
// renderer it draws with.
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

// The private X server has no GPU: its OpenGL, where it has one, is drawn by the processor. The client
// left to choose draws with SDL's software renderer and the painter; the setting forces either.
TEST(SdlClient, OnADisplayWithoutAGpuTheClientDrawsInSoftwareUnlessTheSettingSaysGpu) {
    if (!serverProblem().empty()) GTEST_SKIP() << serverProblem();
    auto dir = std::filesystem::temp_directory_path() / ("sdl_renderer_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "writable");
    struct Run {
        int rc;
        std::string log;
        bool drawn;
    };
    auto run = [&](const std::string& setting) {
        std::ofstream(dir / "writable" / "settings.json")
            << (setting.empty() ? "{}" : R"({"renderer": ")" + setting + "\"}");
        std::string png = (dir / (setting + "shot.png")).string(), out = (dir / "out.txt").string();
        int rc = runClient({"--writable", (dir / "writable").string(), "--screenshot", png, "--frames", "10"}, out);
        std::stringstream log;
        log << std::ifstream(out).rdbuf();
        Shot shot(IMG_Load(png.c_str()));
        bool drawn = shot.ok() && shot.countDiffering({0, 0, shot.width(), shot.height()}, {0, 0, 0, 255}, 0) >
                                      shot.width() * shot.height() / 2;
        return Run{rc, log.str(), drawn};
    };
    Run automatic = run("");
    ASSERT_EQ(automatic.rc, 0) << automatic.log;
    EXPECT_TRUE(automatic.drawn) << automatic.log;
    EXPECT_NE(automatic.log.find("client: software renderer"), std::string::npos) << automatic.log;
    // Where the server has OpenGL, the client looked at it and named the rasteriser.
    const bool hasGl = automatic.log.find("; the display's OpenGL: ") != std::string::npos;

    Run gpu = run("gpu");
    ASSERT_EQ(gpu.rc, 0) << gpu.log;
    EXPECT_TRUE(gpu.drawn) << gpu.log;
    if (hasGl)
        EXPECT_NE(gpu.log.find("client: opengl"), std::string::npos) << gpu.log;
    else
        EXPECT_NE(gpu.log.find("client: software renderer"), std::string::npos) << "none other to be had\n" << gpu.log;

    Run software = run("software");
    ASSERT_EQ(software.rc, 0) << software.log;
    EXPECT_TRUE(software.drawn) << software.log;
    EXPECT_NE(software.log.find("client: software renderer (setting \"software\")"), std::string::npos)
        << "no accelerated renderer even looked at\n"
        << software.log;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
#else
TEST(SdlClient, ScreenshotFlagWritesTheFirstScreenOfARealWindow) { GTEST_SKIP() << "no client binary in this build"; }
TEST(SdlClient, OnADisplayWithoutAGpuTheClientDrawsInSoftwareUnlessTheSettingSaysGpu) {
    GTEST_SKIP() << "no client binary in this build";
}
#endif

}  // namespace
}  // namespace sdltest
#endif  // CLIENT_HAVE_SDL
