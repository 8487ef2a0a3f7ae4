// The list encodings of table cells.
#include <gtest/gtest.h>

#include "game/data/cellEncodings.h"
#include "tableFixture.h"

using namespace tables;

namespace {

// An empty cell still splits into one empty piece, and a doubled or trailing separator gives an
// empty piece too. Callers therefore cannot take the number of pieces as the number of usable
// entries.
TEST(SplitCell, FollowsTheSplitHelper) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(splitCell("", '*'), V{""});
    EXPECT_EQ(splitCell("1|2", '*'), V{"1|2"});
    EXPECT_EQ(splitCell("a**b", '*'), (V{"a", "", "b"}));
    EXPECT_EQ(splitCell("a*", '*'), (V{"a", ""}));
}

// `expected` lists the entries that survive parsing. `logs` says only whether something was
// logged, not how many lines.
struct ItemCase {
    const char* text;
    std::vector<ItemCount> expected;
    bool logs;
};

class ItemCountListTest : public TableFixture, public ::testing::WithParamInterface<ItemCase> {};

// GoogleTest builds a new fixture object for each parameter, so this body does not clear logLines_
// as the looping tests below do.
TEST_P(ItemCountListTest, Parses) {
    auto& c = GetParam();
    EXPECT_EQ(parseItemCountList(c.text), c.expected);
    EXPECT_EQ(!logLines_.empty(), c.logs);
}

// A bad entry is dropped by itself and its neighbours stay: "1|5*abc*2|5" still gives {1, 5} and
// {2, 5}, with a log line. "0" is the quiet way to write an empty list, while "" is logged.
// Numbers are plain digits, so "-1|5* 2|5" loses both entries, and the twenty nines do not fit in
// 64 bits.
INSTANTIATE_TEST_SUITE_P(Cases, ItemCountListTest,
                         ::testing::Values(ItemCase{"1|600*2|100000*5|1000", {{1, 600}, {2, 100000}, {5, 1000}}, false},
                                           ItemCase{"2|50000*3|30*5055|1", {{2, 50000}, {3, 30}, {5055, 1}}, false},
                                           ItemCase{"1|500", {{1, 500}}, false}, ItemCase{"0", {}, false},  // no reward
                                           ItemCase{"8|0", {{8, 0}}, false},                 // a count of 0 is allowed
                                           ItemCase{"1|?*2|5", {{2, 5}}, true},              // "?" count
                                           ItemCase{"1|5*abc*2|5", {{1, 5}, {2, 5}}, true},  // stray text
                                           ItemCase{"1|5**2|5", {{1, 5}, {2, 5}}, true},     // empty entry
                                           ItemCase{"1|5*", {{1, 5}}, true},                 // trailing "*"
                                           ItemCase{"1|2|3", {}, true},                      // too many fields
                                           ItemCase{"-1|5* 2|5", {}, true},                  // sign, blank
                                           ItemCase{"", {}, true},
                                           ItemCase{"1|99999999999999999999", {}, true}));  // out of range

// Entries read kind|id|count, where kind 0 is an item and kind 1 a hero. lastHeroReward gives the
// id of the last hero entry, or 0 when there is none. Unlike the item count list, an empty text is
// accepted here without a log line.
TEST_F(TableFixture, KindItemCountListAndTheLastHero) {
    struct Case {
        const char* text;
        std::vector<RewardEntry> expected;
        std::int64_t hero;
        bool logs;
    } cases[] = {
        {"0|1001|5*1|107|1", {{0, 1001, 5}, {1, 107, 1}}, 107, false},
        {"0|2|500000", {{0, 2, 500000}}, 0, false},
        {"1|101|1*0|3|10*1|109|1", {{1, 101, 1}, {0, 3, 10}, {1, 109, 1}}, 109, false},  // the later hero
        {"", {}, 0, false},
        {"0|2", {}, 0, true},
        {"0|2|x*1|107|1", {{1, 107, 1}}, 107, true},
        {"2|107|1*0|3|10", {{0, 3, 10}}, 0, true},  // neither an item nor a hero
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One fixture serves all rows, so a line left by "0|2" would satisfy the check of the
        // later rows that expect logging.
        logLines_.clear();
        auto r = parseKindItemCountList(c.text);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(lastHeroReward(r), c.hero);
        EXPECT_EQ(!logLines_.empty(), c.logs);
    }
}

TEST_F(TableFixture, MonsterWaveListAndItsPreview) {
    auto one = parseMonsterWaveList("95001|95002|95003|0|0|0");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (MonsterWave{95001, 95002, 95003, 0, 0, 0}));  // positions 7 to 9, 10 to 12 empty

    auto two = parseMonsterWaveList("20003|20003|0|0|0|0*20001|20003|0|0|0|0");
    ASSERT_EQ(two.size(), 2u);
    // The preview names each monster once, in order of first appearance, and skips empty slots:
    // 20003 stands in three slots but is listed once, then 20001.
    EXPECT_EQ(previewMonsters(two), (std::vector<std::int64_t>{20003, 20001}));
    EXPECT_EQ(parseMonsterWaveList("1|0|0|0|0|0*2|0|0|0|0|0*3|0|0|0|0|0").size(), 3u);
    EXPECT_TRUE(logLines_.empty());

    // A fourth wave is cut off and logged; the first three stay usable.
    auto four = parseMonsterWaveList("1|0|0|0|0|0*2|0|0|0|0|0*3|0|0|0|0|0*4|0|0|0|0|0");
    EXPECT_EQ(four.size(), 3u);
    EXPECT_TRUE(logged("three waves"));

    logLines_.clear();
    // A damaged wave is repaired, not dropped. "5|x|6" gets 0 for the stray text and for the three
    // slots it lacks, and the seventh value of the second wave, 8, is cut.
    auto bad = parseMonsterWaveList("5|x|6*7|0|0|0|0|0|8");
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0], (MonsterWave{5, 0, 6, 0, 0, 0}));
    EXPECT_EQ(bad[1], (MonsterWave{7, 0, 0, 0, 0, 0}));
    EXPECT_GE(logLines_.size(), 3u);  // short wave, stray slot, long wave

    EXPECT_TRUE(parseMonsterWaveList("").empty());
}

// An entry is a kind with an optional value that defaults to 0. Kind 12 is accepted while 13 and 0
// are dropped, as is an entry whose value is no number. "nil" means no path and is quiet, but an
// empty text is logged.
TEST_F(TableFixture, ItemGainPathList) {
    struct Case {
        const char* text;
        std::vector<GainPath> expected;
        bool logs;
    } cases[] = {
        {"3|0*12|0*2|198", {{3, 0}, {12, 0}, {2, 198}}, false},
        {"nil", {}, false},
        {"3", {{3, 0}}, false},  // a kind alone
        {"1|101*13|0*0|0*2|x", {{1, 101}}, true},
        {"", {}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        logLines_.clear();
        EXPECT_EQ(parseItemGainPathList(c.text), c.expected);
        EXPECT_EQ(!logLines_.empty(), c.logs);
    }
}

}  // namespace
