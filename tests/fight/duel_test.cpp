// The duel simulator's loop: the simpler hit roll, the boxes it accepts, bounded duels and the
// results written in one go.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/common/cookie.h"
#include "game/fight/battleRandom.h"
#include "game/fight/duel.h"
#include "host/FileUtils.h"

namespace {

using Boxes = std::array<std::string, 17>;

// Left: 1000 hit points, attack 500; right: 300 hit points, defence 100; sure hits, no criticals
// beyond the draw of 0.
Boxes boxes(const std::string& duels = "3") {
    return {"1000", "500", "0", "", "100", "0", "0", "300", "0", "100", "", "0", "0", "0", "0.01", "0.01", duels};
}

class DuelTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("duel_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host::FileUtils::getInstance().setWritablePath(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file() const {
        std::ifstream in(dir / "cookies.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DuelTest, HitRollDoublesACriticalAndTakesTheWholeAttackAgainstNoDefence) {
    duel::Fighter a{100, 500, 0, 0, 0, 0, 500}, d{100, 0, 100, 0, 0, 300, 0};
    struct Case {
        const char* name;
        duel::Fighter a, d;
        int draw;
        double damage;
    } cases[] = {
        {"critical band (C 5)", a, d, 5, 800},
        {"miss band under the critical one is empty (M 3)", a, d, 3, 800},
        {"ordinary", a, d, 6, 400},
        {"critical 0 still critical on 0", {100, 500, 0, 0, 0, 0, 0}, d, 0, 800},
        {"miss", {100, 500, 0, 0, 0, 0, 0}, {100, 0, 100, 0, 0, 300, 0}, 3, 0},
        {"defence 0 takes the whole attack", {100, 500, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0, 0}, 60, 500},
        {"ratio not above 1.05: 5 % of the defence", {100, 105, 0, 0, 0, 0, 0}, d, 60, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(duel::countTestFightData(c.a, c.d, 0.01, 0.01, c.draw), c.damage);
    }
}

TEST_F(DuelTest, BoxesMustHoldFiniteNumbersOfAtLeastZeroButTheSpeeds) {
    EXPECT_TRUE(duel::parseBoxes(boxes()));
    for (std::size_t i : {0u, 6u, 13u, 14u, 16u}) {
        for (const char* bad : {"", "abc", "-1", "inf", "nan", "1e999"}) {
            auto b = boxes();
            b[i] = bad;
            EXPECT_FALSE(duel::parseBoxes(b)) << i << " " << bad;
        }
    }
    auto many = duel::parseBoxes(boxes("1e9"));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->duels, duel::kMaxDuels);
    EXPECT_EQ(duel::parseBoxes(boxes("2.7"))->duels, 2);
}

TEST_F(DuelTest, TheLeftStrikesFirstAndDuelsThatCannotEndAreStopped) {
    BattleRandom rng(5);
    auto s = *duel::parseBoxes(boxes("4"));
    auto run = duel::runDuels(s, rng);
    ASSERT_EQ(run.duels.size(), 4u);
    EXPECT_EQ(run.leftWins, 4);
    for (const auto& r : run.duels) {
        EXPECT_FALSE(r.rightWon);
        EXPECT_EQ(r.rightHurt, 0);  // the right fighter never struck
        EXPECT_LE(r.rightHp, 0);
    }
    // Nobody can harm anybody: every duel stops at once, undecided.
    auto harmless =
        *duel::parseBoxes({"10", "0", "0", "", "0", "0", "0", "10", "0", "0", "", "0", "0", "0", "0", "0", "5"});
    run = duel::runDuels(harmless, rng);
    EXPECT_TRUE(run.duels.empty());
    EXPECT_EQ(run.stopped, 5);
    // Harm too small to end within the strike cap stops there.
    auto slow =
        *duel::parseBoxes({"1e12", "1", "0", "", "0", "0", "0", "1e12", "1", "0", "", "0", "0", "0", "0", "0", "1"});
    run = duel::runDuels(slow, rng);
    EXPECT_EQ(run.stopped, 1);
}

TEST_F(DuelTest, ResultsAreWrittenTogetherWithTheTallyLast) {
    BattleRandom rng(1);
    ASSERT_TRUE(duel::PrintResult(boxes("2"), rng));
    // Seed 1 draws 59, then 0: an ordinary 400, then a critical 800.
    EXPECT_EQ(file(),
              "第1次战斗:\t左边胜利\tnLeftHurt:400..nRightHurt:0..nLeftHp:1000..nRightHp:-100\n"
              "第2次战斗:\t左边胜利\tnLeftHurt:800..nRightHurt:0..nLeftHp:1000..nRightHp:-500\n"
              "战斗统计\t胜利次数:\t左边胜利:2..右边胜利:0\n");
    // No duel: the tally alone. A run with an empty box writes nothing.
    ASSERT_TRUE(duel::PrintResult(boxes("0"), rng));
    EXPECT_EQ(tool::readCookie("战斗统计", "胜利次数:"), "左边胜利:0..右边胜利:0");
    auto bad = boxes();
    bad[1] = "";
    std::string before = file();
    EXPECT_FALSE(duel::PrintResult(bad, rng));
    EXPECT_EQ(file(), before);
}

}  // namespace
