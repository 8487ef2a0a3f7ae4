// The JSON reader of our files: typed reads that report a bad field with the file and its JSON
// pointer, and the host's readers (atlases, armatures, skeletons, particles) reporting through it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/Armature.h"
#include "host/JsonReader.h"
#include "host/ParticleSystem.h"
#include "host/SkeletonAnimation.h"
#include "host/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/harness.h"

using namespace host;

namespace {

// Every read goes through a view that knows its own pointer, so a failed read gives nullopt and
// sends one line to the sink, and reading goes on with the next field.
TEST(JsonReader, TypedReadsReportTheFileAndThePointerOfEachBadField) {
    std::vector<std::string> lines;
    JsonReader r("sample", "a/b.json", [&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(r.parse(R"({"n": 1.5, "t": 3, "list": [1, "x", 1e39], "a/b~c": {"f": "yes"}, "big": 5000000000})"));
    JsonView root = r.root();
    EXPECT_EQ(root.number("n"), 1.5f);
    // The value is there but is a number, and it is not turned into a text.
    EXPECT_EQ(root.text("t"), std::nullopt);
    EXPECT_EQ(root.number("absent"), std::nullopt);  // absent and optional: no word
    // Required makes the difference here: the same missing field now costs a line.
    EXPECT_EQ(root.text("needed", JsonView::Required), std::nullopt);
    JsonView list = root.array("list");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0).asInteger(), 1);
    EXPECT_EQ(list.at(1).asNumber(), std::nullopt);
    EXPECT_EQ(list.at(2).asNumber(), std::nullopt);  // no float holds it
    EXPECT_EQ(root.object("a/b~c").flag("f"), std::nullopt);
    // Five thousand million does not fit 32 bits, so the integer read has to be wider than that.
    EXPECT_EQ(root.integer("big"), 5000000000);
    // The lines come in the order of the reads. In a JSON pointer a slash inside a key is written
    // ~1 and a tilde ~0, so the key a/b~c shows as a~1b~0c.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "sample a/b.json: /t: expected a text",
                         "sample a/b.json: /needed: missing",
                         "sample a/b.json: /list/1: expected a number",
                         "sample a/b.json: /list/2: expected a number",
                         "sample a/b.json: /a~1b~0c/f: expected true or false",
                     }));
    EXPECT_EQ(r.problems(), 5);

    JsonReader broken("sample", "c.json", [&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(broken.parse("{\"cut"));
    // Both readers share the list, so the last line belongs to the broken one. rfind with position
    // 0 tests for a prefix, which leaves the parser's own wording after it open.
    EXPECT_EQ(lines.back().rfind("sample c.json: not JSON", 0), 0u) << lines.back();
}

class HostReaders : public testsupport::HostTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::string file(const std::string& name, const std::string& text) {
        std::string path = h.writableDir() + name;
        std::ofstream(path) << text;
        return path;
    }
};

// Each reader names the file and the pointer of the bad field, and bad input never crashes.
TEST_F(HostReaders, DamagedFilesNameTheirFileAndTheBadField) {
    // Each row pairs a file with the reader that takes it and the one complaint expected. The
    // .plist files hold JSON as well.
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const std::string&)> read;
        const char* want;  // after "<file>: "
    } cases[] = {
        {"hero.ExportJson", R"({"animations": [{"name": "run", "duration": "long"}]})",
         [](const std::string& f) { ArmatureDataManager::getInstance().addArmatureFileInfo(f); },
         "/animations/0/duration: expected a number"},
        {"noanim.ExportJson", R"({"name": "x"})",
         [](const std::string& f) { ArmatureDataManager::getInstance().addArmatureFileInfo(f); },
         "/animations: missing"},
        {"boss.json", R"({"animations": {"idle": {"events": [{"name": 4}]}}})",
         [](const std::string& f) { SkeletonAnimation::createWithFile(f, ""); },
         "/animations/idle/events/0/name: expected a text"},
        {"sheet.plist", R"({"frames": {"a.png": {"x": 0, "y": 0, "w": "9", "h": 7}}})",
         [](const std::string& f) { SpriteFrameCache::getInstance().addSpriteFramesWithFile(f); },
         "/frames/a.png/w: expected a number"},
        {"fire.plist", R"({"startColor": [1, 2, 3], "emissionRate": -1})",
         [](const std::string& f) { ParticleSystem::create(f); }, "/startColor: expected four numbers"},
    };
    for (auto& c : cases) {
        const std::string path = file(c.name, c.text);
        // A new capture for each row keeps the lines of earlier rows out of the count.
        testsupport::LogCapture log;
        c.read(path);
        // Exactly one line is wanted: a reader that stays silent fails, and so does one that
        // reports the same field twice.
        EXPECT_EQ(log.count(logging::Origin::Host, path + ": " + c.want), 1u) << c.name << "\n" << log.text();
    }
}

}  // namespace
