/*
 * Drives the process-wide Director one frame at a time with fixed time steps and checks what
 * reaches the viewport, the scheduler's callbacks and the error handler. The Director is shared
 * between tests, so each one starts from reset(). Those that schedule work also reset at the end,
 * because their callbacks hold references to local variables. A scene handed to runWithScene gets
 * a frame of zero length first, so that later frames are measured with it on stage.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/Director.h"
#include "host/ErrorBoundary.h"

using namespace host;

namespace {

struct Fit {
    Size frame;
    Vec2 framePoint;
    Vec2 designPoint;
    Rect viewport;
};

// Design 1136 x 640 shown whole in frames of other shapes.
class ShowAllFit : public ::testing::TestWithParam<Fit> {};

TEST_P(ShowAllFit, MapsFramePixelsIntoDesignSpace) {
    auto& d = Director::getInstance();
    d.reset();
    d.setFrameSize(GetParam().frame);
    // The design size is set after the frame size, and the viewport read below depends on both.
    d.setDesignResolutionSize(1136, 640);
    EXPECT_EQ(d.getVisibleSize(), Size(1136, 640));
    Rect vp = d.getViewport();
    EXPECT_NEAR(vp.origin.x, GetParam().viewport.origin.x, 1e-3);
    EXPECT_NEAR(vp.origin.y, GetParam().viewport.origin.y, 1e-3);
    EXPECT_NEAR(vp.size.width, GetParam().viewport.size.width, 1e-3);
    EXPECT_NEAR(vp.size.height, GetParam().viewport.size.height, 1e-3);
    // Frame pixels count down from the top, design points up from the bottom. In the 1336 x 640
    // frame the scale is 1 and each side border is (1336 - 1136) / 2 = 100, so pixel (50, 320)
    // becomes x = 50 - 100 = -50 and y = 640 - 320 = 320.
    Vec2 p = d.convertFrameToDesign(GetParam().framePoint);
    EXPECT_NEAR(p.x, GetParam().designPoint.x, 1e-3);
    EXPECT_NEAR(p.y, GetParam().designPoint.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, ShowAllFit,
                         ::testing::Values(
                             // same size: top-left pixel is the design's top-left corner
                             Fit{{1136, 640}, {0, 0}, {0, 640}, {0, 0, 1136, 640}},
                             // twice as large: half scale
                             Fit{{2272, 1280}, {2272, 1280}, {1136, 0}, {0, 0, 2272, 1280}},
                             // taller frame: borders above and below
                             Fit{{1136, 840}, {568, 100}, {568, 640}, {0, 100, 1136, 640}},
                             // wider frame: borders left and right; a border pixel maps outside
                             Fit{{1336, 640}, {50, 320}, {-50, 320}, {100, 0, 1136, 640}}));

TEST(Scheduler, GlobalTickGetsUnscaledTimeAndNodeSchedulesScaled) {
    auto& d = Director::getInstance();
    d.reset();
    auto scene = Scene::create();
    d.runWithScene(scene);
    d.mainLoop(0);
    float global = 0, local = 0;
    auto h = d.getScheduler().scheduleGlobal([&](float dt) { global += dt; });
    scene->scheduleUpdate([&](float dt) { local += dt; });
    // With a scale of 2 the 0.25 s frame reaches the node as 0.5 s, while the global callback
    // still gets 0.25 s.
    d.getScheduler().setTimeScale(2);
    d.mainLoop(0.25f);
    EXPECT_FLOAT_EQ(global, 0.25f);
    EXPECT_FLOAT_EQ(local, 0.5f);
    d.getScheduler().unscheduleGlobal(h);
    d.mainLoop(0.25f);
    EXPECT_FLOAT_EQ(global, 0.25f);
    d.reset();
}

TEST(Scheduler, AGlobalCallbackKeepsItsOwnStateAcrossFrames) {
    auto& d = Director::getInstance();
    d.reset();
    std::vector<int> seen;
    // The counter lives inside the closure. If each frame ran a new copy of the callback, the list
    // would be 1, 1, 1.
    d.getScheduler().scheduleGlobal([n = 0, &seen](float) mutable { seen.push_back(++n); });
    for (int i = 0; i < 3; ++i) d.mainLoop(0.1f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    d.reset();
}

TEST(Scheduler, IntervalsAndScheduleOnce) {
    auto& d = Director::getInstance();
    d.reset();
    auto scene = Scene::create();
    d.runWithScene(scene);
    d.mainLoop(0);
    int every = 0, once = 0;
    scene->schedule([&](float) { ++every; }, 1.0f, "every");
    scene->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    for (int i = 0; i < 10; ++i) d.mainLoop(0.25f);  // 2.5 s
    // A quarter of a second is exact in binary, so the sums have no rounding: the one second timer
    // fires in frames 4 and 8, the half second one in frame 2.
    EXPECT_EQ(every, 2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
    d.reset();
}

TEST(ErrorBoundary, AThrowingTickIsReportedAndTheNextFrameRuns) {
    auto& d = Director::getInstance();
    d.reset();
    std::vector<std::string> reported;
    setErrorHandler([&](const std::string& msg, const std::string& trace) {
        reported.push_back(msg);
        EXPECT_NE(trace.find("scheduler"), std::string::npos);
    });
    int runs = 0;
    d.getScheduler().scheduleGlobal([&](float) {
        ++runs;
        if (runs == 1) throw std::runtime_error("boom");
    });
    d.mainLoop(0.1f);
    d.mainLoop(0.1f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(reported, (std::vector<std::string>{"boom"}));
    // The handler refers to the local list, so it is taken out before that list goes away.
    setErrorHandler({});
    d.reset();
}

}  // namespace
