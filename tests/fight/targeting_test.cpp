// Target choice by range over a field of standing and fallen fighters.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>

#include "game/base/role.h"
#include "game/fight/battleRandom.h"
#include "game/fight/targeting.h"
#include "game/state/stateDefine.h"

namespace {

// Fighters on the given positions; `fallen` ones stand there in g_State_Death.
struct Field {
    // Owns the fighters in the order they were put, while f holds plain pointers to them. Each
    // Role sits in its own heap block, so growing this vector leaves those pointers valid.
    std::vector<std::unique_ptr<Role>> roles;
    // Indexed by the position itself, with no offset. The braces clear it first, so a position
    // that was never put stays empty.
    fightTarget::Field f{};
    Field(std::initializer_list<int> standing, std::initializer_list<int> fallen = {}) {
        for (int p : standing) put(p, g_State_Normal);
        for (int p : fallen) put(p, g_State_Death);
    }
    // Positions 1 to 6 form the left side and 7 to 12 the right. Fallen fighters from the
    // constructor also get 100 hit points, so their state alone marks them as fallen. Put each
    // position once: a second put redirects the slot but leaves the first Role in the list.
    void put(int pos, int state, std::int64_t hp = 100) {
        roles.push_back(std::make_unique<Role>(nullptr, pos <= 6, pos));
        roles.back()->setCurRoleState(state);
        roles.back()->fightData.nHp = hp;
        f[std::size_t(pos)] = roles.back().get();
    }
};

// A new generator for every call, so the result depends on the field, the arguments and the seed,
// not on earlier calls.
std::vector<int> choose(const Field& field, int pos, int range, std::uint64_t seed = 1) {
    BattleRandom rng(seed);
    return fightTarget::choose(field.f, pos, range, rng);
}

using V = std::vector<int>;

TEST(TargetingTest, RangesWithTheirRowOrderAndTies) {
    struct Case {
        const char* name;
        Field field;
        int attacker, range;
        V targets;
    };
    // Each side has a front row (1-3, 7-9) and a back row (4-6, 10-12), and a lane is the place
    // within the row. Attacker 5 is second in its row, so its lane holds 8 in front and 11 behind.
    // The expected lists are compared in order.
    const Case cases[] = {
        {"lane target", Field({5, 7, 8, 9, 10, 11, 12}), 5, 1, {8}},
        {"lane fallen: first standing of the row", Field({5, 7, 9, 11}, {8}), 5, 1, {7}},
        {"front row gone: the back row's lane", Field({5, 10, 11, 12}, {7, 8, 9}), 5, 1, {11}},
        {"front row gone, lane gone: first standing of the back", Field({5, 10, 12}, {7, 8, 9, 11}), 5, 1, {10}},
        {"nobody standing", Field({5}, {7, 8}), 5, 1, {}},
        {"pierce", Field({1, 7, 8, 10}), 1, 3, {7, 10}},
        {"pierce, behind fallen", Field({1, 7, 8}, {10}), 1, 3, {7}},
        {"pierce, lane fallen", Field({1, 9, 12, 11}, {7, 8}), 1, 3, {9, 12}},
        {"pierce against the back row only", Field({1, 10, 11}), 1, 3, {10}},
        // From the right the pierce goes through the left side, never into the attacker's own.
        {"pierce from the right", Field({7, 10, 1, 4, 2}), 7, 3, {1, 4}},
        {"pierce from the right, lane fallen", Field({9, 12, 2, 5, 6}, {3}), 9, 3, {2, 5}},
        {"pierce from the right against the back row only", Field({7, 8, 10, 4, 5}), 7, 3, {4}},
        {"back row first from the right", Field({12, 1, 4, 6}), 12, 4, {6}},
        {"back row lane fallen", Field({12, 1, 4, 5}), 12, 4, {4}},
        {"back row gone: the front row", Field({12, 1, 2, 3}), 12, 4, {3}},
        {"whole front row with a gap", Field({1, 7, 9, 10}), 1, 5, {7, 9}},
        {"whole back row first", Field({1, 7, 9, 11, 12}), 1, 7, {11, 12}},
        {"whole back row gone: the front row", Field({1, 7, 9}), 1, 7, {7, 9}},
        {"every standing enemy", Field({3, 7, 9, 12}, {8}), 3, 2, {7, 9, 12}},
        {"three or fewer at random: all, in order", Field({2, 12, 7, 9}), 2, 8, {7, 9, 12}},
        {"unknown range acts as 1", Field({5, 7, 8}), 5, 42, {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose(c.field, c.attacker, c.range), c.targets);
    }
}

TEST(TargetingTest, HealTakesTheWeakestOwnFighterAndTheLowerPositionOnATie) {
    Field f({});
    f.put(2, g_State_Normal, 300);
    f.put(4, g_State_Normal, 120);
    f.put(5, g_State_Normal, 120);
    f.put(6, g_State_Death, 0);
    // Neither the fallen 6 with 0 nor the enemy 8 with 10 may win, though both are lower than 120.
    f.put(8, g_State_Normal, 10);
    EXPECT_EQ(choose(f, 2, 6), V{4});
    // The healer itself may be the target.
    f.roles[0]->fightData.nHp = 50;
    // The first fighter put was position 2, now at 50 against 120.
    EXPECT_EQ(choose(f, 2, 6), V{2});
}

TEST(TargetingTest, RandomRangeDrawsThreeDifferentEnemiesFromTheBattlesGenerator) {
    Field f({1, 7, 8, 9, 10, 11});
    std::set<V> seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        V t = choose(f, 1, 8, seed);
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(std::set<int>(t.begin(), t.end()).size(), 3u);
        for (int p : t) EXPECT_TRUE(p >= 7 && p <= 11);
        EXPECT_EQ(choose(f, 1, 8, seed), t);  // the same seed repeats
        seen.insert(t);
    }
    // Five enemies give ten different trios, and twenty seeds must produce at least six distinct
    // results.
    EXPECT_GT(seen.size(), 5u);  // successive draws differ instead of repeating each other
}

}  // namespace
