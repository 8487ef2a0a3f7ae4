// Value scales and the cumulative level lookup.
#include <gtest/gtest.h>

#include "game/data/DBModules.h"
#include "game/data/valueScales.h"
#include "tableFixture.h"

using namespace tables;

namespace {

// A cumulative table of 80 levels: level N spans 10 x N, so exp of N is 5 x N x (N + 1).
std::string curve() {
    std::string rows;
    for (int n = 1; n <= 80; ++n)
        rows += (n > 1 ? "," : "") +
                ("[" + std::to_string(n) + "," + std::to_string(5 * n * (n + 1)) + "," + std::to_string(10 * n) + "]");
    return R"({"keys": ["id", "exp", "per_exp"], "rows": [)" + rows + "]}";
}

class LevelTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        writeShipped("DB_curve", curve());
    }
    ConfigTable t_{"DB_curve", "curve"};
};

TEST_F(LevelTest, LevelIsTheFirstRowWhoseExpReachesTheTotal) {
    struct Case {
        std::int64_t exp;
        int current, cap, level;
    } cases[] = {
        {0, 1, 80, 1},         {10, 1, 80, 1},     {11, 1, 80, 2},        {30, 1, 80, 2},
        {31, 1, 80, 3},        {32400, 1, 80, 80}, {10000000, 1, 80, 80},  // above row 80 stays at 80
        {11, 5, 80, 5},                                                    // never goes down
        {10000000, 1, 12, 12},                                             // capped at the owner's level
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.exp);
        EXPECT_EQ(levelForExperience(t_, c.exp, c.current, c.cap), c.level);
    }
}

TEST_F(LevelTest, ProgressWithinALevel) {
    auto p1 = levelProgress(t_, 1, 7);
    EXPECT_EQ(p1.current, 7);
    EXPECT_EQ(p1.span, 10);
    auto p3 = levelProgress(t_, 3, 45);  // exp of level 2 is 30
    EXPECT_EQ(p3.current, 15);
    EXPECT_EQ(p3.span, 30);
}

TEST(ValueScales, SharedScales) {
    EXPECT_DOUBLE_EQ(perMille(1250), 1.25);
    EXPECT_DOUBLE_EQ(hundredths(30000), 300);
    EXPECT_DOUBLE_EQ(percent(80), 0.8);
    EXPECT_DOUBLE_EQ(centsToYuan(600), 6);
    EXPECT_DOUBLE_EQ(starValue(1000, 250, 10), 35);
    EXPECT_DOUBLE_EQ(enhanceBonus(2000, 3), 12);  // 2000 x 3 x 4 / 2 / 1000

    auto buff = DB_buff::getDataById(1001);
    ASSERT_NE(buff, nullptr);
    EXPECT_DOUBLE_EQ(
        buffChange((*buff)[DB_buff::col::attr1_init].number(), (*buff)[DB_buff::col::attr1_grow].number(), 10), 2850);
}

}  // namespace
