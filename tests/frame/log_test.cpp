/*
 * Checks the shape of a log line, the rule for when a call is formatted printf-style, the sharing
 * of one logger between layers, and the error reporter's pool and record. Logger tests write
 * through Log and read the captured lines, which message() strips of time and level and then
 * empties for the next case. Reporter tests call platform::Init before emgr::init, then feed
 * messages to parseErrMsg and look at its return value, the pool and the record.
 */
#include <cstdint>
#include <limits>
#include <regex>

#include "fixture.h"
#include "game/mgr/errorManager.h"
#include "game/platform.h"
#include "host/HostLog.h"
#include "support/LogCapture.h"

namespace {

class Logger : public FrameTest {
protected:
    // The message part of the only line written.
    std::string message() {
        EXPECT_EQ(lines.size(), 1u);
        // The expectation above does not stop the test, so an empty list has to be handled before
        // back() is called.
        std::string l = lines.empty() ? "" : lines.back();
        lines.clear();
        // The first bracket closes the level tag: "2023-11-14 22:13:20[WARN]text" gives "text",
        // and later brackets in the message are kept.
        auto tag = l.find(']');
        return tag == std::string::npos ? l : l.substr(tag + 1);
    }
};

TEST_F(Logger, LineFormatAndLevelFilter) {
    // Fixes both the second and the time zone, as the line shows local time: 1700000000 is
    // 22:13:20 on 14 November 2023 in UTC.
    host::clock::setWallSource([] { return std::int64_t{1700000000}; });
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // An empty optional is written as nil, and values are joined with tabs.
    std::optional<int> none;
    Log::info("text", 5, none, true);
    Log::debug("x");
    EXPECT_TRUE(lines.empty());
    Log::warn("text", 5, none, true, 2.5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "2023-11-14 22:13:20[WARN]text\t5\tnil\ttrue\t2.5");
    lines.clear();
    Log::error("e");
    Log::fatal("f");
    EXPECT_EQ(lines, (std::vector<std::string>{"2023-11-14 22:13:20[ERROR]e", "2023-11-14 22:13:20[FATAL]f"}));
    host::clock::setWallSource({});
    ::unsetenv("TZ");
    ::tzset();
}

TEST_F(Logger, PrintfStyleOnlyWhenItCanBeAppliedSafely) {
    // A format is applied as a whole or not at all: "%s and %s" with one value is written
    // unformatted, followed by a tab and the value. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so a detour through double would change its last digit. -1 under %x shows all
    // 64 bits, sixteen f's.
    struct Case {
        std::function<void()> call;
        const char* want;
    } cases[] = {
        {[] { Log::error("got %d items", 5); }, "got 5 items"},
        {[] { Log::error("%s=%5.2f%%", "pi", 3.14159); }, "pi= 3.14%"},
        {[] { Log::error("%x|%s", 255, nullptr); }, "ff|nil"},
        {[] { Log::error("%d", 1, 2); }, "1"},  // values left over are not part of a format
        // Not a usable format: written as plain values, never reading memory it was not given.
        {[] { Log::error("100%"); }, "100%"},
        {[] { Log::error("100%", 5); }, "100%\t5"},
        {[] { Log::error("%s and %s", "one"); }, "%s and %s\tone"},
        {[] { Log::error("%n%p", 1, 2); }, "%n%p\t1\t2"},
        {[] { Log::error("%d", "abc"); }, "%d\tabc"},
        {[] { Log::error("%*d", 5); }, "%*d\t5"},
        {[] { Log::error(5, "%d"); }, "5\t%d"},
        {[] { Log::error(static_cast<const char*>(nullptr), 1); }, "nil\t1"},
        // Integers keep every digit; a real is truncated only when it fits, else written plainly.
        {[] { Log::error("id %d", std::int64_t{9007199254740993}); }, "id 9007199254740993"},
        {[] { Log::error("%d|%x", INT64_MAX, -1); }, "9223372036854775807|ffffffffffffffff"},
        {[] { Log::error("%d", 2.9); }, "2"},
        {[] { Log::error("%d", 1e300); }, "%d\t1e+300"},
        {[] { Log::error("%i", std::numeric_limits<double>::infinity()); }, "%i\tinf"},
        {[] { Log::error("%d", "1e400"); }, "%d\t1e400"},
    };
    for (auto& c : cases) {
        c.call();
        // message() also empties the list, so each case is judged on its own single line.
        EXPECT_EQ(message(), c.want);
    }
}

// Host, native and game lines meet in the one logger: one level filters them all, a capture sees each
// with its origin, and the game's sink gets the game's and the native managers' lines in its format.
TEST_F(Logger, OneLoggerForEveryLayer) {
    using logging::Origin;
    {
        testsupport::LogCapture capture;
        host::warn("image not found: a.png");
        logging::Channel<Origin::Native>::warn("http: request failed", 7);
        Log::warn("game", 1);
        logging::Channel<Origin::Native>::info("below the level");
        // The fourth call is at info level and is filtered out. The test stops here on a wrong
        // count because the entries are indexed next.
        ASSERT_EQ(capture.entries().size(), 3u) << capture.text();
        EXPECT_EQ(capture.entries()[0].origin, Origin::Host);
        EXPECT_EQ(capture.entries()[0].message, "image not found: a.png");
        EXPECT_EQ(capture.count(Origin::Native, "http: request failed\t7"), 1u);
        EXPECT_EQ(capture.count(Origin::Game, "game\t1"), 1u);
        Log::setLevel(Log::ERROR);
        host::warn("dropped");
        EXPECT_EQ(capture.count("dropped"), 0u);
        // The level is shared by all layers, so without this the host warning after the block
        // would be dropped as well.
        Log::setLevel(Log::WARN);
    }
    EXPECT_TRUE(lines.empty()) << "the capture stood in for the game's sink";
    logging::Channel<Origin::Native>::error("native line");
    ::testing::internal::CaptureStderr();
    host::warn("host line");
    std::string err = ::testing::internal::GetCapturedStderr();
    // Only the native line reaches the game's sink; the host warning is looked for on stderr
    // instead.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[ERROR]native line"), std::string::npos) << lines[0];
    EXPECT_NE(err.find("[WARN]host line"), std::string::npos) << "host lines stay on the console: " << err;
}

class Reporter : public FrameTest {};

TEST_F(Reporter, KeepsTheTenNewestDistinctMessages) {
    platform::Init();
    emgr::init();
    emgr::parseErrMsg("boom", "tb");
    emgr::init();
    EXPECT_TRUE(emgr::pool().empty()) << "init starts with an empty pool";
    std::optional<std::string> first;
    int reports = 0;
    // Only the first of the twelve identical messages yields a report; the repeats return nothing
    // while the message is still in the pool.
    for (int i = 0; i < 12; ++i)
        if (auto r = emgr::parseErrMsg("boom", "tb")) ++reports, first = r;
    EXPECT_EQ(reports, 1);
    // Ten new messages fill the pool, newest at the front, and push "boom" out. Repeats are
    // recognised only against the pool, so "boom" is then new again.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(emgr::parseErrMsg("other " + std::to_string(i), ""));
    EXPECT_EQ(emgr::pool().size(), 10u);
    EXPECT_EQ(emgr::pool().front(), "[other 9]");
    EXPECT_EQ(emgr::pool().back(), "[other 0]");
    EXPECT_TRUE(emgr::parseErrMsg("boom", "tb")) << "ten others later it reports again";

    EXPECT_TRUE(emgr::parseErrMsg("line one\nline two", "a\nb"));
    // The newline becomes a plus sign, which keeps the entry on one line.
    EXPECT_EQ(emgr::pool().front(), "[line one+line two]");
    ASSERT_TRUE(first);
    // The pairs are searched for one by one, so their order in the report is not fixed here.
    for (const char* pair : {"game=zr", "serverName=zr", "serverId=0", "type=", "flashVersion=Unknow",
                             "manufacturer=Quenmark", "os=Linux", "playerType=normal", "msg=[boom]", "trace=[tb]"})
        EXPECT_NE(first->find(pair), std::string::npos) << pair;
    EXPECT_EQ(emgr::record().clientVersion, "10001");
    EXPECT_EQ(emgr::record().gameVersion, "1.0.3");
}

TEST_F(Reporter, NamesThePlatformOfTheBuild) {
    struct Case {
        const char *target, *platform, *version, *playerType;
    } cases[] = {{"desktop", "Linux", "Unknow", "normal"},
                 {"android", "Android", "Unknow", "normal"},
                 {"iphone", "iPhone", "0", "jailbreak"},
                 {"ipad", "iPad", "0", "jailbreak"}};
    for (auto& c : cases) {
        conf.targetPlatform = c.target;
        // Has to run between setting the target and emgr::init, so that the record is filled from
        // this row's platform and not the previous one's.
        platform::Init();
        emgr::init();
        EXPECT_EQ(emgr::record().platform, c.platform);
        EXPECT_EQ(emgr::record().version, c.version);
        EXPECT_EQ(emgr::record().playerType, c.playerType);
    }
    // conf and the platform data are global, so the desktop target is put back for whatever runs
    // next.
    conf.targetPlatform = "desktop";
    platform::Init();
}

}  // namespace
