/*
 * Checks the tool helpers for text, JSON, versions, times, screen geometry, module reloading and
 * the pop-up animation, mostly by running a table of inputs against exact results. Many of the
 * helpers are plain functions, so their tests need no fixture. The time tests set the global
 * server clock and the TZ variable, and the geometry test changes the director's design size; each
 * puts these back at the end because later tests share them. The last two tests use FrameTest for
 * its directory, scene and log.
 */
#include <fstream>
#include <limits>

#include "fixture.h"
#include "game/common/toolJson.h"
#include "game/common/toolNode.h"
#include "game/common/toolText.h"
#include "game/common/toolTime.h"
#include "game/data/DBModules.h"
#include "game/reloadModules.h"
#include "host/Director.h"
#include "host/Node.h"

namespace {
using nlohmann::json;
using Strings = std::vector<std::string>;

// A text with n separators gives n + 1 pieces, empty ones included, so even an empty text yields
// one empty piece. The separator is matched as a whole: "a||b" has three pieces at "|" but two at
// "||".
TEST(Tool, Split) {
    struct Case {
        const char *text, *sep;
        Strings want;
    } cases[] = {
        {"a|b", "|", {"a", "b"}},
        {"a||b", "|", {"a", "", "b"}},
        {"a|", "|", {"a", ""}},
        {"ab", "|", {"ab"}},
        {"", "|", {""}},
        {"a||b", "||", {"a", "b"}},
        {"1*2|3*", "*", {"1", "2|3", ""}},
    };
    for (auto& c : cases) EXPECT_EQ(tool::split(c.text, c.sep), c.want) << c.text << " at " << c.sep;
}

TEST(Tool, JsonWriting) {
    struct Case {
        json value;
        // An empty array and an empty object are both written as {}, so the text does not tell
        // them apart. Numbers keep 14 significant digits, whole doubles lose their decimal point,
        // and NaN becomes null because JSON has no form for it.
        const char* want;
    } cases[] = {
        {json::object(), "{}"},
        {json::array(), "{}"},
        {json::array({1, 2.5, "x"}), R"([1,2.5,"x"])"},
        {5.0, "5"},
        {-0.0, "0"},
        {1.0 / 3, "0.33333333333333"},
        {1e20, "1e+20"},
        // Whole at 14 digits: written as the whole number, so writing what was read gives the same text.
        {444444444444433.3344, "444444444444430"},
        {std::nan(""), "null"},
        {true, "true"},
        {nullptr, "null"},
        {"q\"b\\\b\f\n\r\t\x01\x1f\x7f~", R"("q\"b\\\b\f\n\r\t\u0001\u001f\u007f~")"},
        {"中文", "\"中文\""},
        {json{{"a", 1}, {"__array", {10, 20}}}, R"({"__array":[10,20],"a":1})"},
    };
    for (auto& c : cases) EXPECT_EQ(tool::tableToJson(c.value), c.want);
    // Bytes that are not UTF-8 pass through unchanged instead of failing the whole body.
    EXPECT_EQ(tool::tableToJson(json(std::string("\xff\xfe"))), "\"\xff\xfe\"");
}

// A flat record written directly reads as the tree form of the same members: key order, escapes,
// the first of a key given twice.
TEST(Tool, FlatRecordWritesWhatTheTreeFormWrites) {
    tool::FlatRecord r;
    // type is added twice, first as 1 and then as 9. The first value wins here and in the tree
    // form, and the keys come out sorted whatever the order of the calls.
    r.add("type", 1).add("career_list", "101,\"b\"\n").add("iswin", -3).add("type", 9).add("a", "");
    json tree{{"type", 1}, {"career_list", "101,\"b\"\n"}, {"iswin", -3}, {"type", 9}, {"a", ""}};
    EXPECT_EQ(r.text(), tool::tableToJson(tree));
    EXPECT_EQ(r.text(), R"({"a":"","career_list":"101,\"b\"\n","iswin":-3,"type":1})");
    EXPECT_TRUE(r.has("iswin"));
    EXPECT_FALSE(r.has("session"));
    EXPECT_EQ(tool::FlatRecord{}.text(), "{}");
}

TEST(Tool, JsonReading) {
    auto v = tool::jsonToTable(R"({"n":null,"s":"\u4e2d\ud83d\ude00","l":[1,2],"f":1.5,"i":7})");
    ASSERT_TRUE(v);
    // A null member must stay present, so that a reader can tell it from one that was not sent.
    EXPECT_TRUE(v->contains("n"));
    EXPECT_TRUE((*v)["n"].is_null());
    EXPECT_FALSE(v->contains("absent"));
    EXPECT_EQ((*v)["s"], "中\xf0\x9f\x98\x80");
    EXPECT_EQ((*v)["l"][1], 2);
    EXPECT_TRUE((*v)["i"].is_number_integer());

    // Folding the mixed-table members back.
    EXPECT_EQ(*tool::jsonToTable(R"({"__array":[1,2]})"), json::array({1, 2}));
    // __hash holds keys and values in turn. The pair k, v becomes a member; 3, x stays in __hash
    // because an object's key must be a string.
    EXPECT_EQ(*tool::jsonToTable(R"({"__hash":["k","v",3,"x"],"a":1})"),
              (json{{"a", 1}, {"k", "v"}, {"__hash", {3, "x"}}}));
    // __array becomes a plain array only when it is the sole member; beside a it is left as it
    // was.
    EXPECT_EQ(*tool::jsonToTable(R"({"a":1,"__array":[5]})"), (json{{"a", 1}, {"__array", {5}}}));

    for (const char* bad : {"", "{", "{'a':1}", "[1,]", "nul", "\"\\ud800\""})
        EXPECT_FALSE(tool::jsonToTable(bad)) << bad;
    // Deep nesting is refused rather than exhausting the stack.
    EXPECT_FALSE(tool::jsonToTable(std::string(100000, '[') + std::string(100000, ']')));
    // Round trip.
    std::string body = R"({"data_list":[[1,1001,5],[2,1002,1]],"result":0})";
    // Holds because the body has its keys in sorted order and no spaces, just as the writer puts
    // them out.
    EXPECT_EQ(tool::tableToJson(*tool::jsonToTable(body)), body);
}

TEST(Tool, D2bPutsTheMostSignificantBitFirst) {
    // Lists the positions of the set bits, counted from 1 at the most significant end: 5 is 4 + 1,
    // which gives positions 30 and 32.
    auto ones = [](long long n) {
        std::vector<int> pos;
        auto f = tool::d2b(n);
        for (int i = 0; i < 32; ++i)
            if (f[static_cast<std::size_t>(i)]) pos.push_back(i + 1);
        return pos;
    };
    EXPECT_EQ(ones(1), std::vector<int>{32});
    EXPECT_EQ(ones(5), (std::vector<int>{30, 32}));
    EXPECT_EQ(ones(1LL << 31), std::vector<int>{1});
    // A negative number has no bits set here, not its two's complement pattern.
    EXPECT_TRUE(ones(-3).empty());
    EXPECT_EQ(ones(0xFFFFFFFFLL).size(), 32u);
}

TEST(Tool, CmpVersion1) {
    struct Case {
        const char *oldV, *newV;
        bool newer;
    } cases[] = {{"1.0.3", "1.0.4", true}, {"1.2.0", "1.1.5", false},  {"1.0.3", "1.0.3", false},
                 {"1.9.9", "2.0.0", true}, {"1.0.10", "1.0.9", false}, {"1.0.9", "1.0.10", true}};
    // True only when the second version is strictly newer. Parts are compared as numbers from the
    // left, so 1.0.10 is newer than 1.0.9, and 1.1.5 is older than 1.2.0 although its last part is
    // larger.
    for (auto& c : cases) EXPECT_EQ(tool::cmpVersion1(c.oldV, c.newV), c.newer) << c.oldV << " -> " << c.newV;
}

TEST(Tool, TextHelpers) {
    // 3725.7 s is 1 h, 2 min and 5.7 s; the fraction is cut off, not rounded.
    EXPECT_EQ(tool::getElectronicNum(3725.7), "01:02:05");
    // Hours run on past 24 and may take more than two digits.
    EXPECT_EQ(tool::getElectronicNum(360000), "100:00:00");
    EXPECT_EQ(tool::zerofill(7), "07");
    // The width is a minimum: a longer number is not shortened.
    EXPECT_EQ(tool::zerofill(123, 2), "123");
    // A space becomes a plus sign, and the tilde is escaped too, unlike in many other URL
    // encoders.
    EXPECT_EQ(tool::encodeURI("a b/c.d-E9~"), "a+b%2Fc.d-E9%7E");
    EXPECT_EQ(tool::encodeURI("中"), "%E4%B8%AD");
    EXPECT_EQ(tool::idList2Str({101, 102}), "101,102");
    EXPECT_EQ(tool::idList2Str({}), "");
    EXPECT_EQ(tool::audioPath("ui_click.mp3"), "Audio/ui_click.mp3");
    EXPECT_TRUE(tool::checkStrEndsWith("BagUI.ExportJson", ".ExportJson"));
    // The text is shorter than the suffix, a case in which subtracting the lengths unchecked would
    // wrap around.
    EXPECT_FALSE(tool::checkStrEndsWith("", ".png"));
    EXPECT_EQ(tool::GetColorByQuality(3), (host::Color3B{190, 2, 182}));
    EXPECT_EQ(tool::GetColorByQuality(9), host::Color3B::white());
}

TEST(Tool, DurationsThatAreNoNumberOfSecondsStayInRange) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double seconds;
        const char* want;
    } cases[] = {{-5, "00:00:00"}, {nan, "00:00:00"}, {inf, "00:00:00"}, {1e300, "277777777777:46:40"}};
    // The huge value is capped at 10^15 seconds: 277777777777 h, 46 min and 40 s add up to exactly
    // that. Negative, NaN and infinite input reads as zero.
    for (auto& c : cases) EXPECT_EQ(tool::getElectronicNum(c.seconds), c.want) << c.seconds;

    // Hands over the function, not a value, so each later setSystemTime is seen by the time
    // helpers.
    tool::setServerClock(&netmgr::getSystemTime);
    netmgr::setSystemTime(1700000000);
    EXPECT_EQ(tool::getRelativeTime(nan), "");
    // A moment immeasurably far back gets the oldest label there is, while one in the future, like
    // NaN, gives an empty text.
    EXPECT_EQ(tool::getRelativeTime(-1e300), "7天前");
    EXPECT_EQ(tool::getRelativeTime(1e300), "");
    netmgr::setSystemTime(nan);
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // A clock that is NaN counts as 0, which in UTC is the start of 1970.
    EXPECT_EQ(tool::getCurDateTimeTable(), (std::array<int, 6>{1970, 1, 1, 0, 0, 0}));
    ::unsetenv("TZ");
    ::tzset();
    netmgr::setSystemTime(0);
}

TEST(Tool, RelativeAndDateTextsUseTheServerClock) {
    const double now = 1700000000;
    tool::setServerClock(&netmgr::getSystemTime);
    netmgr::setSystemTime(now);
    struct Case {
        double ago;
        const char* want;
    } cases[] = {{30 * 86400, "7天前"},
                 {7 * 86400 - 1, "6天前"},
                 {2 * 86400 + 5, "2天前"},
                 {2 * 86400 - 1, "1天前"},
                 {86400 + 5 * 3600, "1天前"},
                 {86400, "1天前"},
                 {86400 - 1, "23小时前"},
                 {90 * 60, "1小时前"},
                 {125, "2分钟前"},
                 {9, "9秒前"},
                 {0, ""}};
    for (auto& c : cases) {
        // The largest whole unit is used and the rest cut off: 90 minutes give 1 hour, and one
        // second less than 2 days gives 1 day. From 7 days on the text stays at 7.
        EXPECT_EQ(tool::getRelativeTime(now - c.ago), c.want) << c.ago;
        EXPECT_EQ(tool::getRelativeTime(now - c.ago, now), c.want) << "the clock as an argument: " << c.ago;
    }
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
    // 1700000000 is 22:13:20 UTC on 14 November 2023. In POSIX notation CST-8 lies 8 hours ahead
    // of UTC, hence 06:13:20 on the 15th.
    EXPECT_EQ(tool::getCurDateTimeTable(), (std::array<int, 6>{2023, 11, 15, 6, 13, 20}));
    ::unsetenv("TZ");
    ::tzset();
    netmgr::setSystemTime(0);
}

TEST(Tool, ScreenGeometryAndTouchTests) {
    auto root = host::Node::create();
    root->setPosition(100, 50);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setContentSize({40, 20});  // anchor in points (20, 10)
    auto child = host::Node::create();
    child->setPosition(10, 10);
    child->setContentSize({30, 30});
    child->setAnchorPoint({0.5f, 0.5f});
    root->addChild(child);
    // The root's lower left corner is (100 - 20, 50 - 10) = (80, 40), and the child's position
    // (10, 10) is added to that.
    EXPECT_EQ(tool::getPositionInScreen(child.get()), host::Vec2(90, 50));
    EXPECT_EQ(tool::getPositionInScreen(nullptr), host::Vec2(0, 0));
    // An ancestor that ignores its anchor for positioning adds its position alone; scale is not applied.
    root->ignoreAnchorPointForPosition(true);
    root->setScale(2);
    // Now 100 + 10 and 50 + 10. If the root's scale of 2 counted, the result would be (120, 70).
    EXPECT_EQ(tool::getPositionInScreen(child.get()), host::Vec2(110, 60));
    root->ignoreAnchorPointForPosition(false);
    root->setScale(1);
    auto& director = host::Director::getInstance();
    const host::Size design = director.getDesignResolutionSize();
    director.setDesignResolutionSize(1136, 640);
    // The tool helpers take the design size in here, so this call must follow each change of it,
    // including the restore further down.
    tool::load();
    EXPECT_EQ(tool::getBoundingBoxInScreen(child.get(), false), host::Rect(75, 35, 30, 30));
    // With true the box moves 88 to the right, from 75 to 163, while its y and size stay the same.
    EXPECT_EQ(tool::getBoundingBoxInScreen(child.get(), true), host::Rect(163, 35, 30, 30));
    EXPECT_FALSE(tool::checkIfTouch(nullptr, 0, 0));
    // The root's space starts at (80, 40) on screen; the child's box there is (-5, -5, 30, 30).
    EXPECT_TRUE(tool::checkIfTouch(child.get(), 80, 40));
    // In the root's space this is (24, 24), just inside the box that ends at 25; the next point
    // has x = 30 there and misses.
    EXPECT_TRUE(tool::checkIfTouch(child.get(), 104, 64));
    EXPECT_FALSE(tool::checkIfTouch(child.get(), 110, 40));
    director.setDesignResolutionSize(design.width, design.height);
    tool::load();

    tool::safeRemoveChildByTag(nullptr, 1);
    for (int i = 0; i < 3; ++i) root->addChild(host::Node::create(), 0, 7);
    // All three children with tag 7 must go, not just the first one found.
    tool::safeRemoveChildByTag(root.get(), 7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    // The invalid tag is every untagged child's: nothing is removed and the call returns.
    tool::safeRemoveChildByTag(root.get(), host::kInvalidTag);
    // What remains is the untagged child added at the start.
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

}  // namespace

namespace {
TEST_F(FrameTest, ReloadModuleReadsTheSettingsOrOneTableAgain) {
    auto put = [&](const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything reads it.
        std::ofstream(p) << text;
    };
    put(dir / "settings.json", R"({"gameId":7})");
    EXPECT_TRUE(tool::reloadModule("Scripts/conf"));
    EXPECT_EQ(conf.gameId, 7);

    const auto table = dir / "qmCache" / "Scripts" / "data" / "DB_BGConfig.json";
    put(table, R"({"BGList": [{"Id": 1, "Name": "old"}]})");
    // Drops a table that may already be loaded, so that the next lookup reads the file just
    // written.
    DB_BGConfig::module().release();
    // Besides checking the entry, this loads the old table, which the reload below then has to
    // replace.
    ASSERT_TRUE(DB_BGConfig::getBGDataWithId(1));
    put(table, R"({"BGList": [{"Id": 1, "Name": "new"}]})");
    EXPECT_TRUE(tool::reloadModule("Scripts/data/DB_BGConfig"));
    EXPECT_EQ(DB_BGConfig::getBGDataWithId(1)->Name, "new");

    EXPECT_FALSE(tool::reloadModule("Scripts/nothing"));
    EXPECT_TRUE(logged("Scripts/nothing"));
    // The module is global; without this, later tests would still find this test's table in it.
    DB_BGConfig::module().release();
}

TEST_F(FrameTest, OpenLayerPopAniScalesInOverAQuarterSecond) {
    withScene();
    auto layer = host::Layer::create();
    smgr::getCurScene()->addChild(layer);
    tool::openLayerPopAni(nullptr);
    tool::openLayerPopAni(layer.get());
    // The starting scale is set by the call itself, so the layer is not shown at full size for a
    // frame.
    EXPECT_FLOAT_EQ(layer->getScale(), 0.7f);
    auto& d = host::Director::getInstance();
    float peak = 0;
    // 20 frames at 60 per second last about 0.33 s, enough for the quarter-second animation to
    // end.
    for (int i = 0; i < 20; ++i) {
        d.mainLoop(1.0f / 60);
        peak = std::max(peak, layer->getScale());
    }
    // The scale overshoots to 1.05 before settling at 1. Frames only sample the curve and may miss
    // its exact top, hence the tolerance.
    EXPECT_NEAR(peak, 1.05f, 0.01f);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}
}  // namespace
