/*
 * Runs the client's start-up, per-frame tick, touch routing and settings loading against the host
 * director and checks the state they leave behind. The fixture's probe appends the name of each
 * update step to steps, so a test clears steps, runs a frame and compares the result with
 * kSevenSteps. Settings tests write JSON files under the temporary directory, call loadConf and
 * read the global conf, which is why a file must be written or removed before the reload that is
 * meant to see it. Probe, console sink, error handler and SDK double are set globally and are
 * replaced again in TearDown.
 */
#include <algorithm>
#include <fstream>

#include "fixture.h"
#include "game/ResetScreenSize.h"
#include "game/common/serverDay.h"
#include "game/common/toolNode.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/errorManager.h"
#include "game/platform.h"
#include "game/reloadModules.h"
#include "game/start.h"
#include "host/ErrorBoundary.h"
#include "host/Node.h"
#include "native/CAppSdkManager.h"

namespace {

// Whole vectors are compared, so a missing, repeated or reordered step fails. A tick installed
// twice would show as fourteen entries after one frame.
const std::vector<std::string> kSevenSteps = {"netmgr.update",       "eventmgr.update", "msgDispatcher.updateMsg",
                                              "mainLayerMgr.update", "fightMgr.update", "activityMgr.update",
                                              "arenaMgr.update"};

class Frame : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The probe captures this, so it must not outlive the fixture object; TearDown replaces it
        // with an empty one.
        gmgr::setTickProbe([this](const char* s) { steps.push_back(s); });
    }
    void TearDown() override {
        gmgr::setTickProbe({});
        start::setConsoleSink({});
        host::setErrorHandler({});
        CAppSdkManager::getInstance().useTestDouble(nullptr);
        FrameTest::TearDown();
    }
    void frame(float dt = 1.0f / 60) { host::Director::getInstance().mainLoop(dt); }
    void writeJson(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next loadConf opens the file.
        std::ofstream(p) << text;
    }
    std::vector<std::string> steps;
};

// Maps a frame size to a device type and a design size. 1136x768 and 1136x640 share a type yet
// keep different design sizes, and 1920x1200 is halved to 960x600. The last row is one pixel short
// of the 2048x1536 entry: it matches no known size and gets the unknown type with 1136x640.
TEST_F(Frame, ScreenFittingTable) {
    struct Case {
        float w, h;
        int type;
        float dw, dh;
    } cases[] = {
        {2048, 1536, g_SIZE_IPAD_HD, 1024, 768},        {1024, 768, g_SIZE_IPAD_NORMAL, 1024, 768},
        {960, 640, g_SIZE_IPHONE_HD, 960, 640},         {1136, 768, g_SIZE_IPHONE_5S, 1136, 768},
        {1136, 640, g_SIZE_IPHONE_5S, 1136, 640},       {800, 480, g_SIZE_ANDROID_NOR_01, 1136, 640},
        {854, 480, g_SIZE_ANDROID_NOR_02, 1136, 640},   {960, 540, g_SIZE_ANDROID_NOR_03, 1136, 640},
        {1280, 720, g_SIZE_ANDROID_MID_01, 1136, 640},  {1800, 1080, g_SIZE_ANDROID_HD_01, 1136, 640},
        {1920, 1200, g_SIZE_ANDROID_HD_02, 960, 600},   {1920, 1080, g_SIZE_ANDROID_HD_03, 1136, 640},
        {1794, 1080, g_SIZE_ANDROID_HD_04, 1136, 640},  {1334, 750, g_SIZE_ANDROID_UNKONW, 1136, 640},
        {2048, 1535, g_SIZE_ANDROID_UNKONW, 1136, 640},
    };
    for (auto& c : cases) {
        host::Director::getInstance().setFrameSize({c.w, c.h});
        // Takes its input from the director's frame size and leaves its result in two globals, so
        // the frame size has to be set first.
        resetScreenSize();
        EXPECT_EQ(g_SCREEN_SIZE_TYPE, c.type) << c.w << "x" << c.h;
        EXPECT_EQ(g_GameVisibleSize, host::Size(c.dw, c.dh)) << c.w << "x" << c.h;
    }
}

TEST_F(Frame, TheTickIsInstalledExactlyOnceAndRunsTheSevenUpdatesInOrder) {
    // The second call must add nothing: with two ticks the single frame below would record each
    // step twice.
    gmgr::startScheduler();
    gmgr::startScheduler();
    frame();
    EXPECT_EQ(steps, kSevenSteps);
    // The account switch restarts managers under the same tick.
    gmgr::restartAccountManagers();
    // The tick survived the switch, so this call too must find it installed and leave one pass per
    // frame.
    gmgr::startScheduler();
    steps.clear();
    frame();
    EXPECT_EQ(steps, kSevenSteps);
    gmgr::stopScheduler();
    EXPECT_FALSE(gmgr::isTickInstalled());
    steps.clear();
    frame();
    EXPECT_TRUE(steps.empty());
    // Stopping must also clear whatever marks the tick as installed, or this start would be
    // ignored and steps would stay empty.
    gmgr::startScheduler();
    frame();
    EXPECT_EQ(steps, kSevenSteps);
}

TEST_F(Frame, TheTickGetsTheUnscaledFrameTime) {
    gmgr::startScheduler();
    // With the scale at 2 a scaled tick would move the server clock by 0.5 to 1000.5. The expected
    // 1000.25 shows that the raw frame time arrives. A quarter is exact in binary, so the
    // comparison loses nothing to rounding.
    host::Director::getInstance().getScheduler().setTimeScale(2);
    netmgr::setSystemTime(1000);
    frame(0.25f);
    EXPECT_DOUBLE_EQ(netmgr::getSystemTime(), 1000.25);
    host::Director::getInstance().getScheduler().setTimeScale(1);
}

TEST_F(Frame, AFailureInATouchHandlerIsReportedAndTheNextTickRunsAllSeven) {
    std::string console;
    start::setConsoleSink([&](const std::string& t) { console += t; });
    // The exception leaves the touch handler, is caught by the host and goes to this handler,
    // which writes the console block and puts the message in the error pool. Both ends are checked
    // below.
    host::setErrorHandler(start::onScriptError);
    platform::Init();
    emgr::init();
    withScene();
    gmgr::startScheduler();
    auto layer = host::Layer::create();
    layer->registerScriptTouchHandler([](host::TouchPhase, host::Vec2) -> bool { throw std::runtime_error("bad tap"); },
                                      0, true);
    layer->setTouchEnabled(true);
    smgr::getCurScene()->addChild(layer, 1000, 1000);
    host::Director::getInstance().getTouchDispatcher().touchBegan({10, 10});

    const std::string dashes(41, '-');
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. It
    // is an assertion that stops the test because the substr below needs at least 42 characters.
    ASSERT_EQ(console.rfind(dashes + "\nGAME CLIENT ERROR: bad tap\nstack traceback:\n", 0), 0u) << console;
    EXPECT_NE(console.find("touch began"), std::string::npos);
    // The last 42 characters are the closing rule: 41 dashes and a newline.
    EXPECT_EQ(console.substr(console.size() - dashes.size() - 1), dashes + "\n");
    EXPECT_EQ(emgr::pool().front(), "[bad tap]");
    steps.clear();
    // The failed touch must leave nothing behind that cuts the next tick short.
    frame();
    EXPECT_EQ(steps, kSevenSteps);
}

TEST_F(Frame, TouchPrioritiesPutPopUpsOverTheGuideAndTheSpinnerOverAll) {
    withScene();
    std::vector<std::string> offered;
    // The handler outlives this call, so it copies the name and refers only to the list owned by
    // the test.
    auto add = [&](const std::string& name, int priority, bool swallow) {
        auto layer = host::Layer::create();
        layer->registerScriptTouchHandler(
            [&offered, name](host::TouchPhase p, host::Vec2) {
                // Only the start of a touch is recorded; the end reaches the same handlers and
                // would list each name twice.
                if (p == host::TouchPhase::Began) offered.push_back(name);
                return true;
            },
            priority, swallow);
        layer->setTouchEnabled(true);
        smgr::getCurScene()->addChild(layer);
    };
    // The guide is added before the pop-up but offered the touch after it, so priority decides and
    // not the order of adding. The pop-up lets the touch through, the guide swallows it, and the
    // screen behind never sees it.
    add("guide", LayerPriority::GUIDE_PRIORITY, true);
    add("popup", LayerPriority::NOMAL_POPUI_PRIORITY, false);
    add("screen", LayerPriority::NORMAL_UI_PRIORITY, false);
    auto& touches = host::Director::getInstance().getTouchDispatcher();
    touches.touchBegan({10, 10});
    // Ends the touch so that the next touchBegan starts a new one.
    touches.touchEnded({10, 10});
    EXPECT_EQ(offered, (std::vector<std::string>{"popup", "guide"}));
    offered.clear();
    add("spinner", LayerPriority::WAIT_LAYER_PRIORITY, true);
    touches.touchBegan({10, 10});
    touches.touchEnded({10, 10});
    EXPECT_EQ(offered, std::vector<std::string>{"spinner"});
    EXPECT_EQ(g_Formation_Type_Special_All, 7);
}

TEST_F(Frame, ThePartnerIdComesFromTheSdkExceptOnTheDesktopBuild) {
    auto sdk = std::make_shared<SdkTestDouble>();
    sdk->partnerId = 9;
    CAppSdkManager::getInstance().useTestDouble(sdk);
    // The desktop row has an SDK present that answers 9 and still expects 1. The iphone row has no
    // SDK and falls back to 1.
    struct Case {
        const char* target;
        bool sdkPresent;
        int partnerId;
    } cases[] = {{"desktop", true, 1}, {"android", true, 9}, {"ipad", true, 9}, {"iphone", false, 1}};
    for (auto& c : cases) {
        sdk->present = c.sdkPresent;
        loadConf();
        // Set after loadConf, which refills conf from the defaults and the files and would
        // overwrite it.
        conf.targetPlatform = c.target;
        platform::Init();
        EXPECT_EQ(platform::getPartnerId(), c.partnerId) << c.target;
    }
}

TEST_F(Frame, SettingsOverridesAndTheirLimits) {
    // Both keys are 32 hexadecimal digits, so the package's key below is well formed and is
    // refused for where it comes from, not for its shape.
    const std::string key(32, 'a'), other(32, 'b');
    writeJson(dir / "base.json", R"({"address":"http://base/","updateAddress":"http://ops/","accountKey":")" + key +
                                     R"(","serverListKey":")" + key + R"(","loginGameKey":")" + key +
                                     R"(","resourceKey":"not-hex","gameId":0})");
    setConfBaseFile((dir / "base.json").string());
    ASSERT_TRUE(loadConf());
    EXPECT_EQ(conf.address, "http://base/");
    // The base file gives no broadcast address; it takes the value of updateAddress.
    EXPECT_EQ(conf.broadcastAddress, "http://ops/");
    EXPECT_EQ(conf.accountKey, key);
    EXPECT_EQ(conf.resourceKey, "") << "a key that is not 32 hexadecimal characters is refused";
    // The refused value itself must not appear in the log, since it stands where a key belongs.
    EXPECT_FALSE(logged("not-hex"));
    EXPECT_EQ(conf.language, "zh_CN");
    EXPECT_EQ(conf.connectTime, 30);

    // The writable directory's own file overrides; a package's copy may not touch addresses or keys.
    writeJson(dir / "settings.json", R"({"address":"http://mine/"})");
    writeJson(dir / "qmCache" / "settings.json",
              R"({"address":"http://evil/","accountKey":")" + other + R"(","gameId":2})");
    tool::reload();
    EXPECT_EQ(conf.address, "http://mine/");
    EXPECT_EQ(conf.accountKey, key);
    EXPECT_EQ(conf.gameId, 2);

    // Every reading starts from the defaults.
    std::filesystem::remove(dir / "qmCache" / "settings.json");
    loadConf();
    EXPECT_EQ(conf.gameId, 0);
    setConfBaseFile("");
}

TEST_F(Frame, AnUnknownSettingsKeyIsNamedOnceWithItsFileAndChangesNothing) {
    const std::string own = (dir / "settings.json").string(), package = (dir / "qmCache" / "settings.json").string();
    writeJson(dir / "settings.json", R"({"gameid":0,"partnerId":9,"fontSize":30})");
    writeJson(dir / "qmCache" / "settings.json", R"({"gameid":5,"gameId":2})");
    // Matches are case-sensitive, so counting "gameId" does not pick up the lines about "gameid".
    auto count = [&](const std::string& piece) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(piece) != std::string::npos; });
    };
    ASSERT_TRUE(loadConf());
    EXPECT_EQ(conf.partnerId, 9);
    EXPECT_EQ(conf.gameId, 2) << "the misspelt key set nothing; the package's own gameId did";
    EXPECT_EQ(count("settings file " + own + ": unknown key \"gameid\""), 1);
    EXPECT_EQ(count("settings file " + own + ": unknown key \"fontSize\""), 1);
    EXPECT_EQ(count("settings file " + package + ": unknown key \"gameid\""), 1);
    EXPECT_EQ(count("unknown key \"partnerId\""), 0);
    EXPECT_EQ(count("unknown key \"gameId\""), 0);
    // The files are read again (after a package download): each key is named only the first time.
    loadConf();
    // Three in total after two readings: gameid and fontSize from the writable directory's file
    // and gameid from the package's. The same key in another file counts separately.
    EXPECT_EQ(count("unknown key"), 3);
    // The shipped file holds no unknown key.
    std::filesystem::remove(dir / "settings.json");
    std::filesystem::remove(dir / "qmCache" / "settings.json");
    lines.clear();
    loadConf();
    EXPECT_EQ(count("unknown key"), 0);
}

TEST_F(Frame, AFrameSizeOutOfRangeKeepsTheDefault) {
    // 1e300 and 1e39 fit a double but not a float, so the range has to be checked before any
    // narrowing. The others are zero, negative, too large, and a list with one number instead of
    // two.
    for (const char* size : {"[1e300, 640]", "[1136, 1e39]", "[0, 640]", "[-5, 640]", "[20000, 640]", "[1136]"}) {
        SCOPED_TRACE(size);
        writeJson(dir / "settings.json", std::string(R"({"frameSize":)") + size + "}");
        loadConf();
        EXPECT_EQ(conf.frameSize, host::Size(1136, 640));
    }
    writeJson(dir / "settings.json", R"({"frameSize":[1920, 1080]})");
    loadConf();
    EXPECT_EQ(conf.frameSize, host::Size(1920, 1080));
}

TEST_F(Frame, TheTextureBudgetIsMegabytesWithinItsLimits) {
    ASSERT_TRUE(loadConf());
    EXPECT_EQ(conf.textureBudgetMb, 32) << "the shipped budget";
    for (const char* mb : {"0", "-8", "4097", "1.5", "\"big\"", "[64]"}) {
        SCOPED_TRACE(mb);
        writeJson(dir / "settings.json", std::string(R"({"textureBudgetMb":)") + mb + "}");
        // Cleared for each value, so that every refusal has to write its own line and cannot pass
        // on an earlier one.
        lines.clear();
        loadConf();
        EXPECT_EQ(conf.textureBudgetMb, 32);
        EXPECT_TRUE(logged("textureBudgetMb")) << "a refused budget is named";
    }
    writeJson(dir / "settings.json", R"({"textureBudgetMb":96})");
    loadConf();
    EXPECT_EQ(conf.textureBudgetMb, 96);
}

TEST_F(Frame, TheServersTimeZoneIsASettingInMinutes) {
    ASSERT_TRUE(loadConf());
    EXPECT_EQ(serverDay::zoneOffset(), 8 * 3600) << "the shipped zone";
    // -721 is one minute beyond twelve hours behind UTC and 841 one minute beyond fourteen hours
    // ahead. The other two are a string and a fraction.
    for (const char* minutes : {"-721", "841", "\"+8\"", "1.5"}) {
        SCOPED_TRACE(minutes);
        writeJson(dir / "settings.json", std::string(R"({"serverUtcOffsetMinutes":)") + minutes + "}");
        lines.clear();
        loadConf();
        EXPECT_EQ(serverDay::zoneOffset(), 8 * 3600);
        EXPECT_TRUE(logged("serverUtcOffsetMinutes"));
    }
    writeJson(dir / "settings.json", R"({"serverUtcOffsetMinutes":-300})");
    loadConf();
    // The setting is in minutes and zoneOffset in seconds: -300 * 60 = -18000, five hours behind
    // UTC.
    EXPECT_EQ(serverDay::zoneOffset(), -5 * 3600);
    std::filesystem::remove(dir / "settings.json");
    loadConf();
}

TEST_F(Frame, TheShippedSettingsHoldTheLoopbackServicesAndFourKeys) {
    ASSERT_TRUE(loadConf());
    EXPECT_EQ(conf.address, "http://127.0.0.1:9001/");
    EXPECT_EQ(conf.updateAddress, "http://127.0.0.1:8070/");
    // A malformed key is read as empty, so a length of 32 also shows that the key was accepted.
    for (auto* k : {&conf.accountKey, &conf.serverListKey, &conf.loginGameKey, &conf.resourceKey})
        EXPECT_EQ(k->size(), 32u);
    EXPECT_EQ(conf.loginGameKey, conf.serverListKey);
    EXPECT_EQ(conf.partnerId, 1);
}

TEST_F(Frame, TheEntrySequenceRunsTheFirstSceneWithTheLogo) {
    // This frame size is the first row of the fitting table, hence the 1024x768 design size below.
    ASSERT_TRUE(start::run(host::Size{2048, 1536}));
    EXPECT_TRUE(gmgr::isTickInstalled());
    EXPECT_EQ(host::Director::getInstance().getDesignResolutionSize(), host::Size(1024, 768));
    EXPECT_EQ(tool::visibleSize(), host::Size(1024, 768));
    frame();
    auto* scene = host::Director::getInstance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0]->getName(), "LogoUI");
    // Exactly one pass is recorded after one frame, so the entry sequence installs the tick
    // without running it.
    EXPECT_EQ(steps, kSevenSteps);
}

}  // namespace
