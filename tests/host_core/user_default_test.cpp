// The engine's integer key-value store: kept across reloads, tolerant of a damaged file.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "host/FileUtils.h"
#include "host/UserDefault.h"
#include "support/harness.h"

using namespace host;

namespace {

class UserDefaultTest : public testsupport::HostTest {
protected:
    std::string path() const { return h.writableDir() + "UserDefault.json"; }
    void write(const std::string& text) const { std::ofstream(path()) << text; }
};

TEST_F(UserDefaultTest, ValuesOutliveAReload) {
    auto& ud = UserDefault::getInstance();
    EXPECT_EQ(ud.getIntegerForKey("pkg", -1), -1);
    EXPECT_FALSE(ud.hasKey("pkg"));
    ud.setIntegerForKey("pkg", 12);
    ud.setIntegerForKey("other", -3);
    // Reading the file again proves that the values were written out and not just held in memory.
    ud.reload();
    EXPECT_EQ(ud.getIntegerForKey("pkg"), 12);
    EXPECT_EQ(ud.getIntegerForKey("other"), -3);
    EXPECT_TRUE(ud.hasKey("pkg"));
}

TEST_F(UserDefaultTest, DamagedFilesStartEmptyAndForeignEntriesAreSkipped) {
    struct Case {
        const char* text;
        int expected;  // of "a", default 7
    };
    // The first three are no JSON object at all, the others hold a value that is no int.
    // 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32 bits, and
    // 18446744073709551615 would become -1. The last is the lowest int and must be accepted.
    for (const Case& c : {Case{"{\"a\": 5", 7}, Case{"[1, 2]", 7}, Case{"\x89PNG", 7}, Case{"{\"a\": \"5\"}", 7},
                          Case{"{\"a\": 1.5}", 7}, Case{"{\"a\": 4294967297}", 7},
                          Case{"{\"a\": 18446744073709551615}", 7}, Case{"{\"a\": -2147483648}", INT_MIN}}) {
        write(c.text);
        auto& ud = UserDefault::getInstance();
        // The store is shared and may hold the previous row's values, so it has to read the new
        // file.
        ud.reload();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ud.getIntegerForKey("a", 7), c.expected) << c.text;
        ::testing::internal::GetCapturedStderr();
    }
}

}  // namespace
