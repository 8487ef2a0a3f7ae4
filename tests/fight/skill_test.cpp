// The skill effect player on real fighters of a built battle: effect nodes on the skeletons, the
// counting of their ends, the rules of the effect ids of their own, frames stepped on a fixed clock.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/base/skill.h"
#include "game/common/toolNode.h"
#include "game/define/eventIds.h"
#include "host/Director.h"
#include "support/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kEffectTime = 0.8f;  // the shipped effects: eight frames of 0.1 s

tables::ShowEffect entry(int aniId, int host, int tag = 11, double x = 80, double y = 60, int index = 1) {
    tables::ShowEffect e;
    e.aniId = aniId;
    e.effectHost = host;
    e.effectTag = tag;
    e.posX = x;
    e.posY = y;
    e.isAttack = true;
    e.index = std::to_string(index);
    return e;
}

std::shared_ptr<tables::SkillShowRecord> row(std::vector<tables::ShowEffect> effects) {
    auto r = std::make_shared<tables::SkillShowRecord>();
    r->skillId = "10001";
    r->needEffect = true;
    r->effectList = std::move(effects);
    return r;
}

class SkillEffects : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        withScene();
        smgr::getCurScene()->removeAllChildren();  // the battle's scene, without the logo's road
        fightMgr::setPresenter(std::make_shared<RecordingPresenter>());
        // The attacker on 1; targets on 7, 8 and 10 (the back row).
        auto f = fighter(1, 1000, 100, 100);
        ASSERT_TRUE(fightMgr::InitFightInfo(duel({f}, {f, f, std::nullopt, f})));
        for (int pos : {1, 7, 8, 10}) {
            auto r = fightMgr::GetFightRoleByRolePos(pos);
            ASSERT_TRUE(r);
            r->curRoleArmature = std::make_shared<host::SkeletonAnimation>();
            smgr::getCurScene()->addChild(r->curRoleArmature);
        }
        attacker = fightMgr::GetFightRoleByRolePos(1);
        eventmgr::registerEvent(g_Event_FightSceneShake, this,
                                [this](const EventArgs& a) { shakes.push_back(eventArg<int>(a, 0)); });
    }
    void TearDown() override {
        eventmgr::unregisterEvent(g_Event_FightSceneShake, this);
        fightMgr::setPresenter(nullptr);
        fightMgr::ReleaseFightInfo();
        GameTest::TearDown();
    }
    void target(std::initializer_list<int> positions) {
        attacker->fightData.enemyIdList.clear();
        for (int p : positions) attacker->addEnemyId(fightMgr::GetFightRoleByRolePos(p)->getID());
    }
    void seconds(float s) { h.stepSeconds(s, kFrame); }
    // Effect nodes (sprites) on a fighter's skeleton.
    static std::vector<host::NodePtr> effects(const RolePtr& r) {
        std::vector<host::NodePtr> out;
        for (auto& c : r->curRoleArmature->getChildren())
            if (std::string(c->kind()) == "Sprite") out.push_back(c);
        return out;
    }
    RolePtr attacker;
    std::vector<int> shakes;
};

// Two attacker effects and one on the targets against three targets expect five ends; the effects
// are over at the fifth, not before.
TEST_F(SkillEffects, DefaultRulesCountEveryNodeAndEndAtTheLast) {
    target({7, 8, 10});
    skill player(row({entry(1041, 1, 11), entry(1042, 2), entry(1043, 1, 13), entry(0, 1)}), *attacker);
    EXPECT_EQ(player.getEffectCount(), 5);
    // A figure 100 wide standing on its feet: the places are from the feet, 50 in from its box's corner.
    attacker->curRoleArmature->setContentSize({100, 150});
    attacker->curRoleArmature->setAnchorPoint({0.5f, 0});
    player.playAttackEffect(1);
    player.playAttackEffect(2);
    ASSERT_EQ(effects(attacker).size(), 1u);
    EXPECT_EQ(effects(attacker)[0]->getTag(), 11);
    EXPECT_EQ(effects(attacker)[0]->getPosition(), host::Vec2(50 + 80, 60));
    for (int pos : {7, 8, 10}) {
        auto nodes = effects(fightMgr::GetFightRoleByRolePos(pos));
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0]->getTag(), 2);
        EXPECT_EQ(nodes[0]->getLocalZOrder(), 2);
    }
    seconds(0.5f);
    player.playAttackEffect(3);
    player.playAttackEffect(9);  // beyond the list: nothing
    seconds(kEffectTime - 0.5f + 0.05f);
    EXPECT_EQ(player.getEffectCmpIndex(), 4);
    EXPECT_FALSE(player.getEffectEnd());
    EXPECT_TRUE(effects(fightMgr::GetFightRoleByRolePos(7)).empty());  // ended nodes remove themselves
    seconds(0.5f);
    EXPECT_EQ(player.getEffectCmpIndex(), 5);
    EXPECT_TRUE(player.getEffectEnd());
    EXPECT_TRUE(effects(attacker).empty());
}

// Effects follow the scheduler's time scale: twice as fast under automatic fighting.
TEST_F(SkillEffects, EffectsRunOnTheScaledClock) {
    host::Director::getInstance().getScheduler().setTimeScale(2);
    target({7});
    skill player(row({entry(1041, 1)}), *attacker);
    player.playAttackEffect(1);
    seconds(kEffectTime / 2 - 0.05f);
    EXPECT_FALSE(player.getEffectEnd());
    seconds(0.1f);
    EXPECT_TRUE(player.getEffectEnd());
    host::Director::getInstance().getScheduler().setTimeScale(1);
}

// What cannot be shown counts at once: a target gone from the battle, an attacker without a
// skeleton; an animation id without a row plays nothing and counts nothing.
TEST_F(SkillEffects, WhatCannotBeShownNeverHoldsTheSkillBack) {
    target({7, 8});
    attacker->fightData.enemyIdList.push_back(987654);  // no such fighter
    skill onTargets(row({entry(1042, 2)}), *attacker);
    EXPECT_EQ(onTargets.getEffectCount(), 3);
    onTargets.playAttackEffect(1);
    EXPECT_EQ(onTargets.getEffectCmpIndex(), 1);
    seconds(kEffectTime + 0.05f);
    EXPECT_TRUE(onTargets.getEffectEnd());

    skill unknown(row({entry(999999, 1)}), *attacker);
    unknown.playAttackEffect(1);
    EXPECT_EQ(unknown.getEffectCmpIndex(), 0);

    attacker->curRoleArmature->removeFromParent();
    attacker->curRoleArmature.reset();
    skill bare(row({entry(1041, 1), entry(1162, 1)}), *attacker);
    bare.playAttackEffect(1);
    bare.playAttackEffect(2);
    EXPECT_TRUE(bare.getEffectEnd());

    skill none(nullptr, *attacker);
    none.playAttackEffect(1);
    EXPECT_FALSE(none.getEffectEnd());
}

// The repeating effect as the only counted entry plays three times before the end is set.
TEST_F(SkillEffects, RepeatingEffectPlaysThreeTimes) {
    target({7});
    skill player(row({entry(1162, 1), entry(0, 1)}), *attacker);
    EXPECT_EQ(player.getEffectCount(), 1);
    player.playAttackEffect(1);
    seconds(3 * kEffectTime - 0.05f);
    EXPECT_FALSE(player.getEffectEnd());
    EXPECT_EQ(player.getEffectCmpIndex(), 2);
    EXPECT_EQ(effects(attacker).size(), 1u);
    seconds(0.2f);  // each play starts on the frame after the one before ended
    EXPECT_TRUE(player.getEffectEnd());
    EXPECT_EQ(player.getEffectCmpIndex(), 3);
    seconds(kEffectTime);
    EXPECT_TRUE(effects(attacker).empty());  // no fourth play
}

// The double effect as the last of three attacker entries: its two nodes count when made, and the
// end of either sets the end once the count has reached the list's size plus one.
TEST_F(SkillEffects, DoubleEffectAsTheLastEntry) {
    target({7});
    skill player(row({entry(1041, 1), entry(1042, 1), entry(1030, 1, 14, 50, 40)}), *attacker);
    EXPECT_EQ(player.getEffectCount(), 3);
    player.playAttackEffect(1);
    player.playAttackEffect(2);
    seconds(kEffectTime + 0.05f);
    EXPECT_EQ(player.getEffectCmpIndex(), 2);
    EXPECT_FALSE(player.getEffectEnd());
    player.playAttackEffect(3);
    EXPECT_EQ(player.getEffectCmpIndex(), 4);
    EXPECT_FALSE(player.getEffectEnd());
    auto nodes = effects(attacker);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->getPosition(), host::Vec2(50, 40));
    EXPECT_EQ(nodes[1]->getPosition(), host::Vec2(-50, -110));
    seconds(kEffectTime + 0.05f);
    EXPECT_TRUE(player.getEffectEnd());
}

// The reach effect stands 165 units further toward the enemy when the first target is in the back row.
TEST_F(SkillEffects, ReachEffectReachesTheBackRow) {
    for (auto [first, x] : {std::pair{10, -85.0f}, std::pair{7, 80.0f}}) {
        target({first});
        skill player(row({entry(1094, 1)}), *attacker);
        player.playAttackEffect(1);
        auto nodes = effects(attacker);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0]->getPosition(), host::Vec2(x, 60)) << first;
        seconds(kEffectTime + 0.05f);
        EXPECT_TRUE(player.getEffectEnd());
    }
}

// The burst shows four nodes 1/30 s apart at its four offsets, then its own repeating call stops.
TEST_F(SkillEffects, BurstShowsFourNodesAndStopsItsOwnCall) {
    target({7});
    auto e = entry(1025, 1, 15, 0, 0, 5);
    skill player(row({e}), *attacker);
    player.playAttackEffect(1);
    auto* scene = smgr::getCurScene();
    EXPECT_TRUE(scene->isScheduled("10005"));
    for (std::size_t k = 1; k <= 4; ++k) {
        h.step(1, 1.0f / 30);
        EXPECT_EQ(effects(attacker).size(), k);
    }
    EXPECT_EQ(effects(attacker).size(), 4u);
    EXPECT_FALSE(scene->isScheduled("10005"));
    auto nodes = effects(attacker);
    std::vector<host::Vec2> at;
    at.reserve(nodes.size());
    for (auto& n : nodes) at.push_back(n->getPosition());
    EXPECT_EQ(at, (std::vector<host::Vec2>{{-20, -180}, {-10, -90}, {-30, -270}, {-20, -180}}));
    EXPECT_FALSE(player.getEffectEnd());
    seconds(kEffectTime);
    EXPECT_TRUE(player.getEffectEnd());
}

// A burst whose skill ends early stops with it.
TEST_F(SkillEffects, ReleaseStopsABurstUnderWay) {
    target({7});
    skill player(row({entry(1120, 1, 15, 0, 0, 2)}), *attacker);
    player.playAttackEffect(1);
    h.step(1, 1.0f / 30);
    player.release();
    EXPECT_FALSE(smgr::getCurScene()->isScheduled("10002"));
}

// The ground spike ends the effects once both its nodes have ended, even with another still running;
// it shakes the screen in a circle.
TEST_F(SkillEffects, GroundSpikeEndsWhenBothNodesHaveEnded) {
    target({7});
    skill player(row({entry(1041, 1), entry(1007, 1)}), *attacker);
    player.playAttackEffect(2);
    EXPECT_EQ(shakes, (std::vector<int>{g_Shake_Circle}));
    auto nodes = effects(attacker);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->getPosition(), host::Vec2(-360, 100));
    EXPECT_EQ(nodes[1]->getPosition(), host::Vec2(-800, 100));
    EXPECT_EQ(nodes[0]->getScaleX(), -1);
    seconds(0.4f);
    player.playAttackEffect(1);
    seconds(kEffectTime - 0.4f + 0.05f);
    EXPECT_TRUE(player.getEffectEnd());
    EXPECT_EQ(effects(attacker).size(), 1u);
}

}  // namespace

namespace {

// Effects of their own, each the only entry of its row against two targets: when the row's effects
// are over, where the attacker stands and which shakes came.
TEST_F(SkillEffects, EffectsOfTheirOwnEndWhenTheirRowExpects) {
    struct Case {
        int aniId, host;
        float endsAfter;  // seconds after the play
        float attackerDx;
        std::vector<int> shakes;
    } cases[] = {
        {1002, 1, kEffectTime, 0, {}},                    // behind the skeleton: counts at its end
        {1003, 1, kEffectTime, 0, {g_Shake_Horizontal}},  // the slash: the attacker's node counts
        {1003, 2, kEffectTime, 0, {g_Shake_Horizontal}},  // on the targets: each target's node counts
        {1005, 2, kEffectTime, 0, {g_Shake_Horizontal}},
        {1017, 1, kEffectTime, 0, {g_Shake_Vertical}},  // counts at its start, ends with its node
        {1018, 1, kEffectTime + 0.6f, 100, {}},         // then the lunge of 100 toward the enemy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.aniId) + " on " + std::to_string(c.host));
        shakes.clear();
        target({7, 8});
        host::Vec2 home = attacker->curRoleArmature->getPosition();
        skill player(row({entry(c.aniId, c.host)}), *attacker);
        player.playAttackEffect(1);
        EXPECT_EQ(shakes, c.shakes);
        seconds(c.endsAfter - 0.1f);
        EXPECT_FALSE(player.getEffectEnd());
        seconds(0.2f);
        EXPECT_TRUE(player.getEffectEnd());
        EXPECT_FLOAT_EQ(attacker->curRoleArmature->getPositionX() - home.x, c.attackerDx);
        attacker->curRoleArmature->setPosition(home);
    }
}

}  // namespace
